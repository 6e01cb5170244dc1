// The Brenmar AX-1608 analog input board: eight inputs on screw terminals,
// two multiplexers, an input amplifier with its calibration trimmers, a
// sample-and-hold and the 16-bit converter, with the bus interface along the
// contact fingers.

#include "boards.h"
#include "parts.h"

#include <QPainter>
#include <QRadialGradient>

namespace makeboard {

namespace {

// Board outline, in picture pixels.
const QRectF kBody(8, 4, 540, 356);
constexpr qreal kFingerTop = 364.0;
const FingerRun kFingers{76.0, 31}; // one 8-bit segment, no notch

// Jumper headers and calibration parts the application rings.
const QRectF kRangeRect(150, 40, 44, 20);
const QRectF kIrqcRect(210, 40, 30, 21);
const QRectF kModeLowRect(330, 44, 30, 21);   // channels 0-3
const QRectF kModeHighRect(330, 296, 30, 21); // channels 4-7, paired with 0-3
const QRectF kRefRect(250, 150, 40, 40);
const QRectF kCalRect(440, 120, 48, 48);
const QRectF kAddressRect(236, 303, 52, 30); // the base-address switch

// Parts whose positions several drawing functions share.
constexpr qreal kAdcLeft = 128.0; // 28-pin converter
constexpr qreal kAdcRow = 112.0;
constexpr qreal kBufferLeft = 40.0;   // 74LS245 on the data bus
constexpr qreal kCompareLeft = 136.0; // 74LS688, its pins over the address fingers
constexpr qreal kBusRow = 318.0;
const QPointF kSwitchCentre(262, kBusRow);
// The base-address switch: A4 to A8, set to 300h (A8 on).
const std::vector<bool> kSwitchOn = {false, false, false, false, true};
const qreal kSwitchLeft = kSwitchCentre.x() - 4.0 * kSwitchOn.size();
constexpr qreal kMuxLeft = 376.0;
constexpr std::array<qreal, 2> kMuxRows = {100, 306};
constexpr std::array<qreal, 2> kInputTops = {28, 228}; // first terminal of each block
constexpr qreal kInputPitch = 16.0;
constexpr qreal kResistorX = 470.0;
constexpr qreal kTerminalX = 530.0;
constexpr qreal kAmpLeft = 372.0;
constexpr qreal kAmpRow = 144.0;
constexpr qreal kHoldLeft = 304.0; // sample-and-hold
constexpr qreal kHoldRow = 118.0;
constexpr qreal kBufferAmpRow = 176.0; // reference buffer, beside the reference
const QPointF kRefChip(kRefRect.center().x() - 16, kRefRect.center().y());
const QRectF kConverterModule(156, 178, 74, 54);

// Through-hole chips with their markings and silkscreen designators. The
// reference has no outline or designator inside its field; its legend stands
// beside it.
struct Dip
{
    qreal left;
    qreal row;
    int pins;
    const char *type;
    const char *code;
    const char *designator;
    QPointF label;
    qreal angle = 0;
    bool ceramic = false; // 600 mil side-brazed
};
const std::array<Dip, 13> kDips = {{
    {kAdcLeft, kAdcRow, 28, "ADC1608", "BM  9432", "U1", {kAdcLeft - 10, kAdcRow - 32}, 0, true},
    {kMuxLeft, kMuxRows[0], 16, "CD4052BE", "9424", "U2", {kMuxLeft + 74, kMuxRows[0]}, -90},
    {kMuxLeft, kMuxRows[1], 16, "CD4052BE", "9424", "U3", {kMuxLeft + 74, kMuxRows[1] + 8}, -90},
    {kRefChip.x(), kRefChip.y(), 8, "REF10", "9434", nullptr, {}},
    {kHoldLeft, kBufferAmpRow, 8, "TL072", "9430", "U5", {kHoldLeft + 16, kBufferAmpRow + 21}},
    {kAmpLeft, kAmpRow, 8, "LF412", "9433", "U6", {kAmpLeft + 16, kAmpRow + 21}},
    {kHoldLeft, kHoldRow, 8, "LF398", "9428", "U7", {kHoldLeft + 16, kHoldRow - 21}},
    {24, 78, 16, "74LS138", "9426", "U9", {32, 56}},
    {24, 130, 20, "PALCE16V8", "H-25  9431", "U10", {32, 108}},
    {254, 26, 14, "74LS74", "9425", "U11", {318, 12}},
    {24, 262, 24, "82C54", "9429", "U12", {32, 240}},
    {kBufferLeft, kBusRow, 20, "74LS245", "9430A", "U13", {kBufferLeft - 8, kBusRow - 21}},
    {kCompareLeft, kBusRow, 20, "74LS688", "9427", "U14", {kCompareLeft + 60, kBusRow + 21}},
}};

qreal rowSpan(const Dip &dip)
{
    return dip.ceramic ? 48 : 24;
}

// Silkscreen legends that go with no particular part.
struct Label
{
    QPointF at;
    const char *text; // UTF-8
    qreal size;
    qreal angle = 0;
};
const std::array<Label, 18> kLabels = {{
    {{510, 352}, "BF-2  94V-0", 3.2},
    // Jumpers. Labels stay outside the fields.
    {{kRangeRect.center().x(), 34.6}, "RANGE", 4.6},
    {{160, 65}, "±5V", 4.0},
    {{186, 65}, "±10V", 4.0},
    {{kIrqcRect.center().x(), 34.6}, "IRQC", 4.6},
    {{kModeLowRect.center().x(), 38.6}, "SE/DIFF 0-3", 4.0},
    {{kModeHighRect.center().x(), 290.6}, "SE/DIFF 4-7", 4.0},
    {{kCalRect.center().x(), 113}, "CAL", 4.6},
    {{kRefRect.left() - 11, kRefRect.center().y()}, "U4 VREF", 3.6, -90},
    // Designators of the parts that are not chips.
    {{kTerminalX, 12}, "TB1", 4.0},
    {{kTerminalX, 308}, "TB2", 4.0},
    {{kAddressRect.right() - 4, kAddressRect.top() - 6}, "SW1", 4.4},
    {{kAddressRect.left() + 16, kAddressRect.top() - 6}, "BASE", 3.4},
    {{kConverterModule.left() + 8, kConverterModule.bottom() + 9}, "PS1", 4.4},
    {{28, 28}, "X1", 4.4, -90},
    {{104, 12}, "R1", 3.8},
    {{104, 47}, "R2", 3.8},
    {{348, 128}, "C9", 3.4},
}};

struct Trimmer
{
    QPointF at;
    qreal angle;
    const char *label;
};
const std::array<Trimmer, 3> kTrimmers = {
    {{{451.5, 132.5}, 30, "ZERO"}, {{451.5, 154.5}, -15, "GAIN"}, {{475.5, 143.5}, 60, "REF"}}};
constexpr qreal kTrimmerSize = 18.0;

// Decoupling capacitors, with where their designators sit.
struct CeramicCap
{
    QPointF at;
    int number;
    bool vertical;
    QPointF label;
};
const std::array<CeramicCap, 8> kCeramics = {{{{120, 60}, 1, true, {126.5, 60}},
                                              {{112, 134}, 2, true, {118.5, 134}},
                                              {{112, 240}, 3, false, {112, 233}},
                                              {{296, 58}, 4, false, {296, 65}},
                                              {{244, 26}, 5, true, {244, 14}},
                                              {{290, 90}, 6, false, {290, 97}},
                                              {{452, 290}, 7, false, {452, 297}},
                                              {{218, 346}, 8, true, {224.5, 346}}}};

struct Electrolytic
{
    QPointF at;
    qreal radius;
    int number;
};
const std::array<Electrolytic, 3> kElectrolytics = {
    {{{270, 236}, 11, 20}, {{300, 236}, 11, 21}, {{174, 262}, 9, 22}}};

qreal terminalY(int block, int position)
{
    return kInputTops[static_cast<size_t>(block)] + position * kInputPitch;
}

// ---------------------------------------------------------------------------
// Copper

// Contact fingers straight up into the bus chips: data through the 74LS245,
// address into the 74LS688, the rest to vias.
void drawBusTraces(QPainter &p, std::mt19937 &rng)
{
    const qreal pads = kBusRow + 12;
    for (int i = 0; i < kFingers.count; ++i) {
        const qreal x = kFingers.firstX + kPitch * i;
        if (i < 8) {
            const qreal pin = dipPinX(kBufferLeft, i + 2);
            drawTrace(
                p, QPolygonF({{x, kFingerTop + 2}, {x, 350}, {pin, 350 - (x - pin)}, {pin, pads}}));
        } else if (i < 17) {
            drawTrace(p, QPolygonF({{x, kFingerTop + 2}, {x, pads}}));
        } else if (std::uniform_int_distribution<int>(0, 9)(rng) >= 3) {
            const qreal end = 350.0 - (i % 2) * 6.0;
            drawTrace(p, QPolygonF({{x, kFingerTop + 2}, {x, end}}));
            drawVia(p, {x, end});
        }
    }
    // Comparator against the base-address switch.
    for (int i = 0; i < 5; ++i) {
        const qreal from = dipPinX(kCompareLeft, 9 - i);
        const qreal to = dipPinX(kSwitchLeft, i);
        const qreal y = 299.0 - i * 4.0;
        drawTrace(
            p,
            chamfered(
                QPolygonF({{from, kBusRow - 12}, {from, y}, {to, y}, {to, kSwitchCentre.y() - 12}}),
                2.5));
    }
    // Buffered data up into the bottom row of the converter; the lines on the
    // right turn first so that none cross.
    for (int k = 0; k < 8; ++k) {
        const qreal pin = dipPinX(kBufferLeft, 1 + k);
        const qreal low = 281.0 + k * 3.0;
        const qreal lane = 124.0 + k * 4.0;
        const qreal high = 150.0 + k * 3.0;
        const qreal adcPin = dipPinX(kAdcLeft, k);
        drawTrace(p, chamfered(QPolygonF({{pin, kBusRow - 12},
                                          {pin, low},
                                          {lane, low},
                                          {lane, high},
                                          {adcPin, high},
                                          {adcPin, kAdcRow + 24}}),
                               2.0));
    }
}

// Inputs from the terminals through the series resistors into the
// multiplexers, and on through the amplifier and the sample-and-hold to the
// converter.
void drawAnalogTraces(QPainter &p)
{
    for (size_t block = 0; block < kMuxRows.size(); ++block) {
        const qreal pins = kMuxRows[block] - 12;
        for (int ch = 0; ch < 4; ++ch) {
            const qreal y = terminalY(static_cast<int>(block), ch);
            drawTrace(p, QPolygonF({{kResistorX + 12, y}, {kTerminalX - 6, y}}));
            // The channel nearest the multiplexer takes its outermost pin.
            const qreal pin = dipPinX(kMuxLeft, 4 + ch);
            drawTrace(p, chamfered(QPolygonF({{kResistorX - 12, y}, {pin, y}, {pin, pins}}), 2.5));
        }
        // Ground terminal to the analog ground pour via.
        const qreal ground = terminalY(static_cast<int>(block), 4);
        drawTrace(p, QPolygonF({{kTerminalX - 6, ground}, {kResistorX, ground}}), 2.2);
        drawVia(p, {kResistorX, ground}, 2.4);
    }
    // Multiplexer outputs into the amplifier, from above and from below.
    for (int k = 0; k < 2; ++k) {
        const qreal top = dipPinX(kMuxLeft, k);
        const qreal amp = dipPinX(kAmpLeft, 1 + k);
        drawTrace(p, chamfered(QPolygonF({{top, kMuxRows[0] + 12},
                                          {top, kMuxRows[0] + 18},
                                          {amp, kMuxRows[0] + 18 + (amp - top)},
                                          {amp, kAmpRow - 12}}),
                               1.0));
        drawTrace(p, QPolygonF({{top, kMuxRows[1] - 12},
                                {top, kMuxRows[1] - 26},
                                {amp, kMuxRows[1] - 26 - (amp - top)},
                                {amp, kAmpRow + 12}}));
    }
    // Mode jumpers, reached through vias beside their fields.
    drawVia(p, {352, 72});
    drawTrace(p, chamfered(QPolygonF({{352, 324},
                                      {dipPinX(kMuxLeft, 0), 324},
                                      {dipPinX(kMuxLeft, 0), kMuxRows[1] + 12}}),
                           2.0));
    drawVia(p, {352, 324});

    // Amplifier output to the sample-and-hold, hold capacitor, converter input.
    const qreal ampOut = dipPinX(kAmpLeft, 0);
    drawTrace(p, chamfered(QPolygonF({{ampOut, kAmpRow + 12},
                                      {ampOut, 166},
                                      {344, 166},
                                      {344, 140},
                                      {dipPinX(kHoldLeft, 3), 140},
                                      {dipPinX(kHoldLeft, 3), kHoldRow + 12}}),
                           2.5));
    drawTrace(p, QPolygonF({{dipPinX(kHoldLeft, 3), kHoldRow - 12}, {348, kHoldRow - 12}}));
    drawTrace(p, chamfered(QPolygonF({{dipPinX(kHoldLeft, 0), kHoldRow - 12},
                                      {dipPinX(kHoldLeft, 0), 78},
                                      {dipPinX(kAdcLeft, 13), 78},
                                      {dipPinX(kAdcLeft, 13), kAdcRow - 24}}),
                           3.0));
    // Trimmers, reached from the bottom layer.
    const qreal ampRight = dipPinX(kAmpLeft, 3);
    drawTrace(p,
              chamfered(QPolygonF({{ampRight, kAmpRow - 12}, {ampRight, 124}, {416, 124}}), 2.0));
    drawTrace(p,
              chamfered(QPolygonF({{ampRight, kAmpRow + 12}, {ampRight, 164}, {416, 164}}), 2.0));
    drawVia(p, {416, 124});
    drawVia(p, {416, 164});

    // Reference through its buffer to the converter.
    const QPointF ref = kRefChip;
    drawTrace(p, chamfered(QPolygonF({{dipPinX(ref.x(), 3), ref.y() + 12},
                                      {dipPinX(ref.x(), 3), 198},
                                      {dipPinX(kHoldLeft, 0), 198},
                                      {dipPinX(kHoldLeft, 0), kBufferAmpRow + 12}}),
                           2.5));
    drawTrace(p, QPolygonF({{dipPinX(ref.x(), 0), ref.y() + 12}, {dipPinX(ref.x(), 0), 200}}));
    drawVia(p, {dipPinX(ref.x(), 0), 200});
    drawTrace(p, chamfered(QPolygonF({{dipPinX(kHoldLeft, 1), kBufferAmpRow - 12},
                                      {dipPinX(kHoldLeft, 1), 145},
                                      {dipPinX(kAdcLeft, 12), 145},
                                      {dipPinX(kAdcLeft, 12), kAdcRow + 24}}),
                           3.0));
}

// Interrupt and control lines, and the supplies from the converter module.
void drawControlTraces(QPainter &p)
{
    // End of conversion through the IRQC jumper to the latch.
    drawTrace(p, chamfered(QPolygonF({{218, 68},
                                      {218, 76},
                                      {dipPinX(kAdcLeft, 10), 82},
                                      {dipPinX(kAdcLeft, 10), kAdcRow - 24}}),
                           1.0));
    drawVia(p, {218, 68});
    drawTrace(p, chamfered(QPolygonF({{232, 68}, {258, 68}, {258, 38}}), 3.0));
    drawVia(p, {232, 68});
    // Channel select from the latch into the upper multiplexer; the lower one
    // takes them from the bottom layer.
    for (int k = 0; k < 2; ++k) {
        const qreal from = dipPinX(254, 5 + k);
        const qreal mux = dipPinX(kMuxLeft, 1 + k);
        drawTrace(p, chamfered(QPolygonF({{from, 38},
                                          {from, 50 - k * 4.0},
                                          {318 + k * 4.0, 50 - k * 4.0},
                                          {318 + k * 4.0, 84 - k * 4.0},
                                          {mux, 84 - k * 4.0},
                                          {mux, kMuxRows[0] - 12}}),
                               2.0));
    }
    // Decoder and PAL outputs into the converter's control pins.
    for (int k = 0; k < 3; ++k) {
        const qreal from = dipPinX(24, 7 - k);
        const qreal lead = dipPinX(kAdcLeft, k);
        drawTrace(p, chamfered(QPolygonF({{from, 90 + 2},
                                          {from, 100 - k * 4.0},
                                          {116 - k * 4.0, 100 - k * 4.0},
                                          {116 - k * 4.0, 84 - k * 4.0},
                                          {lead, 84 - k * 4.0},
                                          {lead, kAdcRow - 24}}),
                               2.0));
    }
    // Clock from the oscillator to the counter, on the bottom layer.
    drawTrace(p, chamfered(QPolygonF({{40, 46}, {16, 46}, {16, 60}}), 3.0));
    drawVia(p, {16, 60});
    drawTrace(p,
              chamfered(QPolygonF({{16, 236}, {dipPinX(24, 0), 236}, {dipPinX(24, 0), 250}}), 3.0));
    drawVia(p, {16, 236});

    // Analog supply rails from the converter module past its capacitors.
    QPen rail(colour::trace, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(rail);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(chamfered(
        QPolygonF({{kConverterModule.right(), 208}, {360, 208}, {360, 184}, {356, 180}}), 4.0));
    p.drawPolyline(chamfered(QPolygonF({{kConverterModule.right(), 256},
                                        {kConverterModule.right(), 258},
                                        {324, 258},
                                        {324, 230},
                                        {332, 222},
                                        {364, 222}}),
                             4.0));
    // +5 V from the fingers into the module.
    p.drawPolyline(chamfered(QPolygonF({{kFingers.firstX + kPitch * 30, kFingerTop + 2},
                                        {kFingers.firstX + kPitch * 30, 352},
                                        {318, 352},
                                        {318, 276},
                                        {200, 276},
                                        {200, kConverterModule.bottom()}}),
                             4.0));
}

void drawTraces(QPainter &p)
{
    std::mt19937 rng(1608);
    drawBusTraces(p, rng);
    drawAnalogTraces(p);
    drawControlTraces(p);

    // Stitching vias over quiet areas.
    const std::array<QPointF, 9> stitches = {
        QPointF(140, 20),  QPointF(212, 160), QPointF(340, 246),
        QPointF(412, 236), QPointF(300, 312), QPointF(500, 188),
        QPointF(500, 326), QPointF(16, 300),  QPointF(140, 250)};
    for (const QPointF &at : stitches)
        drawVia(p, at);
}

// Plated mounting hole, the background showing through it.
void drawMountingHole(QPainter &p, const QPointF &at)
{
    drawPad(p, at, 6.0);
    // The board's own shadow falls into the hole from the lamp's side.
    QRadialGradient through(at + QPointF(1.2, 1.4), 3.6);
    through.setStops({{0.0, shade(colour::background, -8)},
                      {0.7, shade(colour::background, -30)},
                      {1.0, QColor(70, 74, 66)}});
    p.setPen(QPen(QColor(90, 96, 84), 0.5));
    p.setBrush(through);
    p.drawEllipse(at, 3.4, 3.4);
}

// ---------------------------------------------------------------------------
// Silkscreen

void drawSilkscreen(QPainter &p)
{
    const QColor &ink = colour::silk;

    drawLegend(p, {66, 172}, 0.8, QStringLiteral("AX-1608"),
               QStringLiteral("8 CH 16-BIT ANALOG INPUT"), QStringLiteral("ASSY 1608-001  REV B"),
               QStringLiteral("(C) 1995 BRENMAR INC.  MADE IN U.S.A."));
    for (const Label &label : kLabels)
        drawText(p, label.at, QString::fromUtf8(label.text), label.size, ink, label.angle);

    for (const Trimmer &trimmer : kTrimmers) {
        const bool right = trimmer.at.x() > kCalRect.center().x();
        drawText(p, trimmer.at + QPointF(right ? 22 : -23.5, 0), QString::fromLatin1(trimmer.label),
                 3.8, ink);
    }
    for (int block = 0; block < 2; ++block) {
        for (int ch = 0; ch < 4; ++ch)
            drawText(p, {503, terminalY(block, ch) - 4.4},
                     QStringLiteral("CH%1").arg(block * 4 + ch), 3.4, ink);
        drawText(p, {503, terminalY(block, 4) - 4.4}, QStringLiteral("AGND"), 3.0, ink);
    }

    for (const Dip &dip : kDips) {
        if (!dip.designator)
            continue;
        silkDipOutline(p, dip.left, dip.row, dip.pins, rowSpan(dip));
        drawText(p, dip.label, QString::fromLatin1(dip.designator), 4.4, ink, dip.angle);
    }
    silkDipOutline(p, kSwitchLeft, kSwitchCentre.y(), 2 * int(kSwitchOn.size()));
    silkRect(p, kConverterModule.adjusted(-3, -3, 3, 3));
    silkRect(p, QRectF(34, 8, 44, 40));
    for (int i = 0; i < 8; ++i)
        drawText(p, {kResistorX, terminalY(i / 4, i % 4) - 6}, QStringLiteral("R%1").arg(10 + i),
                 3.0, ink);
    for (const Electrolytic &cap : kElectrolytics) {
        p.setPen(QPen(ink, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(cap.at, cap.radius + 1, cap.radius + 1);
        drawText(p, cap.at + QPointF(-cap.radius - 1, -cap.radius + 1), QStringLiteral("+"), 4.0,
                 ink);
        drawText(p, cap.at + QPointF(0, cap.radius + 6), QStringLiteral("C%1").arg(cap.number), 3.6,
                 ink);
    }
    for (const CeramicCap &cap : kCeramics)
        drawText(p, cap.label, QStringLiteral("C%1").arg(cap.number), 3.2, ink,
                 cap.label.y() == cap.at.y() ? -90 : 0);
}

void drawCopper(QPainter &p, const BoardShape &shape)
{
    drawTraces(p);

    for (const Dip &dip : kDips)
        drawDipPads(p, dip.left, dip.row, dip.pins, rowSpan(dip));
    drawDipPads(p, kSwitchLeft, kSwitchCentre.y(), 2 * int(kSwitchOn.size()));
    drawMountingHole(p, {18, 16});
    drawMountingHole(p, {536, 344});

    drawSilkscreen(p);
    std::mt19937 rng(16);
    drawGoldFingers(p, shape, rng);
}

// ---------------------------------------------------------------------------
// Components

// Parts that sit close to the board and cast short shadows.
void drawLowParts(QPainter &p)
{
    for (const Dip &dip : kDips)
        (dip.ceramic ? drawCeramicChip : drawChip)(p, dip.left, dip.row, dip.pins,
                                                   QString::fromLatin1(dip.type),
                                                   QString::fromLatin1(dip.code));
    drawSticker(p, QRectF(48, 121, 36, 18), QStringLiteral("AX1608"), QStringLiteral("U10 V2.1"));
    drawDipSwitch(p, kSwitchCentre, kSwitchOn, QColor(178, 40, 36), QColor(70, 14, 12));

    drawHeader(p, kRangeRect, 3, 1);
    drawJumperCap(p, kRangeRect, 3, 1);
    drawHeader(p, kIrqcRect, 2, 1);
    for (const QRectF &mode : {kModeLowRect, kModeHighRect}) {
        drawHeader(p, mode, 2, 1);
        drawJumperCap(p, mode, 2, 0);
    }

    const std::array<QColor, 4> input = {QColor(190, 120, 30), QColor(20, 20, 20),
                                         QColor(190, 30, 30), QColor(200, 170, 60)};
    for (int i = 0; i < 8; ++i)
        drawAxialResistor(p, {kResistorX, terminalY(i / 4, i % 4)}, input);
    const std::array<QColor, 4> pullUp = {QColor(140, 70, 30), QColor(20, 20, 20),
                                          QColor(210, 120, 20), QColor(200, 170, 60)};
    drawAxialResistor(p, {104, 20}, pullUp);
    drawAxialResistor(p, {104, 38}, pullUp);

    for (const CeramicCap &cap : kCeramics)
        drawCeramicCap(p, cap.at, QColor(214, 168, 44), cap.vertical);

    std::mt19937 rng(912);
    drawBarcodeLabel(p, QRectF(400, 334, 70, 16), QStringLiteral("S/N 1608-00912"), rng);
}

// Tall parts, whose shadows reach further across the board.
void drawTallParts(QPainter &p)
{
    // Converter module: potted black case with its printed legend.
    drawMoldedBody(p, kConverterModule, QColor(34, 34, 36), 2.0);
    const QPointF c = kConverterModule.center();
    drawText(p, c + QPointF(0, -12), QStringLiteral("DC/DC"), 6.0, colour::chipInk);
    drawText(p, c + QPointF(0, 0), QStringLiteral("DCM-0515D"), 5.0, colour::chipInk, 0, 0.8,
             QFont::Normal);
    drawText(p, c + QPointF(0, 10), QStringLiteral("IN 5V  OUT ±15V"), 3.6,
             shade(colour::chipInk, -20), 0, 0.8, QFont::Normal);
    drawText(p, c + QPointF(0, 18), QStringLiteral("9421"), 3.2, shade(colour::chipInk, -30), 0,
             0.8, QFont::Normal);

    drawOscillator(p, QRectF(36, 10, 40, 36), QStringLiteral("KSO-20"), QStringLiteral("8.000MHz"),
                   QStringLiteral("9427"));
    drawFilmCap(p, QRectF(342, 100, 12, 24), QColor(176, 34, 30), QStringLiteral("1000p"));
    for (const Electrolytic &cap : kElectrolytics)
        drawElectrolytic(p, cap.at, cap.radius, QColor(30, 40, 90));
    for (const Trimmer &trimmer : kTrimmers)
        drawTrimmer(p, trimmer.at, kTrimmerSize, trimmer.angle);
    for (qreal top : kInputTops)
        drawTerminalBlock(p, {kTerminalX, top}, 5, kInputPitch);
}

} // namespace

Photo ax1608Photo()
{
    return {.size = QSize(560, 420),
            .shape = {kBody, 68, 324, 392, 0, 0, 0, kFingerTop, kFingerTop + 26, {kFingers}},
            .mottle = QSize(56, 42),
            .maskSeed = 1995,
            .grainSeed = 560420,
            .copper = drawCopper,
            .lowParts = drawLowParts,
            .tallParts = drawTallParts};
}

} // namespace makeboard
