#include "TBoardHighlight.h"

#include "ClassName.h"
#include "MessageBox.h"
#include "RenderRing.h"
#include "Screen.h"
#include "SetupAccessible.h"
#include "TBoardImage.h"
#include "TComponent.h"
#include "TLinkedSet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

struct TypeLook
{
    TColor ringColor;
    float idle;
    float flare;
    float lit;
};

TypeLook lookOf(THighlightType type)
{
    switch (type) {
    case htOptions:
        return {clBlue, 0.25f, 1.0f, 0.5f};
    case htSettings:
        return {clYellow, 0.5f, 1.0f, 0.75f};
    case htCalibration:
        return {clRed, 0.5f, 1.0f, 0.75f};
    }
    return {clYellow, 0.5f, 1.0f, 0.75f};
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isIdentChar(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_';
}

// What shows beneath a control where nothing paints: the nearest ancestor
// that fills its background.
QColor backgroundBeneath(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    return Qt::white;
}

// The device pixels a paint through `device` covers for a control of this
// size: those whose centres lie inside it, as the painter fills them.
QRect devicePixels(const QTransform &device, QSize size)
{
    const QRectF r = device.mapRect(QRectF(QPointF(0, 0), QSizeF(size)));
    auto edge = [](qreal v) { return int(std::floor(v + 0.5)); };
    return QRect(QPoint(edge(r.left()), edge(r.top())),
                 QPoint(edge(r.right()) - 1, edge(r.bottom()) - 1));
}

// The device transform with the control's first device pixel at the origin:
// what stays the same wherever on the device the control is painted.
QTransform gridOf(const QTransform &device, QSize size)
{
    const QPoint corner = devicePixels(device, size).topLeft();
    return device * QTransform::fromTranslate(-corner.x(), -corner.y());
}

} // namespace

TBoardHighlight::TBoardHighlight(QWidget *parent) : TControl(parent)
{
    SetupAccessible::Install();
    setBounds(x(), y(), 65, 65);
    // A button to the keyboard as well, in the order the rings are designed,
    // which is the order of their menu entries. A click gives no focus, so a
    // ring used with the mouse looks as it always does.
    setFocusPolicy(Qt::TabFocus);
    // The stored type starts as htOptions, so this write always applies the
    // htSettings look.
    setHighlightType(htSettings);
}

void TBoardHighlight::setHighlightType(THighlightType type)
{
    if (m_highlightType == type)
        return;
    m_highlightType = type;
    const TypeLook look = lookOf(type);
    m_ringColor = look.ringColor;
    m_idleStrength = look.idle;
    m_flareStrength = look.flare;
    m_litStrength = look.lit;
    update();
}

TBoardHighlight::~TBoardHighlight()
{
    // The windows it built go first, so nothing they do on the way refers to
    // a half-destroyed highlight.
    qDeleteAll(findChildren<TPopupForm *>(QString(), Qt::FindDirectChildrenOnly));
}

void TBoardHighlight::setRadioPanel(TRadioPanel *panel)
{
    if (panel == m_radioPanel)
        return;
    if (!panel) {
        m_radioPanel = nullptr;
        return;
    }
    // One panel serves one linked set: refuse a panel that a highlight of
    // another set already shows.
    if (QWidget *parent = parentWidget()) {
        for (QObject *o : parent->children()) {
            auto *other = exactCast<TBoardHighlight>(o);
            if (!other || other == this)
                continue;
            if (other->m_radioPanel == panel &&
                (other->m_title != m_title || other->m_highlightType != m_highlightType)) {
                if (IsDesigning(this))
                    MessageBox(panel->objectName() +
                                   QStringLiteral(" has already been assigned to ") +
                                   other->objectName() + QStringLiteral("."),
                               QApplication::applicationName(), MB_OK | MB_ICONERROR);
                return;
            }
        }
    }
    m_radioPanel = panel;
    if (!IsDesigning(this) || IsLoading(this))
        return;
    for (TBoardHighlight *member : LinkedSet()) {
        if (member == this || member->m_radioPanel == panel)
            continue;
        const QString question = objectName() +
                                 QStringLiteral("'s RadioPanel property changed. Synchronize "
                                                "linked component ") +
                                 member->objectName() + QStringLiteral("?");
        if (MessageBox(question, QApplication::applicationName(), MB_YESNO | MB_ICONQUESTION) ==
            IDYES)
            member->m_radioPanel = panel;
    }
}

