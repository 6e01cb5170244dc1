#include "TForm.h"

#include "Application.h"
#include "Fonts.h"
#include "TButton.h"
#include "TMenu.h"
#include "WindowManager.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

TForm::TForm(QWidget *parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    m_client = new QWidget(this);
    m_client->setObjectName(QString()); // the client area is no component
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);
    // Sizes come from the design, not from what the layout would like.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setColor(m_color);
    // A form's controls take its font unless they set their own; a form whose
    // design names no font keeps this one.
    setFont(DefaultFormFont());
    RegisterMainFormCandidate(this);
}

TForm::~TForm() = default;

TForm *TForm::formOfClientArea(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    auto *form = qobject_cast<TForm *>(widget->parentWidget());
    return form && form->m_client == widget ? form : nullptr;
}

QString TForm::caption() const
{
    return windowTitle().replace(QLatin1String("[*][*]"), QLatin1String("[*]"));
}

void TForm::setCaption(const QString &caption)
{
    setWindowTitle(QString(caption).replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}

QSize TForm::frameExtra() const
{
    // Until the window is shown the frame is unknown, and what Qt reports for
    // a hidden window can even be smaller than the window itself.
    if (!isVisible())
        return QSize(0, 0); // QSize() would be -1 x -1
    const QSize extra = frameGeometry().size() - geometry().size();
    return QSize(qMax(0, extra.width()), qMax(0, extra.height()));
}

int TForm::menuHeight() const
{
    QWidget *bar = menuWidget();
    if (!bar || bar->isHidden())
        return 0;
    return isVisible() ? bar->height() : bar->sizeHint().height();
}

int TForm::outerWidth() const
{
    return width() + frameExtra().width();
}

int TForm::outerHeight() const
{
    return height() + frameExtra().height();
}

void TForm::setFormLeft(int left)
{
    move(left, formTop());
}

void TForm::setFormTop(int top)
{
    move(formLeft(), top);
}

void TForm::setOuterWidth(int width)
{
    resize(qMax(0, width - frameExtra().width()), height());
    m_client->resize(width - frameExtra().width(), m_client->height());
}

void TForm::setOuterHeight(int height)
{
    const int inner = qMax(0, height - frameExtra().height());
    resize(width(), inner);
    m_client->resize(m_client->width(), qMax(0, inner - menuHeight()));
}

void TForm::setClientWidth(int width)
{
    resize(width, height());
    // The layout places the client area only when it next runs; keep its size
    // current now so code that reads ClientWidth right away sees the new value.
    m_client->resize(width, m_client->height());
}

void TForm::setClientHeight(int height)
{
    resize(width(), height + menuHeight());
    m_client->resize(m_client->width(), height);
}

void TForm::setColor(TColor color)
{
    m_color = color;
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::Window, color.toQColor());
    m_client->setPalette(pal);
    m_client->update();
}

void TForm::setFormStyle(TFormStyle style)
{
    m_formStyle = style;
    setWindowFlag(Qt::WindowStaysOnTopHint, style == fsStayOnTop);
}

void TForm::setBorderStyle(TFormBorderStyle style)
{
    m_borderStyle = style;
    // The window type is a field of the flags, not a set of bits to toggle:
    // clearing Qt::Dialog would also clear the bit that makes this a window.
    Qt::WindowType type = Qt::Window;
    if (style == bsToolWindow || style == bsSizeToolWin)
        type = Qt::Tool;
    else if (style == bsDialog)
        type = Qt::Dialog;
    Qt::WindowFlags flags = (windowFlags() & ~Qt::WindowType_Mask) | type;
    // Tool windows and dialogs carry a caption and a close box only, which
    // leaves a narrow window room for its caption.
    const Qt::WindowFlags captionOnly =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    flags.setFlag(Qt::CustomizeWindowHint, false);
    if (type != Qt::Window)
        flags |= captionOnly;
    else
        flags &= ~captionOnly;
    setWindowFlags(flags);
    m_toolbarForOpenbox = type == Qt::Tool && WindowManagerName() == QLatin1String("Openbox");
}

void TForm::markAsToolbar()
{
    // openbox draws minimise and maximise on every utility window whatever
    // the Motif hints say, and leaves them off a toolbar window only. Others
    // draw a toolbar without a frame (Mutter) or without a close box (KWin).
    // The X11 platform plug-in reads the extra kind from this window property
    // each time it writes the window's flags, so it outlives later flag
    // changes.
    constexpr int toolbarKind = 0x8; // the plug-in's value for a toolbar
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QWindow *window = windowHandle();
    if (!window || window->property("_q_xcb_wm_window_type").toInt() == toolbarKind)
        return;
    window->setProperty("_q_xcb_wm_window_type", toolbarKind);
    // The plug-in writes the kind only with the flags, and only when they
    // change: change them and back.
    const Qt::WindowFlags flags = window->flags();
    window->setFlags(flags ^ Qt::WindowDoesNotAcceptFocus);
    window->setFlags(flags);
}

