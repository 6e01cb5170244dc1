// The photographic side of makeboard: board outline and contact fingers,
// text, layers and shadows, and the pipeline that turns a board's drawing
// into a finished picture.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QSize>
#include <QString>

#include <functional>
#include <random>
#include <vector>

class QPainter;

namespace makeboard {

constexpr int kOversample = 2;
constexpr qreal kPitch = 8.0;       // 0.1 inch at the scale of the pictures
constexpr qreal kJumperPitch = 9.0; // jumper headers are drawn a little larger

namespace colour {
inline const QColor background(226, 226, 222);
inline const QColor mask(24, 104, 56);
inline const QColor maskDark(14, 74, 40);
inline const QColor maskLight(38, 130, 70);
inline const QColor trace(66, 142, 64);
inline const QColor traceEdge(120, 186, 96);
inline const QColor silk(236, 238, 228);
inline const QColor gold(214, 172, 84);
inline const QColor plastic(26, 26, 28);
inline const QColor chipInk(196, 196, 190);
} // namespace colour

QColor shade(const QColor &c, int percent);

// Cuts every corner of an orthogonal polyline with a 45-degree leg.
QPolygonF chamfered(const QPolygonF &points, qreal cut);

// Text drawn so that its capital letters are `capHeight` pixels tall and the
// string is centred on `centre`. `squeeze` narrows the glyphs the way
// condensed silkscreen and marking fonts are.
void drawText(QPainter &p, const QPointF &centre, const QString &text, qreal capHeight,
              const QColor &colour, qreal angle = 0.0, qreal squeeze = 0.85,
              int weight = QFont::Bold);

// A run of contact fingers, `kPitch` apart.
struct FingerRun
{
    qreal firstX;
    int count;
};

// Board body with the contact tab below it; a notch splits the tab when
// notchLeft < notchRight.
struct BoardShape
{
    QRectF body;
    qreal tabLeft;
    qreal tabRight;
    qreal tabBottom;
    qreal notchLeft;
    qreal notchRight;
    qreal notchTop;
    qreal fingerTop;
    qreal fingerBottom;
    std::vector<FingerRun> fingers;
};

QPainterPath boardOutline(const BoardShape &shape);
void drawGoldFingers(QPainter &p, const BoardShape &shape, std::mt19937 &rng);

// Everything that makes one board's picture. The drawing functions paint in
// picture pixels; `copper` is clipped to the board and paints traces, pads,
// silkscreen and fingers over the solder mask.
struct Photo
{
    QSize size;
    BoardShape shape;
    QSize mottle; // cells of uneven solder mask thickness
    unsigned maskSeed;
    unsigned grainSeed;
    std::function<void(QPainter &, const BoardShape &)> copper;
    std::function<void(QPainter &)> lowParts;  // short shadows
    std::function<void(QPainter &)> tallParts; // long shadows
};

// The finished picture at `scale` times the board's picture size: 1 for the
// picture itself, 2 for its copy for high-density screens.
QImage renderPhoto(const Photo &photo, int scale = 1);

} // namespace makeboard
