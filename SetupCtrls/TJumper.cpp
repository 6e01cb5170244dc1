#include "TJumper.h"

#include "Application.h"
#include "ClassName.h"
#include "Gdi.h"
#include "Rounding.h"
#include "SetupAccessible.h"
#include "TRadioPanel.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTransform>
#include <algorithm>

namespace {

// How far the outer pins' centres lie from the ends of an unturned drawing
// of width W, less one; the pin radius is taken from it too.
int pinStep(int pins, int W)
{
    return pins == 2 ? Round(W / 3.5) : Round((W - 2) / 4.5);
}

QImage renderUnturned(const TJumperLook &look)
{
    // Vertical orientations draw in the exchanged size and are turned afterwards.
    const bool vertical = IsVertical(look.orientation);
    const int W = vertical ? look.height : look.width;
    const int H = vertical ? look.width : look.height;
    QImage drawing(qMax(0, W), qMax(0, H), QImage::Format_RGB32);
    if (drawing.isNull())
        return drawing;

    QPainter painter(&drawing);
    TCanvas canvas(painter);

    canvas.penColor = canvas.brushColor = look.background;
    canvas.Rectangle(0, 0, W, H);

    const bool single = look.borderStyle == bsSingle;
    auto fill = [&](TColor color) {
        canvas.penStyle = psSolid;
        canvas.brushColor = color;
        canvas.penColor = single ? clBlack : color;
    };
    const int corner = H / 2;
    int cx = 0;
    int g = 0;
    int px = 0;
    int r = 0;
    if (look.pins == 2) {
        const int a = pinStep(2, W);
        px = a + 1;
        r = std::min(a / 3, Round(H / 4.0));
        if (look.closed) {
            fill(look.jumperColor);
            canvas.Rectangle(0, 0, W, H);
        } else {
            fill(look.baseColor);
            canvas.RoundRect(1, 1, W - 1, H - 1, corner, corner);
        }
    } else {
        const int a = pinStep(3, W);
        px = a + 1;
        r = std::min(a / 3, Round((H - 2) / 4.0));
        cx = W / 2;
        g = cx - px + 2;
        fill(look.baseColor);
        canvas.RoundRect(1, 1, W - 1, H - 1, corner, corner);
        // The cap keeps its black outline whatever the border style, so where
        // it sits shows even on a header drawn without outlines.
        fill(look.jumperColor);
        canvas.penColor = clBlack;
        if (look.state == jsLeft)
            canvas.Rectangle(0, 0, cx + g / 2, H);
        else if (look.state == jsRight)
            canvas.Rectangle(cx - g / 2, 0, W, H);
    }

    canvas.penStyle = psClear;
    canvas.brushColor = look.pinColor;
    const int cy = H / 2;
    auto pin = [&](int x) { canvas.Ellipse(x - r, cy - r, x + r, cy + r); };
    pin(px);
    if (look.pins == 3)
        pin(cx);
    pin(W - px);
    return drawing;
}

// Every other pixel of the outermost ring inverted: a dotted frame that shows
// on the cap's outline, the body and the background alike.
void markFocus(QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    auto invert = [&image](int x, int y) {
        if ((x + y) % 2 == 0)
            image.setPixel(x, y, image.pixel(x, y) ^ 0x00FFFFFFu);
    };
    for (int x = 0; x < w; ++x) {
        invert(x, 0);
        if (h > 1)
            invert(x, h - 1);
    }
    for (int y = 1; y < h - 1; ++y) {
        invert(0, y);
        if (w > 1)
            invert(w - 1, y);
    }
}

} // namespace

QImage TurnJumperDrawing(const QImage &drawing, TOrientationType orientation)
{
    // Quarter turns in screen coordinates (y downwards): otRight turns the
    // drawing clockwise, otLeft anticlockwise. Each is an exact pixel move.
    int degrees = 0;
    switch (orientation) {
    case otUp:
        return drawing;
    case otDown:
        degrees = 180;
        break;
    case otLeft:
        degrees = 270;
        break;
    case otRight:
        degrees = 90;
        break;
    }
    return drawing.transformed(QTransform().rotate(degrees));
}

QImage RenderJumper(const TJumperLook &look)
{
    QImage image = TurnJumperDrawing(renderUnturned(look), look.orientation);
    if (look.focused && !image.isNull())
        markFocus(image);
    return image;
}

TJumper::TJumper(QWidget *parent) : QAbstractButton(parent)
{
    // Tab reaches the drawing; a click leaves the focus where it was, as it
    // always did.
    setFocusPolicy(Qt::TabFocus);
    SetupAccessible::Install();
    connect(this, &QAbstractButton::clicked, this, [this] { Guarded([this] { Click(); }); });
}

