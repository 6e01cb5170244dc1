#include "TPopupForm.h"

#include "ClassName.h"
#include "Screen.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TRadioPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// Sizes of the window's parts, in pixels.
constexpr int kStatusHeight = 19;
constexpr int kButtonWidth = 58;
constexpr int kButtonHeight = 25;
constexpr int kMargin = 6;
// Room between the panel and the text box, and under it for the buttons.
constexpr int kBelowPanel = 32;
// The outer size of a window without a panel, and the least outer size of any.
constexpr QSize kWithoutPanel(194, 58 + 64 + kStatusHeight);
constexpr QSize kLeast(194, 122);

QSize extent(const QMargins &frame)
{
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

// An edge before the screen's start moves to it, else an edge past its end is
// pulled back; a window larger than the screen is pulled back past its start
// unless it began before it.
int keepWithin(int pos, int size, int screenStart, int screenSize)
{
    if (size <= screenSize)
        return std::clamp(pos, screenStart, screenStart + screenSize - size);
    return pos < screenStart ? screenStart : screenStart + screenSize - size;
}

} // namespace

TPopupForm::TPopupForm(QWidget *owner) : TForm(owner, Qt::Tool) {}

TBoardHighlight *TPopupForm::highlight() const
{
    return qobject_cast<TBoardHighlight *>(parent());
}

void TPopupForm::Build(const QString &caption, int tag, TRadioPanel *panel, const QString &text)
{
    setBorderStyle(bsSizeToolWin);
    setFormStyle(fsStayOnTop);
    m_panel = panel;
    m_hasPanel = panel;
    if (panel) {
        m_memoHeight = panel->memoHeight();
        setOnActivate(panel->onActivate());
        setOnDeactivate(panel->onDeactivate());
        m_designPos = panel->pos();
        m_panelClient =
            QSize(panel->width(), panel->height() + kBelowPanel + m_memoHeight + kStatusHeight);
        // The client area has the panel's size before the panel moves in, so
        // anchors the panel takes grow it only with what the window adds.
        setClientWidth(m_panelClient.width());
        setClientHeight(m_panelClient.height());
        panel->setParent(clientArea());
        panel->setBounds(0, 0, panel->width(), panel->height());
        panel->setVisible(true);
        panel->setAnchors(panel->finalAnchors());
        panel->setHosted(true);
    }
    setCaption(caption);
    setTag(tag);

    QWidget *client = clientArea();
    m_popupStatus = new TStatusBar(client);
    m_popupStatus->setObjectName(QStringLiteral("PopupStatus"));
    m_popupStatus->setSizeGripEnabled(false);
    m_popupStatus->setPanels({TStatusPanel{QString(), pbNone}});

    auto addButton = [client](const QString &caption, const QString &name) {
        auto *button = new QPushButton(caption, client);
        button->setObjectName(name);
        return button;
    };
    m_previous = addButton(QStringLiteral("Previous"), QStringLiteral("PreviousButton"));
    m_next = addButton(QStringLiteral("Next"), QStringLiteral("NextButton"));
    m_done = addButton(QStringLiteral("Done"), QStringLiteral("DoneButton"));
    connect(m_previous, &QPushButton::clicked, this, &TPopupForm::previousClicked);
    connect(m_next, &QPushButton::clicked, this, &TPopupForm::nextClicked);
    connect(m_done, &QPushButton::clicked, this, [this] {
        m_closingByKey = m_doneByKey;
        close();
        m_closingByKey = false;
    });
    m_done->installEventFilter(this);

    m_memo = new QPlainTextEdit(client);
    m_memo->setObjectName(QStringLiteral("StatusMemo"));
    m_memo->setReadOnly(true);
    // Readable from the keyboard, with a caret that shows the focus; Tab
    // moves on, as there is nothing to type.
    m_memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_memo->setTabChangesFocus(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (panel) {
        m_memo->setPlainText(panel->lines().join(QLatin1Char('\n')));
        panel->setPopupMemo(m_memo);
    } else {
        m_memo->setPlainText(text);
    }

    // Tab goes through the option group first, then the text and the buttons.
    QList<QWidget *> chain = panel ? panel->TabControls() : QList<QWidget *>();
    chain << m_memo << m_previous << m_next << m_done;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));

    applyFrame(frameOfShownPopups());
}

QMargins TPopupForm::frameOfShownPopups()
{
    // A frame is unknown until its window is shown, and the window system
    // gives every pop-up the same.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        auto *popup = qobject_cast<TPopupForm *>(w);
        if (popup && popup->m_frameSeen)
            return popup->m_frame;
    }
    return {};
}