void TForm::setMenu(TMainMenu *menu)
{
    if (m_menu == menu)
        return;
    m_menu = menu;
    if (menu)
        setMenuBar(menu->menuBar());
}

QWidget *TForm::centreOver() const
{
    if (m_position == poOwnerFormCenter && parentWidget())
        return parentWidget()->window();
    if (m_position == poMainFormCenter || m_position == poOwnerFormCenter) {
        QWidget *main = ApplicationMainForm();
        return main != this ? main : nullptr;
    }
    return nullptr;
}

bool TForm::centresItself() const
{
    if (m_position == poScreenCenter)
        return QGuiApplication::primaryScreen();
    return (m_position == poMainFormCenter || m_position == poOwnerFormCenter) && centreOver();
}

QMargins TForm::knownFrame() const
{
    if (!isVisible())
        return {};
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // While the window manager puts its frame around the window, the frame
    // can be reported smaller than the window: no frame at all.
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return {};
    return frame;
}

void TForm::centre(const QMargins &frame)
{
    // Qt takes a move of a maximised window for a request to restore it.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    QRect area;
    if (m_position == poScreenCenter) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    } else if (QWidget *over = centreOver()) {
        area = over->frameGeometry();
    }
    if (area.isNull())
        return;
    QRect r = geometry().marginsAdded(frame);
    r.moveCenter(area.center());
    move(r.topLeft());
}

void TForm::Show()
{
    m_centreByFrame = false;
    if (centresItself()) {
        if (isVisible()) {
            centre(knownFrame());
        } else {
            // Windows of one kind get frames alike: the one centred over is
            // the best guess there is.
            const auto *over = qobject_cast<const TForm *>(centreOver());
            centre(over ? over->knownFrame() : QMargins());
            // A maximised or minimised window is centred for when it is
            // restored; where it then lands is the window manager's to say.
            m_centreByFrame = m_windowState == wsNormal;
        }
    }
    switch (m_windowState) {
    case wsMaximized:
        showMaximized();
        break;
    case wsMinimized:
        showMinimized();
        break;
    case wsNormal:
        show();
        break;
    }
}

bool TForm::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate)
        Guarded([this] { Activated(true); });
    else if (type == QEvent::WindowDeactivate)
        Guarded([this] { Activated(false); });
    const bool handled = QMainWindow::event(event);
    // The window system tells the frame only once the window is shown.
    if (m_centreByFrame && isVisible() &&
        (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)) {
        const QMargins frame = knownFrame();
        if (!frame.isNull()) {
            m_centreByFrame = false;
            centre(frame);
        }
    }
    return handled;
}

void TForm::AutoSizeToContents()
{
    int right = 0;
    int bottom = 0;
    for (QObject *o : m_client->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || !ControlVisibleFlag(w))
            continue;
        right = qMax(right, w->geometry().right() + 1);
        bottom = qMax(bottom, w->geometry().bottom() + 1);
    }
    setClientWidth(right);
    setClientHeight(bottom);
}

void TForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The window exists now and is not yet on the screen, where the window
    // manager reads its kind.
    if (m_toolbarForOpenbox)
        markAsToolbar();
    // The button first in tab order takes the focus when nothing else has it.
    if (focusWidget())
        return;
    TButton *first = nullptr;
    for (TButton *b : findChildren<TButton *>()) {
        if (b->window() == this && b->tabOrder() >= 0 &&
            (!first || b->tabOrder() < first->tabOrder()))
            first = b;
    }
    if (first) {
        first->setFocus();
        return;
    }
    // Otherwise the window keeps the focus itself until the keyboard moves
    // it: Qt would hand it, on activation, to the first control in tab
    // order, even to one that takes it from Tab only and shows it only then,
    // and the first Tab would pass over that control.
    setFocus(Qt::OtherFocusReason);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    TButton *button = nullptr;
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            button = TButton::defaultButtonOf(this);
        else if (event->key() == Qt::Key_Escape)
            button = TButton::cancelButtonOf(this);
    }
    if (!button) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    button->click();
}

void TForm::Activated(bool active)
{
    const TNotifyEvent handler = active ? m_onActivate : m_onDeactivate;
    if (handler)
        handler(this);
}

void TForm::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && m_onClose)
        m_onClose(this);
}
