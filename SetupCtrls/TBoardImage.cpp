/*
 * Shows a board picture in a control that can size itself to the picture, stretch it, centre it or
 * keep its aspect at design time. For painters whose device scale is above 1 it uses a "@2x"
 * companion file, read on first need. At run time it can keep itself centred in its parent, both
 * on each paint and through an event filter on the parent's resizes. A posted start-tour event
 * makes the First highlight act as if the pointer had entered, clicked and left.
 */
#include "TBoardImage.h"

#include "DesignLoader.h"
#include "Rounding.h"
#include "TComponent.h"

#include <QPainter>
#include <cmath>

namespace {

// "dir/board.jpg" -> "dir/board@2x.jpg"; empty without a path.
QString highDensityPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype at = dot > slash + 1 ? dot : path.size();
    return path.left(at) + QStringLiteral("@2x") + path.mid(at);
}

} // namespace

QEvent::Type StartTourEventType()
{
    // Computed once, on the first call, so the poster and event() compare the same value.
    static const QEvent::Type type = QEvent::Type(QEvent::User + WM_STARTTOUR);
    return type;
}

TBoardImage::TBoardImage(QWidget *parent) : TControl(parent)
{
    // The picture starts empty, so AutoSize has nothing to size to yet.
    m_autoSize = false;
    setBounds(x(), y(), 105, 105);
    m_autoSize = true;
    // event() calls this again on each ParentChange, so the filter follows the control to a new
    // parent.
    watchParent();
}

void TBoardImage::setScale(bool value)
{
    if (m_scale == value)
        return;
    m_scale = value;
    PictureChanged();
}

void TBoardImage::setAutoSize(bool value)
{
    if (m_autoSize == value)
        return;
    m_autoSize = value;
    if (value)
        setBounds(x(), y(), width(), height());
}

void TBoardImage::setCenter(bool value)
{
    if (m_center == value)
        return;
    m_center = value;
    PictureChanged();
}

void TBoardImage::setPicture(const QImage &picture)
{
    m_picture = picture;
    // The cached "@2x" image belongs to the old picture's source, so it is dropped and looked up
    // again at the next high-density paint.
    m_highDensity = QImage();
    m_highDensityRead = false;
    PictureChanged();
}

const QImage &TBoardImage::highDensityPicture() const
{
    // Looked up once per picture. A missing file leaves the image null, and it is not retried
    // until setPicture.
    if (!m_highDensityRead) {
        m_highDensityRead = true;
        const QString path = highDensityPath(PictureSource(m_picture));
        if (!path.isEmpty())
            m_highDensity = QImage(path);
        if (!m_highDensity.isNull())
            m_highDensity.setDevicePixelRatio(2);
    }
    return m_highDensity;
}

void TBoardImage::setStretch(bool value)
{
    if (m_stretch == value)
        return;
    m_stretch = value;
    PictureChanged();
}

void TBoardImage::setTransparent(bool value)
{
    if (m_transparent == value)
        return;
    m_transparent = value;
    PictureChanged();
}

bool TBoardImage::CanAutoSize(int &newWidth, int &newHeight)
{
    const bool empty = m_picture.width() <= 0 || m_picture.height() <= 0;
    // At design time an empty picture leaves both sizes as they were.
    if (IsDesigning(this) && empty)
        return true;
    // alNone sizes both dimensions to the picture, alLeft and alRight only the width, and alTop
    // and alBottom only the height. Any other align leaves both sizes unchanged.
    const TAlign a = align();
    if (a == alNone || a == alLeft || a == alRight)
        newWidth = m_picture.width();
    if (a == alNone || a == alTop || a == alBottom)
        newHeight = m_picture.height();
    return true;
}