void TBoardHighlight::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    m_popupCaption = QString(title).remove(QLatin1Char('&'));
    m_menuIdent = MenuIdentOf(title);
}

QString TBoardHighlight::MenuIdentOf(const QString &title)
{
    if (title.isEmpty())
        return title;
    if ((isAsciiLetter(title.front()) || title.front() == u'_') &&
        std::all_of(title.begin(), title.end(), isIdentChar))
        return title;
    qsizetype start = 0;
    while (start < title.size() && !isAsciiLetter(title.at(start)) && title.at(start) != u'_')
        ++start;
    // The first character left is a letter or "_"; keep what may follow it.
    QString ident;
    ident.reserve(title.size() - start);
    for (qsizetype i = start; i < title.size(); ++i) {
        if (isIdentChar(title.at(i)))
            ident.append(title.at(i));
    }
    return ident;
}

bool TBoardHighlight::hot() const
{
    const TLinkedSet *set = TLinkedSet::Find(this);
    return set && set->hot();
}

bool TBoardHighlight::popupActive() const
{
    const TLinkedSet *set = TLinkedSet::Find(this);
    return set && set->popupActive();
}

bool TBoardHighlight::pinned() const
{
    const TLinkedSet *set = TLinkedSet::Find(this);
    return set && set->pinned();
}

TMainMenu *TBoardHighlight::menu() const
{
    return m_menu;
}

const QImage &TBoardHighlight::stateImage() const
{
    const TLinkedSet *set = TLinkedSet::Find(this);
    const bool hot = set && set->hot();
    const bool active = set && set->popupActive();
    if (active && hot)
        return m_flareImage;
    if (active || hot)
        return m_litImage;
    return m_idleImage;
}

QImage TBoardHighlight::PixelsBeneath() const
{
    return PixelsBeneath(QTransform());
}

QImage TBoardHighlight::PixelsBeneath(const QTransform &device) const
{
    const QRect onDevice = devicePixels(device, size());
    const qreal ratio = device.m11();
    QImage pixels(onDevice.size(), QImage::Format_ARGB32);
    if (pixels.isNull())
        return pixels;
    QWidget *parent = parentWidget();
    pixels.fill(backgroundBeneath(parent));
    if (auto *board = qobject_cast<TBoardImage *>(parent)) {
        // The board's own drawing of its picture, through the same transform
        // as on the device: exactly the device pixels it put there.
        QPainter painter(&pixels);
        painter.setTransform(QTransform::fromTranslate(-x(), -y()) * device *
                             QTransform::fromTranslate(-onDevice.x(), -onDevice.y()));
        board->DrawPicture(painter);
    } else if (parent) {
        // Only the parent itself: its other children are not beneath us, and
        // we must not draw ourselves.
        pixels.setDevicePixelRatio(ratio);
        parent->render(&pixels, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    }
    pixels.setDevicePixelRatio(ratio);
    return pixels;
}

TBoardHighlight::RingLook TBoardHighlight::currentLook() const
{
    return {m_ringColor, m_idleStrength, m_flareStrength, m_litStrength};
}

void TBoardHighlight::RebuildRingBitmaps()
{
    renderRings(QTransform(), currentLook());
}

void TBoardHighlight::renderRings(const QTransform &device, const RingLook &look)
{
    // The same blend over however many device pixels the control covers: on
    // a screen of twice the density, twice the radius.
    const QImage beneath = PixelsBeneath(device);
    const RingShape shape(beneath.width() - 1, beneath.height() - 1, beneath.size());
    struct
    {
        QImage *image;
        float strength;
        bool flare;
    } const looks[] = {
        {&m_idleImage, look.idle, false},
        {&m_flareImage, look.flare, true},
        {&m_litImage, look.lit, false},
    };
    for (const auto &one : looks) {
        *one.image = beneath.copy();
        RenderRing(*one.image, shape, one.flare, look.colour, one.strength);
    }
    // The colour of each pixel with the fourth byte set to 0xFF. Painters
    // treat Format_RGB32 data as already opaque and may copy the fourth byte
    // through, so it has to be set, as the conversion does, rather than merely
    // reinterpreted.
    m_idleShown = m_idleImage.convertToFormat(QImage::Format_RGB32);
    m_flareShown = m_flareImage.convertToFormat(QImage::Format_RGB32);
    m_litShown = m_litImage.convertToFormat(QImage::Format_RGB32);
    m_builtGrid = gridOf(device, size());
}

const QImage &TBoardHighlight::paintedImage() const
{
    const QImage &image = stateImage();
    return &image == &m_flareImage ? m_flareShown
           : &image == &m_litImage ? m_litShown
                                   : m_idleShown;
}

void TBoardHighlight::PreparePaint(const QTransform &device)
{
    if (IsDesigning(this)) {
        renderRings(device, currentLook());
    } else if (!m_ringsBuilt) {
        m_builtLook = currentLook();
        renderRings(device, m_builtLook);
        if (auto *board = exactCast<TBoardImage>(parentWidget())) {
            m_menu = board->menu();
            RegisterInMenu();
        }
        m_ringsBuilt = true;
    } else if (gridOf(device, size()) != m_builtGrid) {
        renderRings(device, m_builtLook);
    }
}

void TBoardHighlight::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QTransform device = painter.deviceTransform();
    // Rendering may draw the parent, which wants no painter open meanwhile.
    painter.end();
    PreparePaint(device);

    // A plain colour copy: the fourth byte (0 on a flare crest) must not make
    // the pixel transparent or blend it with what is beneath. The image has
    // the device's ratio, so each of its pixels lands on one device pixel.
    const QImage &shown = paintedImage();
    if (shown.isNull())
        return;
    painter.begin(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, shown);
    if (focusMarkShown())
        drawFocusMark(painter);
}

