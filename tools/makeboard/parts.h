// Copper, silkscreen and components that both boards are built from. All
// coordinates are picture pixels.
#pragma once

#include "photo.h"

#include <array>

namespace makeboard {

// Centre of pin `index` (0-based) of a horizontal DIP whose body starts at
// `left`: pins are counted left to right on both rows.
inline qreal dipPinX(qreal left, int index)
{
    return left + 4.0 + kPitch * index;
}

// Copper
void drawTrace(QPainter &p, const QPolygonF &path, qreal width = 1.5);
void drawVia(QPainter &p, const QPointF &at, qreal radius = 2.1);
void drawPad(QPainter &p, const QPointF &at, qreal radius = 2.3); // tinned through-hole pad
// `rowSpan` is the distance between the two pin rows: 300 or 600 mil.
void drawDipPads(QPainter &p, qreal left, qreal centreY, int pins, qreal rowSpan = 24);

// Silkscreen
void silkRect(QPainter &p, const QRectF &r);
void silkDipOutline(QPainter &p, qreal left, qreal centreY, int pins, qreal rowSpan = 24);
// The maker's name over a rule, centred on `at`, with the model and the
// small print below; `scale` 1 is the size on the VX-7310.
void drawLegend(QPainter &p, const QPointF &at, qreal scale, const QString &model,
                const QString &description, const QString &assembly, const QString &copyright);

// Packages
void drawLeg(QPainter &p, const QRectF &r);
void drawMoldedBody(QPainter &p, const QRectF &body, const QColor &base, qreal radius);
// A horizontal DIP package with pin 1 at the bottom left.
void drawChip(QPainter &p, qreal left, qreal centreY, int pins, const QString &type,
              const QString &code);
// A 600 mil side-brazed ceramic DIP with a gold lid.
void drawCeramicChip(QPainter &p, qreal left, qreal centreY, int pins, const QString &type,
                     const QString &code);
// Paper label on a programmed part.
void drawSticker(QPainter &p, const QRectF &r, const QString &top, const QString &bottom);
void drawResistorPack(QPainter &p, const QPointF &firstPin, int pins, const QString &marking);

// Passives
void drawCeramicCap(QPainter &p, const QPointF &at, const QColor &body, bool vertical);
void drawFilmCap(QPainter &p, const QRectF &body, const QColor &colour, const QString &value);
void drawElectrolytic(QPainter &p, const QPointF &at, qreal radius, const QColor &sleeve);
void drawAxialResistor(QPainter &p, const QPointF &at, const std::array<QColor, 4> &bands);
// A single-turn trimmer seen from above, its slot turned by `angle` degrees.
void drawTrimmer(QPainter &p, const QPointF &centre, qreal size, qreal angle);

// Electromechanical
void drawLed(QPainter &p, const QPointF &at);
void drawOscillator(QPainter &p, const QRectF &r, const QString &series, const QString &frequency,
                    const QString &date);
void drawDipSwitch(QPainter &p, const QPointF &centre, const std::vector<bool> &on,
                   const QColor &body, const QColor &slotColour);
// An unfitted pin header: black plastic base with square pins, centred in
// `field`.
void drawHeader(QPainter &p, const QRectF &field, int columns, int rows);
// A jumper shunt over pins `column` and `column + 1` of a one-row header
// drawn by drawHeader() in the same field.
void drawJumperCap(QPainter &p, const QRectF &field, int columns, int column);
// Screw terminals in a column, wire entries facing right, `count` positions
// from `firstCentre` down.
void drawTerminalBlock(QPainter &p, const QPointF &firstCentre, int count, qreal pitch);
void drawBarcodeLabel(QPainter &p, const QRectF &r, const QString &serial, std::mt19937 &rng);

} // namespace makeboard