void TBoardImage::PictureChanged()
{
    const int pw = m_picture.width();
    const int ph = m_picture.height();
    if (pw > 0 && ph > 0) {
        // Height over width, for example 0.75 for an 800x600 picture. It is kept for the
        // design-time Scale resize.
        const double aspect = double(ph) / double(pw);
        m_aspect = std::isfinite(aspect) ? aspect : 1.0;
        if (m_autoSize)
            setBounds(x(), y(), pw, ph);
    }
    // m_drawing is set only inside paintEvent, so a change made while drawing does not queue
    // another repaint.
    if (!m_drawing)
        update();
}

QRect TBoardImage::destRect() const
{
    if (m_stretch)
        return rect();
    const int pw = m_picture.width();
    const int ph = m_picture.height();
    if (m_center)
        return QRect((width() - pw) / 2, (height() - ph) / 2, pw, ph);
    return QRect(0, 0, pw, ph);
}

void TBoardImage::DrawPicture(QPainter &painter) const
{
    if (m_picture.isNull())
        return;
    // Both images go into the same destRect, so the logical size is the same whichever is drawn.
    // Without a "@2x" file the plain picture is used.
    const QImage &dense = painter.deviceTransform().m11() > 1 ? highDensityPicture() : m_picture;
    painter.drawImage(destRect(), dense.isNull() ? m_picture : dense);
}

void TBoardImage::centreInParent()
{
    if (!m_centerOnForm || IsDesigning(this) || !parentWidget())
        return;
    // The parent's outer size (a window's frame included), halved toward zero.
    const QSize outer = ParentOuterSize(this);
    setBounds((outer.width() - width()) / 2, (outer.height() - height()) / 2, width(), height());
}

void TBoardImage::PreparePaint()
{
    // Records the designed position once, before centring moves the control.
    if (!m_firstPaintDone) {
        m_designLeft = x();
        m_designTop = y();
        m_firstPaintDone = true;
    }
    const QRect before = geometry();
    centreInParent();
    if (geometry() != before && parentWidget()) {
        // Moved while painting: this paint is clipped to the old place, so paint
        // the old and the new place again once this paint is over.
        QPointer<QWidget> parent = parentWidget();
        const QRect both = before.united(geometry());
        // Queued so that it runs after this paint is over. The QPointer skips it if the parent is
        // gone by then.
        QMetaObject::invokeMethod(
            this,
            [parent, both] {
                if (parent)
                    parent->update(both);
            },
            Qt::QueuedConnection);
    }
    // At design time Scale keeps the height at the rounded width times the aspect.
    if (IsDesigning(this) && m_scale)
        setBounds(x(), y(), width(), Round(width() * m_aspect));
}

void TBoardImage::paintEvent(QPaintEvent *)
{
    PreparePaint();
    QPainter painter(this);
    if (IsDesigning(this)) {
        painter.save();
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.restore();
    }

    // Restores the earlier value rather than clearing it, in case one draw is nested in another.
    const bool wasDrawing = m_drawing;
    m_drawing = true;
    DrawPicture(painter);
    m_drawing = wasDrawing;
}

bool TBoardImage::event(QEvent *event)
{
    if (event->type() == StartTourEventType()) {
        StartTour();
        return true;
    }
    if (event->type() == QEvent::ParentChange)
        watchParent();
    return TControl::event(event);
}

void TBoardImage::watchParent()
{
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
    m_watchedParent = parentWidget();
    if (m_watchedParent)
        m_watchedParent->installEventFilter(this);
}

bool TBoardImage::eventFilter(QObject *watched, QEvent *event)
{
    // Stay centred when the window is resized, not only when the picture repaints.
    if (watched == m_watchedParent && event->type() == QEvent::Resize && m_firstPaintDone)
        centreInParent();
    return TControl::eventFilter(watched, event);
}

void TBoardImage::StartTour()
{
    // As if the pointer entered the First highlight, clicked it and left: its
    // pop-up opens pinned and focused, its menu entry checked.
    if (!m_first)
        return;
    // Any step may destroy the highlight, so each later step checks the pointer first.
    QPointer<TBoardHighlight> first = m_first;
    first->MouseEnter();
    if (first)
        first->Click();
    if (first)
        first->MouseLeave();
    if (first)
        first->FocusPopup();
}