void TJumper::Click()
{
    // The click handler may move the cap on (a three-pin jumper whose cap a
    // click took off gets it back); assistive technology hears where it ends.
    {
        const QScopedValueRollback<bool> clicking(m_clicking, true);
        Switch();
        if (const TNotifyEvent handler = onClick())
            handler(this);
    }
    if (!m_clicking)
        Announce();
}

void TJumper::StateChanged()
{
    update();
    if (!m_clicking)
        Announce();
}

void TJumper::Announce()
{
    const int now = capPosition();
    if (now == m_announced)
        return;
    const int before = m_announced;
    m_announced = now;
    SetupAccessible::CapMoved(this, before);
}

void TJumper::setBaseColor(TColor color)
{
    if (m_baseColor == color)
        return;
    m_baseColor = color;
    update();
}

void TJumper::setPinColor(TColor color)
{
    if (m_pinColor == color)
        return;
    m_pinColor = color;
    update();
}

void TJumper::setJumperColor(TColor color)
{
    if (m_jumperColor == color)
        return;
    m_jumperColor = color;
    update();
}

void TJumper::setOrientation(TOrientationType orientation)
{
    if (m_orientation == orientation)
        return;
    // Two changes across the axes before a paint cancel out, so the size is
    // exchanged only when the axis really differs from the one last painted.
    if (IsVertical(orientation) != IsVertical(m_orientation))
        m_swapPending = !m_swapPending;
    m_orientation = orientation;
    update();
}

void TJumper::setBorderStyle(TBorderStyle style)
{
    if (m_borderStyle == style)
        return;
    m_borderStyle = style;
    update();
}

TColor TJumper::backgroundColor() const
{
    if (const auto *panel = exactCast<TRadioPanel>(parent()))
        return panel->color();
    return clBtnFace;
}

TJumperLook TJumper::look() const
{
    TJumperLook look;
    look.width = width();
    look.height = height();
    look.orientation = m_orientation;
    look.borderStyle = m_borderStyle;
    look.baseColor = m_baseColor;
    look.pinColor = m_pinColor;
    look.jumperColor = m_jumperColor;
    look.background = backgroundColor();
    look.focused = hasFocus();
    fillLook(look);
    return look;
}

void TJumper::PreparePaint()
{
    // The size follows a change of axis before drawing, so the drawing is made
    // in the turned size at once. A design loaded with a vertical orientation
    // already carries the turned size, so the first paint never exchanges it.
    if (m_swapPending) {
        m_swapPending = false;
        if (m_paintedOnce)
            setBounds(x(), y(), height(), width());
    }
    m_paintedOnce = true;
}

void TJumper::paintEvent(QPaintEvent *)
{
    PreparePaint();
    QPainter painter(this);
    painter.drawImage(0, 0, RenderJumper(look()));
}

bool TJumper::event(QEvent *event)
{
    // The hint shows as a tooltip only while ShowHint is set.
    return HintSuppressed(event) || QAbstractButton::event(event);
}

void TJumper::keyPressEvent(QKeyEvent *event)
{
    // Space (alone) switches the drawing as a click does; every other key,
    // arrows included, goes on to the parent as it always did.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TJumper::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    SetupAccessible::JumperFocused(this);
}

QPair<QPoint, QPoint> TJumper::endPins() const
{
    // The pins lie on the middle line of the unturned drawing, the outer two
    // at px from either end, as the paint places them.
    const bool vertical = IsVertical(m_orientation);
    const int W = vertical ? height() : width();
    const int H = vertical ? width() : height();
    TJumperLook drawn;
    fillLook(drawn);
    const int px = pinStep(drawn.pins, W) + 1;
    const int cy = H / 2;
    auto turned = [&](int i, int j) {
        switch (m_orientation) {
        case otUp:
            break;
        case otDown:
            return QPoint(W - 1 - i, H - 1 - j);
        case otLeft:
            return QPoint(j, W - 1 - i);
        case otRight:
            return QPoint(H - 1 - j, i);
        }
        return QPoint(i, j);
    };
    return {pos() + turned(px, cy), pos() + turned(W - px, cy)};
}

QString TJumper::labelAt(QPoint pin, QPoint otherEnd) const
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return {};
    auto distance = [](QPoint a, QPoint b) { return (a - b).manhattanLength(); };
    const QLabel *nearest = nullptr;
    for (const QObject *child : parent->children()) {
        const auto *label = qobject_cast<const QLabel *>(child);
        if (!label || label->isHidden() || label->text().isEmpty())
            continue;
        const QPoint centre = label->geometry().center();
        if (distance(centre, pin) > distance(centre, otherEnd))
            continue;
        if (!nearest || distance(centre, pin) < distance(nearest->geometry().center(), pin))
            nearest = label;
    }
    if (!nearest)
        return {};
    QString text = nearest->text();
    text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&')).simplified();
}
