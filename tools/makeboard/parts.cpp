/*
 * Paints the copper, silkscreen and component pictures that a board's paint callbacks put
 * together, each function drawing one part onto the caller's QPainter in picture pixels. Parts are
 * built from a few shared pieces: drawPad for tinned pads, drawLeg for bright metal legs,
 * drawMoldedBody for every plastic or ceramic body, and drawText for all markings. Pen and brush
 * are left as the last step set them, so a caller must set its own before drawing anything else;
 * only rotations are undone, with save and restore. Pins come from dipPinX and kPitch, so pads,
 * outlines, legs and switches given the same left and centre line up.
 */
#include "parts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace makeboard {

// ---------------------------------------------------------------------------
// Copper

void drawTrace(QPainter &p, const QPolygonF &path, qreal width)
{
    p.setBrush(Qt::NoBrush);
    // Round caps and joins keep the ends and the corners of a bent path smooth, as etched copper
    // looks.
    p.setPen(QPen(colour::trace, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(path);
    // Light catches the upper edge of the copper under the mask.
    p.setPen(QPen(
        QColor(colour::traceEdge.red(), colour::traceEdge.green(), colour::traceEdge.blue(), 90),
        width * 0.35, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The highlight is 35% of the trace width, shifted left by 0.2 and up by 0.25 of the width. At
    // the default width 1.5 that is a 0.525 px line moved 0.3 px left and 0.375 px up; its upper
    // edge then reaches 0.64 px above the path, inside the trace's 0.75 px half width.
    p.drawPolyline(path.translated(-width * 0.2, -width * 0.25));
}

void drawVia(QPainter &p, const QPointF &at, qreal radius)
{
    // The gradient centre sits 0.6 px up and left and reaches 1.4 times the radius, so the ring is
    // brightest toward the upper left, where drawSheen places the lamp.
    QRadialGradient ring(at - QPointF(0.6, 0.6), radius * 1.4);
    ring.setStops({{0.0, shade(colour::gold, 25)}, {1.0, shade(colour::gold, -25)}});
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(at, radius, radius);
    // The dark disc at 0.42 of the radius is the drilled hole; at the default radius 2.1 it has a
    // radius of about 0.88 px, leaving a gold ring about 1.2 px wide.
    p.setBrush(QColor(18, 32, 22));
    p.drawEllipse(at, radius * 0.42, radius * 0.42);
}

void drawPad(QPainter &p, const QPointF &at, qreal radius)
{
    // Offset highlight as on a via, but reaching 1.6 times the radius, so the tin looks flatter
    // than the gold.
    QRadialGradient metal(at - QPointF(0.8, 0.8), radius * 1.6);
    metal.setStops({{0.0, QColor(214, 214, 206)}, {1.0, QColor(120, 124, 116)}});
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawEllipse(at, radius, radius);
}

void drawDipPads(QPainter &p, qreal left, qreal centreY, int pins, qreal rowSpan)
{
    // pins / 2 is integer division, so each row gets half the pins and an odd count drops one: 15
    // pins give 7 pads per row. Pad i of both rows shares the x of dipPinX, so the rows line up
    // with drawChip's legs.
    for (int i = 0; i < pins / 2; ++i) {
        drawPad(p, {dipPinX(left, i), centreY - rowSpan / 2});
        drawPad(p, {dipPinX(left, i), centreY + rowSpan / 2});
    }
}

// ---------------------------------------------------------------------------
// Silkscreen

void silkRect(QPainter &p, const QRectF &r)
{
    // No brush, so silkscreen rectangles stay outlines and the parts drawn over them show through.
    p.setPen(QPen(colour::silk, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void silkDipOutline(QPainter &p, qreal left, qreal centreY, int pins, qreal rowSpan)
{
    // length covers whole pin pairs, because pins / 2 is taken before multiplying by kPitch.
    const qreal length = pins / 2 * kPitch;
    // The outline reaches 4.5 px past each pin row; with the default rowSpan 24, half is 16.5, so
    // the rectangle is 33 px tall and 3 px longer than the body at each end.
    const qreal half = rowSpan / 2 + 4.5;
    silkRect(p, QRectF(left - 3, centreY - half, length + 6, 2 * half));
    // The pin-one notch is the right half of a 7 px circle centred 2.5 px left of `left`, swept
    // clockwise from the top, so it bulges into the outline. It uses the silk pen silkRect has
    // just set.
    p.drawArc(QRectF(left - 6, centreY - 3.5, 7, 7), 90 * 16, -180 * 16);
}

void drawLegend(QPainter &p, const QPointF &at, qreal scale, const QString &model,
                const QString &description, const QString &assembly, const QString &copyright)
{
    const QColor &ink = colour::silk;
    const qreal s = scale;
    // Every offset and size is multiplied by `scale`; at scale 1 the rule lies 12 px below the
    // name's centre and spans 136 px, and the small print ends 56 px down.
    drawText(p, at, QStringLiteral("BRENMAR"), 14 * s, ink, 0, 0.95);
    p.setPen(QPen(ink, 1.4 * s));
    p.drawLine(QPointF(at.x() - 68 * s, at.y() + 12 * s),
               QPointF(at.x() + 68 * s, at.y() + 12 * s));
    drawText(p, {at.x(), at.y() + 25 * s}, model, 11 * s, ink, 0, 0.95);
    drawText(p, {at.x(), at.y() + 39 * s}, description, 4.2 * s, ink);
    drawText(p, {at.x(), at.y() + 48 * s}, assembly, 3.6 * s, ink);
    drawText(p, {at.x(), at.y() + 56 * s}, copyright, 3.2 * s, ink, 0, 0.8, QFont::Normal);
}

// ---------------------------------------------------------------------------
// Packages

void drawLeg(QPainter &p, const QRectF &r)
{
    // Tall legs are shaded across their width and wide legs across their height, so the bright 0.4
    // stop runs along the leg's length like a rounded wire.
    const bool tall = r.height() > r.width();
    QLinearGradient g(r.topLeft(), tall ? r.topRight() : r.bottomLeft());
    g.setStops(
        {{0.0, QColor(120, 122, 118)}, {0.4, QColor(236, 236, 230)}, {1.0, QColor(130, 132, 128)}});
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(r);
}

namespace {

// Leg of a DIP package: the shoulder leaving the body and the bend down into
// the board. `down` tells on which side of the body it sits.
void drawDipLeg(QPainter &p, qreal x, qreal bodyEdge, bool down)
{
    const qreal reach = 4.0;
    // The leg reaches 4 px out from the body edge: down from it when `down` is set, otherwise up
    // to it, so it never overlaps the body.
    const QRectF r(x - 1.7, down ? bodyEdge : bodyEdge - reach, 3.4, reach);
    drawLeg(p, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 62, 60, 150));
    // The dark 1 px strip lies on the end away from the body, where the leg bends into the board.
    p.drawRect(down ? QRectF(r.left(), r.bottom() - 1.0, r.width(), 1.0)
                    : QRectF(r.left(), r.top(), r.width(), 1.0));
}

// Both rows of legs of a DIP body reaching `half` above and below `centreY`.
void drawDipLegs(QPainter &p, qreal left, qreal centreY, int perRow, qreal half)
{
    for (int i = 0; i < perRow; ++i) {
        const qreal x = dipPinX(left, i);
        // Upper legs end at centreY − half and lower legs start at centreY + half, so `half` must
        // be half the body height for the legs to meet the body.
        drawDipLeg(p, x, centreY - half, false);
        drawDipLeg(p, x, centreY + half, true);
    }
}

// Where drawHeader() puts the plastic base of a header in `field`.
QRectF headerBase(const QRectF &field, int columns, int rows)
{
    // Each column and row takes kJumperPitch, and the base is centred on the field, not fitted to
    // it. drawJumperCap calls this with the same field to find the same pins.
    const QSizeF size(columns * kJumperPitch, rows * kJumperPitch);
    return QRectF(field.center().x() - size.width() / 2, field.center().y() - size.height() / 2,
                  size.width(), size.height());
}

// Two lines of marking centred on a package: type above, date code below.
void drawMarking(QPainter &p, const QPointF &centre, const QString &type, const QString &code,
                 const QColor &ink, qreal typeHeight, qreal gap)
{
    // The type sits gap × 0.35 above the centre and the code gap × 0.65 below it, so the two lines
    // are exactly `gap` apart. With gap 11, that is 3.85 px above and 7.15 px below. The code is
    // 70% of the type height and darker.
    drawText(p, centre + QPointF(0, -gap * 0.35), type, typeHeight, ink, 0, 0.8, QFont::Normal);
    drawText(p, centre + QPointF(0, gap * 0.65), code, typeHeight * 0.7, shade(ink, -20), 0, 0.8,
             QFont::Normal);
}

// A round head lit from the upper left, with a screwdriver slot (or a cross)
// turned by `angle` degrees.
void drawSlottedHead(QPainter &p, const QPointF &at, qreal r, qreal angle, const QColor &face,
                     bool cross)
{
    // The gradient centre is offset up and left by 0.4r and 0.45r and spans 1.6r, so the head
    // reads as domed and lit from the upper left.
    QRadialGradient lit(at - QPointF(r * 0.4, r * 0.45), r * 1.6);
    lit.setStops({{0.0, shade(face, 35)}, {0.6, face}, {1.0, shade(face, -55)}});
    p.setPen(QPen(shade(face, -85), 0.5));
    p.setBrush(lit);
    p.drawEllipse(at, r, r);
    // The slot is drawn about the origin after translate and rotate; save and restore keep that
    // transform from reaching later parts.
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    // shade −200 gives darker(300), a third of the face's value, nearly black.
    p.setBrush(shade(face, -200));
    // The slot is 1.6r long and 0.32r wide; the cross bar is the same width but only 1.0r long.
    p.drawRoundedRect(QRectF(-r * 0.8, -r * 0.16, r * 1.6, r * 0.32), 0.4, 0.4);
    if (cross)
        p.drawRoundedRect(QRectF(-r * 0.16, -r * 0.5, r * 0.32, r * 1.0), 0.4, 0.4);
    p.restore();
}

QPainterPath rectPath(const QRectF &r)
{
    // A path of the rectangle, so it can take part in QPainterPath united and subtracted.
    QPainterPath path;
    path.addRect(r);
    return path;
}

} // namespace

void drawMoldedBody(QPainter &p, const QRectF &body, const QColor &base, qreal radius)
{
    // The diagonal gradient runs from 45% lighter at the top left to 20% darker at the bottom
    // right. The outline is drawn 80% lighter than the base.
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setStops({{0.0, shade(base, 45)}, {0.5, base}, {1.0, shade(base, -20)}});
    p.setPen(QPen(shade(base, 80), 0.6));
    p.setBrush(g);
    p.drawRoundedRect(body, radius, radius);
    // Slightly smaller top face of the moulding.
    p.setPen(QPen(QColor(255, 255, 255, 16), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(1.2, 1.2, -1.2, -1.2), radius, radius);
}

void drawChip(QPainter &p, qreal left, qreal centreY, int pins, const QString &type,
              const QString &code)
{
    const qreal length = pins / 2 * kPitch;
    // half 10 matches the 20 px body below, so the legs start exactly at its long edges.
    drawDipLegs(p, left, centreY, pins / 2, 10);
    const QRectF body(left, centreY - 10, length, 20);
    drawMoldedBody(p, body, colour::plastic, 1.0);

    // Pin-one notch and dimple.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 8, 9));
    // The chord is the right half of a 6 px circle centred on the left end, so the notch shows as
    // a dark half-disc inside the body.
    p.drawChord(QRectF(left - 3, centreY - 3, 6, 6), 90 * 16, -180 * 16);
    p.setBrush(QColor(16, 16, 17));
    // The dimple sits in the lower left, next to pin 1.
    p.drawEllipse(QPointF(left + 4.5, centreY + 5.5), 1.6, 1.6);

    // Type and code are centred 2 px right of the body's middle, at 2.4 px above and 4.6 px below
    // the centre line.
    drawText(p, {left + length / 2 + 2, centreY - 2.4}, type, 4.6, colour::chipInk, 0, 0.8,
             QFont::Normal);
    drawText(p, {left + length / 2 + 2, centreY + 4.6}, code, 3.2, shade(colour::chipInk, -20), 0,
             0.8, QFont::Normal);
}

void drawCeramicChip(QPainter &p, qreal left, qreal centreY, int pins, const QString &type,
                     const QString &code)
{
    const qreal length = pins / 2 * kPitch;
    // A 600 mil body is twice as tall as the plastic chip: the legs leave 20 px above and below
    // the centre line.
    drawDipLegs(p, left, centreY, pins / 2, 20);
    const QRectF body(left, centreY - 20, length, 40);
    drawMoldedBody(p, body, QColor(196, 190, 172), 1.2);

    // Gold-plated lid over the die cavity, and the seal ring around it.
    const QRectF lid(left + length * 0.2, centreY - 14, length * 0.6, 28);
    p.setPen(QPen(QColor(150, 142, 120), 0.8));
    p.setBrush(Qt::NoBrush);
    // The seal ring is drawn 1.6 px outside the lid first, so the lid then covers its inner half.
    p.drawRoundedRect(lid.adjusted(-1.6, -1.6, 1.6, 1.6), 2.4, 2.4);
    QLinearGradient metal(lid.topLeft(), lid.bottomRight());
    metal.setStops(
        {{0.0, QColor(250, 222, 140)}, {0.45, colour::gold}, {1.0, QColor(150, 112, 44)}});
    p.setPen(QPen(QColor(120, 90, 36), 0.5));
    p.setBrush(metal);
    p.drawRoundedRect(lid, 1.6, 1.6);
    // The lid spans the middle 60% of the body's length, from 0.2 to 0.8, and is 28 px tall; the
    // marking is centred on it with an 11 px line gap.
    drawMarking(p, lid.center(), type, code, QColor(58, 42, 18), 5.6, 11);

    // Pin-one index printed on the ceramic.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 56, 50));
    p.drawEllipse(QPointF(left + 5, centreY + 14), 1.8, 1.8);
}

void drawSticker(QPainter &p, const QRectF &r, const QString &top, const QString &bottom)
{
    QLinearGradient paper(r.topLeft(), r.bottomRight());
    paper.setStops({{0.0, QColor(250, 250, 244)}, {1.0, QColor(222, 222, 212)}});
    p.setPen(QPen(QColor(200, 200, 190), 0.4));
    p.setBrush(paper);
    p.drawRoundedRect(r, 0.8, 0.8);
    // Both lines centre on the label, 2.4 px above and 2.8 px below its middle, in near-black ink.
    drawText(p, r.center() + QPointF(0, -2.4), top, 3.2, QColor(30, 30, 40), 0, 0.8);
    drawText(p, r.center() + QPointF(0, 2.8), bottom, 2.8, QColor(30, 30, 40), 0, 0.8,
             QFont::Normal);
}

void drawResistorPack(QPainter &p, const QPointF &firstPin, int pins, const QString &marking)
{
    // The body runs from 4.5 px above the first pin to 4.5 px below the last, so its height is
    // (pins − 1) × kPitch + 9, and it is 6.8 px wide centred on the pins.
    const QRectF body(firstPin.x() - 3.4, firstPin.y() - 4.5, 6.8, (pins - 1) * kPitch + 9);
    drawMoldedBody(p, body, QColor(40, 40, 44), 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 220));
    p.drawEllipse(firstPin, 1.1, 1.1); // common pin
    // A −90° rotation makes the marking read from bottom to top along the upright body, 3 px below
    // its centre.
    drawText(p, body.center() + QPointF(0, 3), marking, 3.0, colour::chipInk, -90, 0.8,
             QFont::Normal);
}

// ---------------------------------------------------------------------------
// Passives

void drawCeramicCap(QPainter &p, const QPointF &at, const QColor &body, bool vertical)
{
    // The pads sit 2.6 px either side of `at` along the chosen axis, and the 10 × 5.6 px body lies
    // along that same axis over them.
    const QPointF d = vertical ? QPointF(0, 2.6) : QPointF(2.6, 0);
    drawPad(p, at - d, 1.9);
    drawPad(p, at + d, 1.9);
    const QRectF blob = vertical ? QRectF(at.x() - 2.8, at.y() - 5, 5.6, 10)
                                 : QRectF(at.x() - 5, at.y() - 2.8, 10, 5.6);
    QRadialGradient g(blob.center() - QPointF(1.2, 1.2), 6);
    g.setStops({{0.0, shade(body, 50)}, {0.6, body}, {1.0, shade(body, -35)}});
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(blob);
}

void drawFilmCap(QPainter &p, const QRectF &body, const QColor &colour, const QString &value)
{
    drawMoldedBody(p, body, colour, 1.4);
    // An upright body gets a marking rotated −90°. Its cap height is 26% of the shorter side, so a
    // 10 × 24 body gets 2.6 px text.
    const bool upright = body.height() > body.width();
    drawText(p, body.center(), value, std::min(body.width(), body.height()) * 0.26,
             QColor(250, 236, 210), upright ? -90 : 0, 0.8, QFont::Normal);
}

void drawElectrolytic(QPainter &p, const QPointF &at, qreal radius, const QColor &sleeve)
{
    // Sleeve seen from above, with the light negative stripe.
    QRadialGradient wrap(at - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    wrap.setStops({{0.0, shade(sleeve, 60)}, {1.0, shade(sleeve, -30)}});
    p.setPen(Qt::NoPen);
    p.setBrush(wrap);
    p.drawEllipse(at, radius, radius);
    p.setBrush(QColor(190, 192, 196));
    // The pie starts 20° below three o'clock and sweeps 70° clockwise to six o'clock, a
    // lower-right wedge. The can drawn next covers its centre, so only a stripe on the rim between
    // 0.78 and 1.0 of the radius stays visible.
    p.drawPie(QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius), -20 * 16, -70 * 16);

    // Aluminium can top with its pressure vent.
    const qreal top = radius * 0.78;
    QRadialGradient can(at - QPointF(top * 0.35, top * 0.4), top * 1.4);
    can.setStops(
        {{0.0, QColor(246, 246, 244)}, {0.5, QColor(190, 192, 194)}, {1.0, QColor(128, 130, 134)}});
    p.setBrush(can);
    p.setPen(QPen(QColor(100, 102, 106), 0.5));
    p.drawEllipse(at, top, top);
    p.setPen(QPen(QColor(110, 112, 116), 0.7));
    // The vent is three lines of 0.55 of the can's radius, 120° apart: one straight up and two at
    // 30° below the horizontal (cos 30° ≈ 0.87, sin 30° = 0.5).
    const qreal v = top * 0.55;
    p.drawLine(at, at + QPointF(0, -v));
    p.drawLine(at, at + QPointF(v * 0.87, v * 0.5));
    p.drawLine(at, at + QPointF(-v * 0.87, v * 0.5));
}

void drawAxialResistor(QPainter &p, const QPointF &at, const std::array<QColor, 4> &bands)
{
    drawPad(p, at - QPointF(12, 0), 2.2);
    drawPad(p, at + QPointF(12, 0), 2.2);
    p.setPen(QPen(QColor(186, 188, 184), 1.0));
    // The lead is drawn before the body, so only its ends between body and pads show.
    p.drawLine(at - QPointF(12, 0), at + QPointF(12, 0));
    const QRectF body(at.x() - 8, at.y() - 2.8, 16, 5.6);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setStops(
        {{0.0, QColor(236, 214, 170)}, {0.45, QColor(214, 186, 136)}, {1.0, QColor(150, 124, 84)}});
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(body, 2.6, 2.6);
    // Band centres are offsets from `at` along the 16 px body; the last one is 4.8 px from the
    // third instead of 2.4, setting the tolerance band apart. pos has one entry for each of the
    // four colours.
    const std::array<qreal, 4> pos = {-5.0, -2.6, -0.2, 4.6};
    for (size_t i = 0; i < bands.size(); ++i) {
        QLinearGradient b(body.topLeft(), body.bottomLeft());
        b.setStops({{0.0, shade(bands[i], 40)}, {1.0, shade(bands[i], -40)}});
        p.setBrush(b);
        // Each band is 1.4 px wide and inset 0.3 px top and bottom, so it stays within the rounded
        // body.
        p.drawRect(QRectF(at.x() + pos[i] - 0.7, body.top() + 0.3, 1.4, body.height() - 0.6));
    }
}

void drawTrimmer(QPainter &p, const QPointF &centre, qreal size, qreal angle)
{
    const QRectF body(centre.x() - size / 2, centre.y() - size / 2, size, size);
    // The corner radius is 12% of the size, so the body keeps its proportions at any size.
    drawMoldedBody(p, body, QColor(34, 74, 168), size * 0.12);
    // Moulded stops in two corners.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(22, 48, 118));
    const qreal stop = size * 0.14;
    // The stops are inset 1.3 × stop from the top right and bottom left corners, with a radius of
    // 0.6 × stop.
    p.drawEllipse(body.topRight() + QPointF(-stop * 1.3, stop * 1.3), stop * 0.6, stop * 0.6);
    p.drawEllipse(body.bottomLeft() + QPointF(stop * 1.3, -stop * 1.3), stop * 0.6, stop * 0.6);

    // Cream rotor with its screwdriver slot.
    drawSlottedHead(p, centre, size * 0.34, angle, QColor(222, 214, 188), true);
}

// ---------------------------------------------------------------------------
// Electromechanical

void drawLed(QPainter &p, const QPointF &at)
{
    // The leads sit 4 px above and below the lens centre.
    drawPad(p, at - QPointF(0, 4), 1.9);
    drawPad(p, at + QPointF(0, 4), 1.9);
    // Round lens with the flat on the cathode side.
    QPainterPath lens;
    lens.addEllipse(at, 5.4, 5.4);
    // The cut starts 4.4 px right of the centre, trimming the last 1 px of the 5.4 px circle into
    // the flat.
    lens = lens.subtracted(rectPath(QRectF(at.x() + 4.4, at.y() - 6, 2, 12)));
    QRadialGradient g(at - QPointF(1.5, 1.8), 7);
    g.setStops(
        {{0.0, QColor(255, 170, 160)}, {0.3, QColor(210, 30, 26)}, {1.0, QColor(110, 8, 8)}});
    p.setPen(QPen(QColor(150, 20, 20), 0.6));
    p.setBrush(g);
    p.drawPath(lens);
}

void drawOscillator(QPainter &p, const QRectF &r, const QString &series, const QString &frequency,
                    const QString &date)
{
    QLinearGradient metal(r.topLeft(), r.bottomRight());
    metal.setStops(
        {{0.0, QColor(238, 238, 236)}, {0.5, QColor(190, 192, 192)}, {1.0, QColor(150, 152, 154)}});
    p.setPen(QPen(QColor(120, 122, 124), 0.6));
    p.setBrush(metal);
    QPainterPath can;
    can.addRoundedRect(r, 3.5, 3.5);
    // Joining a 4 px square to the rounded can leaves the bottom-left corner sharp, marking pin
    // one.
    p.drawPath(can.united(rectPath(QRectF(r.left(), r.bottom() - 4, 4, 4)))); // pin-one corner
    // Brushed finish.
    p.setPen(QPen(QColor(255, 255, 255, 28), 0.4));
    // Lines every 1.3 px, 2 px inside each edge, at alpha 28 give the brushed look without hiding
    // the can's gradient.
    for (qreal y = r.top() + 2; y < r.bottom() - 2; y += 1.3)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    p.setPen(QPen(QColor(255, 255, 255, 70), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 2.5, 2.5);
    const QColor ink(40, 40, 46);
    drawText(p, r.center() + QPointF(0, -6), series, 3.6, ink);
    drawText(p, r.center() + QPointF(0, 1), frequency, 4.2, ink);
    drawText(p, r.center() + QPointF(0, 8), date, 3.2, ink, 0, 0.8, QFont::Normal);
}

void drawDipSwitch(QPainter &p, const QPointF &centre, const std::vector<bool> &on,
                   const QColor &body, const QColor &slotColour)
{
    const int count = static_cast<int>(on.size());
    // The body starts count × 4 px left of the centre and is count × kPitch long. An empty vector
    // gives count 0: a zero-width body, no slots, but still the ON label.
    const qreal left = centre.x() - count * 4.0;
    drawDipLegs(p, left, centre.y(), count, 10);
    drawMoldedBody(p, QRectF(left, centre.y() - 10, count * kPitch, 20), body, 1.2);
    const QColor ink(235, 235, 235);
    for (int i = 0; i < count; ++i) {
        const qreal x = dipPinX(left, i);
        const QRectF slot(x - 2.2, centre.y() - 6.5, 4.4, 11);
        p.setPen(Qt::NoPen);
        p.setBrush(slotColour);
        p.drawRect(slot);
        // An on lever sits 0.5 px below the slot's top; an off lever sits 0.5 px above its bottom
        // (11 − 5 = 6, leaving the 4.5 px lever 0.5 px clear).
        const qreal y = on[static_cast<size_t>(i)] ? slot.top() + 0.5 : slot.bottom() - 5.0;
        // The gradient is set on absolute y, so each lever is shaded over its own 4.5 px height
        // wherever it sits.
        QLinearGradient lever(0, y, 0, y + 4.5);
        lever.setStops({{0.0, QColor(250, 250, 246)}, {1.0, QColor(190, 190, 184)}});
        p.setBrush(lever);
        p.drawRect(QRectF(x - 1.9, y, 3.8, 4.5));
        // Switch numbers count from 1, under each slot.
        drawText(p, {x, centre.y() + 7.9}, QString::number(i + 1), 1.9, ink, 0, 0.9, QFont::Normal);
    }
    // ON is printed near the left end, above the slots, on the side where on levers sit.
    drawText(p, {left + 5, centre.y() - 8}, QStringLiteral("ON"), 1.9, ink, 0, 0.9, QFont::Normal);
}

void drawHeader(QPainter &p, const QRectF &field, int columns, int rows)
{
    const QRectF base = headerBase(field, columns, rows);
    // The body is inset 0.3 px so the outlines of neighbouring housings don't touch the field's
    // exact edge.
    drawMoldedBody(p, base.adjusted(0.3, 0.3, -0.3, -0.3), QColor(30, 30, 32), 0.8);
    // Grooves between the individual pin housings.
    p.setPen(QPen(QColor(6, 6, 7), 0.6));
    // Grooves are drawn only on inner boundaries, c and r from 1, so a 3 × 1 header gets two
    // vertical grooves and no horizontal one.
    for (int c = 1; c < columns; ++c)
        p.drawLine(QPointF(base.left() + c * kJumperPitch, base.top() + 0.8),
                   QPointF(base.left() + c * kJumperPitch, base.bottom() - 0.8));
    for (int r = 1; r < rows; ++r)
        p.drawLine(QPointF(base.left() + 0.8, base.top() + r * kJumperPitch),
                   QPointF(base.right() - 0.8, base.top() + r * kJumperPitch));
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Pins sit at the centre of each kJumperPitch cell.
            const QPointF pin(base.left() + (c + 0.5) * kJumperPitch,
                              base.top() + (r + 0.5) * kJumperPitch);
            const QRectF square(pin.x() - 1.8, pin.y() - 1.8, 3.6, 3.6);
            QLinearGradient g(square.topLeft(), square.bottomRight());
            g.setStops(
                {{0.0, QColor(255, 236, 170)}, {0.5, colour::gold}, {1.0, QColor(120, 88, 30)}});
            p.setPen(QPen(QColor(90, 66, 20), 0.3));
            p.setBrush(g);
            p.drawRect(square);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 240, 196, 200));
            // The highlight square spans from 0.7 px up and left to 0.5 px down and right of the
            // pin centre, leaning toward the light.
            p.drawRect(QRectF(pin.x() - 0.7, pin.y() - 0.7, 1.2, 1.2));
        }
    }
}

void drawJumperCap(QPainter &p, const QRectF &field, int columns, int column)
{
    // The base is computed with one row, so the cap lines up only with a header drawn with rows 1,
    // the same field and the same columns. `column` counts from 0.
    const QRectF base = headerBase(field, columns, 1);
    const qreal left = base.left() + column * kJumperPitch;
    // The shunt covers two pitches plus 0.6 px at each end, and overhangs the base by 1.2 px above
    // and below.
    const QRectF shunt(left - 0.6, base.top() - 1.2, 2 * kJumperPitch + 1.2, base.height() + 2.4);
    drawMoldedBody(p, shunt, QColor(56, 56, 62), 1.4);
    // Open top: the pin tips show through the two contact holes.
    for (int i = 0; i < 2; ++i) {
        const QPointF pin(left + (i + 0.5) * kJumperPitch, base.center().y());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(8, 8, 9));
        p.drawRect(QRectF(pin.x() - 2.0, pin.y() - 2.0, 4.0, 4.0));
        QRadialGradient tip(pin - QPointF(0.4, 0.4), 1.4);
        tip.setStops({{0.0, QColor(255, 236, 170)}, {1.0, QColor(140, 104, 36)}});
        p.setBrush(tip);
        p.drawRect(QRectF(pin.x() - 0.9, pin.y() - 0.9, 1.8, 1.8));
    }
}

void drawTerminalBlock(QPainter &p, const QPointF &firstCentre, int count, qreal pitch)
{
    const qreal depth = 26.0;
    // The body is 26 px deep, centred on the first centre's x, and runs from half a pitch above
    // the first position to half a pitch below the last.
    const QRectF body(firstCentre.x() - depth / 2, firstCentre.y() - pitch / 2, depth,
                      count * pitch);
    const QColor plastic(44, 116, 74);
    drawMoldedBody(p, body, plastic, 1.2);
    for (int i = 0; i < count; ++i) {
        const QPointF c = firstCentre + QPointF(0, i * pitch);
        // Ridge between neighbouring positions.
        if (i > 0) {
            const qreal y = c.y() - pitch / 2;
            p.setPen(QPen(shade(plastic, -60), 0.9));
            p.drawLine(QPointF(body.left() + 0.8, y), QPointF(body.right() - 0.8, y));
            p.setPen(QPen(shade(plastic, 40), 0.5));
            p.drawLine(QPointF(body.left() + 0.8, y + 0.8), QPointF(body.right() - 0.8, y + 0.8));
        }
        // Wire entry on the right face, the clamp's edge showing inside.
        const QRectF entry(body.right() - 5.5, c.y() - pitch * 0.3, 5.5, pitch * 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(10, 14, 12));
        p.drawRect(entry);
        drawLeg(p, QRectF(entry.left() + 1.0, entry.top() + 1.0, 1.6, entry.height() - 2.0));
        // Screw in its recess.
        const QPointF s(c.x() - 3, c.y());
        // The recess is 1.2 px wider than the screw head. Each screw is turned 37° further than
        // the one above, starting at 20°, so the third sits at 94°.
        const qreal r = pitch * 0.3;
        p.setBrush(shade(plastic, -120));
        p.drawEllipse(s, r + 1.2, r + 1.2);
        drawSlottedHead(p, s, r, 20.0 + 37.0 * i, QColor(180, 182, 180), false);
    }
}

void drawBarcodeLabel(QPainter &p, const QRectF &r, const QString &serial, std::mt19937 &rng)
{
    p.setPen(QPen(QColor(200, 200, 192), 0.4));
    QLinearGradient paper(r.topLeft(), r.bottomRight());
    paper.setStops({{0.0, QColor(252, 252, 248)}, {1.0, QColor(226, 226, 218)}});
    p.setBrush(paper);
    p.drawRect(r);
    // Bar and gap widths are 1, 2 or 3 units of 0.55 px, taken in turn from the caller's
    // generator. A wider label takes more values, which changes what later users of the same
    // generator receive.
    std::uniform_int_distribution<int> bar(1, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 24, 28));
    qreal x = r.left() + 4;
    bool ink = true;
    // Bars start 4 px in and stop once x passes 4 px from the right, so the last one can reach up
    // to 1.65 px into that margin.
    while (x < r.right() - 4) {
        const qreal w = bar(rng) * 0.55;
        if (ink)
            p.drawRect(QRectF(x, r.top() + 2, w, r.height() - 8));
        x += w;
        ink = !ink;
    }
    drawText(p, {r.center().x(), r.bottom() - 3}, serial, 2.6, QColor(24, 24, 28), 0, 0.8,
             QFont::Normal);
}

} // namespace makeboard