void TPopupForm::applyFrame(const QMargins &frame)
{
    m_frame = frame;
    const QSize outer = m_hasPanel ? m_panelClient + extent(frame) : kWithoutPanel;
    const QSize client = outer.expandedTo(kLeast) - extent(frame);
    // The window cannot be made smaller than it opens.
    setMinimumSize(client);
    setClientWidth(client.width());
    setClientHeight(client.height());

    const int cw = client.width();
    const int ch = client.height();
    const int buttonTop = ch - kButtonHeight - kStatusHeight;
    auto place = [](QWidget *part, const QRect &bounds, TAnchors anchors) {
        SetControlBounds(part, bounds);
        SetControlAnchors(part, anchors);
    };
    place(m_popupStatus, QRect(0, ch - kStatusHeight, cw, kStatusHeight),
          akLeft | akRight | akBottom);
    place(m_previous, QRect(kMargin, buttonTop, kButtonWidth, kButtonHeight), akLeft | akBottom);
    place(m_next, QRect((cw - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight),
          TAnchors(akBottom));
    place(m_done, QRect(cw - kButtonWidth - kMargin, buttonTop, kButtonWidth, kButtonHeight),
          akRight | akBottom);
    place(m_memo,
          QRect(kMargin, buttonTop - kMargin - m_memoHeight, cw - 2 * kMargin, m_memoHeight),
          akLeft | akTop | akRight | akBottom);
}

QPoint TPopupForm::PlaceFor(const QWidget *board, std::optional<QPoint> panel)
{
    int dx = 0;
    int dy = 0;
    if (const auto *b = exactCast<TBoardImage>(board); b && panel) {
        dx = b->designLeft() - panel->x();
        dy = b->designTop() - panel->y();
    }
    if (!panel && board) {
        dx = 0;
        dy = -(board->height() + 38);
    }
    const QPoint boardPos = board ? board->pos() : QPoint();
    return (board ? ScreenGeometryOf(board).topLeft() : QPoint()) + boardPos - QPoint(dx, dy);
}

void TPopupForm::Place(const QWidget *board)
{
    m_screen = ScreenGeometryOf(board ? board : this);
    m_placed = PlaceFor(board, m_hasPanel ? std::optional(m_designPos) : std::nullopt);
    if (!board)
        m_placed = m_screen.topLeft();
    keepOnScreen();
}

void TPopupForm::keepOnScreen()
{
    const QSize outer = size() + extent(m_frame);
    move(keepWithin(m_placed.x(), outer.width(), m_screen.x(), m_screen.width()),
         keepWithin(m_placed.y(), outer.height(), m_screen.y(), m_screen.height()));
}

void TPopupForm::BringForward()
{
    raise();
    activateWindow();
}

void TPopupForm::ShowFocused()
{
    show();
    BringForward();
    m_activatePending = true;
    // The focus shows from the start, as the window is often opened from the
    // keyboard, through the menu. Focusing the panel means its first
    // control, so the arrow keys change the option at once.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QWidget *first = nullptr;
    if (m_panel) {
        const QList<QWidget *> controls = m_panel->TabControls();
        first = controls.isEmpty() ? m_panel.data() : controls.first();
    } else {
        first = m_done;
    }
    if (first)
        first->setFocus();
}

QMargins TPopupForm::shownFrame() const
{
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

bool TPopupForm::event(QEvent *event)
{
    const bool handled = TForm::event(event);
    // The window system tells the frame only once the window is shown. When
    // it differs from the one the window was laid out for, size and place
    // the window again, as they would have been with the frame known.
    const QEvent::Type type = event->type();
    // A window manager that gives a new utility window no focus of its own
    // (Mutter) weighs the request made when the window was mapped against
    // the focus it moved meanwhile, and may refuse it. Once it has framed and
    // placed the window, ask again.
    if (m_activatePending && isVisible() && (type == QEvent::Move || type == QEvent::Resize)) {
        m_activatePending = false;
        if (!isActiveWindow())
            activateWindow();
    }
    if (type == QEvent::Hide)
        m_activatePending = false;
    if (!m_frameSeen && isVisible() &&
        (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)) {
        // While the window manager puts its frame around the window, the
        // frame can be reported smaller than the window: no frame at all.
        const QMargins frame = shownFrame();
        const bool plausible =
            frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
        if (plausible && !frame.isNull()) {
            m_frameSeen = true;
            if (frame != m_frame) {
                applyFrame(frame);
                keepOnScreen();
            }
        }
    }
    return handled;
}

void TPopupForm::Activated(bool active)
{
    emit activeChanged(active);
    TForm::Activated(active);
}

void TPopupForm::closeEvent(QCloseEvent *event)
{
    TForm::closeEvent(event);
    if (!event->isAccepted())
        return;
    m_closeOnLeave = false;
    // Done pressed from the keyboard had the keyboard, whatever the window
    // system has told the program so far.
    m_closedActive = isActiveWindow() || m_closingByKey;
    m_closedByKey = m_closingByKey;
    emit closed();
}

bool TPopupForm::eventFilter(QObject *watched, QEvent *event)
{
    // Whether Done was last pressed with a key or the pointer.
    if (watched == m_done) {
        if (event->type() == QEvent::KeyPress)
            m_doneByKey = true;
        else if (event->type() == QEvent::MouseButtonPress)
            m_doneByKey = false;
    }
    return TForm::eventFilter(watched, event);
}

void TPopupForm::leaveEvent(QEvent *event)
{
    // Qt reports a leave also when the pointer moves onto some window edges or
    // into another top-level window over this one; only a pointer really
    // outside the window's rectangle closes it.
    const QPoint p = CursorPos() - QPoint(formLeft(), formTop());
    const bool outside = !QRect(0, 0, outerWidth(), outerHeight()).contains(p);
    if (outside && m_closeOnLeave) {
        close();
        return;
    }
    TForm::leaveEvent(event);
}