void TBoardHighlight::drawFocusMark(QPainter &painter) const
{
    // A dotted black square on a white one shows on any part of a photograph.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRect r = rect().adjusted(1, 1, -2, -2);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(r);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(r);
}

void TBoardHighlight::keyPressEvent(QKeyEvent *event)
{
    const bool plain =
        event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    const int key = event->key();
    if (!plain || (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)) {
        TControl::keyPressEvent(event);
        return;
    }
    event->accept();
    TLinkedSet::Of(this)->OpenFromKeyboard(this);
}

void TBoardHighlight::focusInEvent(QFocusEvent *event)
{
    TControl::focusInEvent(event);
    // Qt marks the window when Tab moved the focus; a focus passed on
    // because a control was hidden comes with the same reason but no mark.
    const bool tab =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (tab && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        m_focusMark = true;
    update();
}

void TBoardHighlight::focusOutEvent(QFocusEvent *event)
{
    TControl::focusOutEvent(event);
    // Another window taking the focus for a while leaves the mark for when
    // the focus comes back.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_focusMark = false;
    update();
}

QList<TBoardHighlight *> TBoardHighlight::LinkedSet() const
{
    const TBoardImage *board = exactCast<TBoardImage>(parentWidget());
    if (!board)
        return {};
    return TLinkedSet::MembersOn(board, m_title, m_highlightType);
}

TPopupForm *TBoardHighlight::linkedPopup() const
{
    const TLinkedSet *set = TLinkedSet::Find(this);
    return set ? set->popup() : nullptr;
}

TPopupForm *TBoardHighlight::popup() const
{
    TPopupForm *popup = linkedPopup();
    return popup && popup->highlight() == this ? popup : nullptr;
}

void TBoardHighlight::enterEvent(QEnterEvent *event)
{
    TControl::enterEvent(event);
    MouseEnter();
}

void TBoardHighlight::leaveEvent(QEvent *event)
{
    TControl::leaveEvent(event);
    MouseLeave();
}

void TBoardHighlight::MouseEnter()
{
    TLinkedSet::Of(this)->MouseEnter(this);
}

void TBoardHighlight::MouseLeave()
{
    if (TLinkedSet *set = TLinkedSet::Find(this))
        set->MouseLeave();
}

void TBoardHighlight::Click()
{
    QPointer<TBoardHighlight> self(this);
    TControl::Click();
    if (self)
        TLinkedSet::Of(this)->Click(this);
}

void TBoardHighlight::OpenPinned()
{
    TLinkedSet::Of(this)->OpenPinned(this);
}

void TBoardHighlight::FocusPopup()
{
    if (TLinkedSet *set = TLinkedSet::Find(this))
        set->FocusPopup();
}

void TBoardHighlight::TakeFocus(FocusMark mark)
{
    m_focusMark = mark == FocusMark::Shown;
    window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
    update();
}

void TBoardHighlight::RegisterInMenu()
{
    TLinkedSet::Of(this)->RegisterInMenu(this, m_menu);
}
