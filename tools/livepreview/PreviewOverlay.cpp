/*
 * Draws over a TForm's client area an outline round each TBoardHighlight ring with its name and
 * geometry, a dashed box where each ring's pop-up opens (one box per screen place), and a
 * cross-hair with text giving the pointer's position on the window and on any visible TBoardImage
 * under it. The overlay is a child of the client area, follows its size through an event filter
 * and lets mouse events through. While shown, a 30 ms timer polls the cursor and repaints only
 * when it moved.
 */
#include "PreviewOverlay.h"

#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TForm.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"

#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QSet>

namespace {

// Ring outlines and their labels use kRing; pop-up boxes, their joining lines and labels use
// kPopup.
const QColor kRing(0xff, 0x00, 0xff);
const QColor kPopup(0x00, 0x90, 0xff);

// Where the pop-up a ring opens will stand, in screen coordinates.
QRect popupPlace(const TBoardHighlight *ring)
{
    // A ring with a linked pop-up gives that pop-up's designed place and its current frame size.
    if (const TPopupForm *popup = ring->linkedPopup())
        return QRect(popup->designedPlace(), popup->frameGeometry().size());
    const TRadioPanel *panel = ring->radioPanel();
    // Before its first showing, the option group still stands where it was
    // designed; the pop-up around it is taller, by its text and buttons.
    if (panel && panel->parentWidget() != nullptr)
        return QRect(TPopupForm::PlaceFor(ring->parentWidget(), panel->pos()), panel->size());
    // With no pop-up and no parented option group, only the place is computed and the size is
    // fixed at 240 by 120.
    return QRect(TPopupForm::PlaceFor(ring->parentWidget(), std::nullopt), QSize(240, 120));
}

void label(QPainter &p, const QPoint &at, const QString &text, const QColor &color)
{
    // The text's bounding box grows by 3 px left and right and 1 px top and bottom; translating by
    // at minus its top-left puts that corner on at, so at is the label's top-left, not a baseline.
    const QRect box = p.fontMetrics().boundingRect(text).adjusted(-3, -1, 3, 1);
    const QRect placed = box.translated(at - box.topLeft());
    p.fillRect(placed, QColor(255, 255, 255, 220));
    p.setPen(color);
    p.drawText(placed, Qt::AlignCenter, text);
}

} // namespace

PreviewOverlay::PreviewOverlay(TForm *form) : QWidget(form->clientArea()), m_form(form)
{
    setObjectName(QStringLiteral("PreviewOverlay"));
    // Mouse events reach the widgets beneath, so the preview stays usable with the overlay up.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parentWidget()->rect());
    parentWidget()->installEventFilter(this);
    // No widget under the overlay need track the pointer for it: it is read
    // while the overlay shows.
    m_pointer.setInterval(30);
    connect(&m_pointer, &QTimer::timeout, this, &PreviewOverlay::follow);
}

bool PreviewOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // Only the parent's resize is acted on, and the event is passed on, never consumed.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void PreviewOverlay::showEvent(QShowEvent *event)
{
    // The timer runs only while the overlay is visible, so a hidden overlay costs no polling.
    m_pointer.start();
    QWidget::showEvent(event);
}

void PreviewOverlay::hideEvent(QHideEvent *event)
{
    m_pointer.stop();
    QWidget::hideEvent(event);
}

void PreviewOverlay::follow()
{
    const QPoint at = mapFromGlobal(QCursor::pos());
    // m_last starts at (-1, -1), so the first tick after showing normally repaints; later ticks
    // repaint only on movement.
    if (at == m_last)
        return;
    m_last = at;
    update();
}

QString PreviewOverlay::pointerText() const
{
    const QPoint at = mapFromGlobal(QCursor::pos());
    QString text = QStringLiteral("Pointer: Left %1, Top %2 on the window").arg(at.x()).arg(at.y());
    const QList<TBoardImage *> boards = m_form->findChildren<TBoardImage *>();
    for (const TBoardImage *board : boards) {
        // at is in the client area's coordinates because the overlay fills it from its origin;
        // each visible board containing the point adds its own clause, so overlapping boards all
        // appear.
        const QPoint on = board->mapFrom(parentWidget(), at);
        if (board->isVisible() && board->rect().contains(on))
            text += QStringLiteral("; Left %1, Top %2 on %3")
                        .arg(on.x())
                        .arg(on.y())
                        .arg(board->objectName());
    }
    return text;
}

void PreviewOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont small = font();
    small.setPointSize(8);
    p.setFont(small);
    // Keys are a pop-up's screen top-left as "x,y"; rings whose pop-ups open at the same spot
    // share one box, labelled with the first such ring's name.
    QSet<QString> popups;
    const QList<TBoardHighlight *> rings = m_form->findChildren<TBoardHighlight *>();
    for (const TBoardHighlight *ring : rings) {
        const QRect r(ring->mapTo(parentWidget(), QPoint()), ring->size());
        p.setPen(QPen(kRing, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(-1, -1, 0, 0));
        label(p, r.bottomLeft() + QPoint(0, 3),
              QStringLiteral("%1 %2,%3 %4x%5")
                  .arg(ring->objectName())
                  .arg(ring->x())
                  .arg(ring->y())
                  .arg(ring->width())
                  .arg(ring->height()),
              kRing);
        // Rings that open no pop-up get only their outline.
        if (!ring->createPopup())
            continue;
        const QRect screen = popupPlace(ring);
        const QString key = QStringLiteral("%1,%2").arg(screen.x()).arg(screen.y());
        if (popups.contains(key))
            continue;
        popups.insert(key);
        // The pop-up place is in screen coordinates, so only its corner is mapped into the
        // overlay; the size carries over.
        const QRect place(mapFromGlobal(screen.topLeft()), screen.size());
        p.setPen(QPen(kPopup, 2, Qt::DashLine));
        p.drawRect(place.adjusted(1, 1, -1, -1));
        p.drawLine(r.center(), place.topLeft());
        label(p, place.topLeft() + QPoint(4, 4),
              QStringLiteral("pop-up of %1 opens here").arg(ring->objectName()), kPopup);
    }
    // A cross-hair through the pointer, to read a spot on the photograph.
    const QPoint at = mapFromGlobal(QCursor::pos());
    if (rect().contains(at)) {
        p.setPen(QPen(QColor(0, 0, 0, 140), 1, Qt::DotLine));
        p.drawLine(0, at.y(), width(), at.y());
        p.drawLine(at.x(), 0, at.x(), height());
    }
    QFont big = font();
    big.setBold(true);
    p.setFont(big);
    // The label's top sits one line height plus 6 px above the bottom edge, in the bold full-size
    // font.
    label(p, QPoint(4, height() - p.fontMetrics().height() - 6),
          pointerText() + QStringLiteral("   (F12: overlay)"), Qt::black);
}
