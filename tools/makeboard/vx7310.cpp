// The Brenmar VX-7310 digital I/O board: a controller, four port buffers with
// their resistor packs, the 50-way I/O header and four jumper headers for the
// interrupt configuration.

#include "boards.h"
#include "parts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace makeboard {

namespace {

// Board outline, in picture pixels.
constexpr qreal kBoardRight = 492.0;
// Top edge of the contact fingers. The same value goes into the board shape as its fingerTop, and
// every edge trace starts 2 px below it, at y 406, so the finger plating drawn later covers the
// trace ends.
constexpr qreal kFingerTop = 404.0;
// The 18 fingers run from x 44 to 44 + 17 × 8 = 180. That ends short of the notch, which starts at
// 186 in vx7310Photo.
const FingerRun kShortRun{44.0, 18}; // 16-bit extension, left of the notch
// The 31 fingers run from x 206 to 206 + 30 × 8 = 446, inside the tab's right edge at 454.
const FingerRun kLongRun{206.0, 31}; // 8-bit segment, right of the notch

// The four configuration headers in the top middle of the board.
const QRectF kIrqdRect(196, 7, 29, 21);
// The labels in drawSilkscreen and the drawHeader calls in drawLowParts both take their positions
// from these rectangles, so moving a rectangle moves its label with it.
const QRectF kIrqtRect(224, 7, 30, 21);
const QRectF kIntselRect(212, 36, 44, 20);
const QRectF kTstBenRect(270, 16, 18, 33);

// Parts whose positions several drawing functions share.
const QPointF kControllerCentre(232, 184);
// The controller body is 72 px square, so its half-width is 36. Its lead centres run from −32 to
// +32 around the centre, which puts the leads at y 152 to 216 on the sides and at x 200 to 264 on
// the top and bottom.
constexpr qreal kControllerSize = 72.0;
// These are the centres of the four buffer DIPs, 56 px apart. The port bus, the I/O bus, the pads,
// the silkscreen and the resistor packs all offset from these values.
constexpr std::array<qreal, 4> kBufferRows = {82, 138, 194, 250};
constexpr qreal kBufferLeft = 310.0; // body of the 74LS245s
constexpr qreal kPackX = 418.0;      // resistor packs
const QPointF kIoHeaderCentre(462, 174);
// This is the header's first pin row. With 25 rows at kPitch, the last row is at 78 + 24 × 8 =
// 270. The I/O bus draws no line that would land above this row.
constexpr qreal kIoHeaderFirstRow = 78.0;
const QPointF kAddressChip(236, 350);
const QPointF kSwitchCentre(322, 350);

// Decoupling capacitors, shared by the silkscreen and the parts.
struct CeramicCap
{
    // Centre of the capacitor. The label in drawSilkscreen is placed below this point.
    QPointF at;
    int number;
    // When true, the label drops 9.5 px instead of 7, and drawCeramicCap gets this flag to draw
    // the part upright.
    bool vertical;
    // Chooses the blue body colour over the yellow one when the part is drawn.
    bool blue;
};
// This one table feeds both the labels and the bodies, so an entry's position, number and
// orientation stay matched between silkscreen and part.
const std::array<CeramicCap, 9> kCeramics = {{{{98, 124}, 1, false, false},
                                              {{98, 184}, 2, false, false},
                                              {{98, 244}, 3, false, false},
                                              {{302, 64}, 4, false, true},
                                              {{302, 120}, 5, false, true},
                                              {{302, 176}, 6, false, true},
                                              {{302, 232}, 7, false, true},
                                              {{184, 346}, 8, true, false},
                                              {{72, 62}, 9, false, false}}};

// ---------------------------------------------------------------------------
// Copper

qreal fingerX(bool shortSegment, int index)
{
    // Finger centres are kPitch apart. For example, fingerX(false, 22) = 206 + 22 × 8 = 382.
    return (shortSegment ? kShortRun : kLongRun).firstX + kPitch * index;
}

void drawEdgeTraces(QPainter &p, std::mt19937 &rng)
{
    // A uniform draw from 0 to 9. Comparing it with a threshold keeps a fixed share of the
    // fingers.
    std::uniform_int_distribution<int> use(0, 9);
    // Stubs from the contacts to vias; the busy lines are routed further on.
    for (int i = 0; i < kShortRun.count; ++i) {
        // Draws below 4 are skipped, so about 60% of the short-run fingers get a stub.
        if (use(rng) < 4)
            continue;
        const qreal x = fingerX(true, i);
        // Stub ends alternate between y 392 and 385, so neighbouring vias are staggered.
        const qreal end = 392.0 - (i % 2) * 7.0;
        drawTrace(p, QPolygonF({{x, kFingerTop + 2}, {x, end}}));
        drawVia(p, {x, end});
    }
    for (int i = 0; i < kLongRun.count; ++i) {
        // These fingers get full routes in drawAddressBus and drawDataBus. Because `routed` is
        // tested first, no random number is drawn for them. Changing this set therefore shifts
        // which of the other stubs appear.
        const bool routed = i <= 9 || (i >= 22 && i <= 29);
        // Draws below 3 are skipped, so about 70% of the remaining long-run fingers get a stub.
        if (routed || use(rng) < 3)
            continue;
        const qreal x = fingerX(false, i);
        // Stub ends cycle through y 388, 382 and 376.
        const qreal end = 388.0 - (i % 3) * 6.0;
        drawTrace(p, QPolygonF({{x, kFingerTop + 2}, {x, end}}));
        drawVia(p, {x, end});
    }
}

// Address lines from the connector up into the address comparator.
void drawAddressBus(QPainter &p)
{
    // The first nine long-run fingers are each routed to the comparator pin with the same index.
    for (int i = 0; i < 9; ++i) {
        const qreal x = fingerX(false, i);
        const qreal pin = dipPinX(kAddressChip.x() - 40, i);
        // The diagonal leg drops x by (x − pin) while y rises by the same amount, which makes it
        // 45 degrees. For i = 0, x = 206, and the leg runs from (206, 376) to (pin, 376 − (206 −
        // pin)).
        drawTrace(p, QPolygonF({{x, kFingerTop + 2},
                                {x, 376},
                                {pin, 376 - (x - pin)},
                                {pin, kAddressChip.y() + 12}}));
    }
    // Comparator against the base-address switch.
    for (int i = 0; i < 5; ++i) {
        // Comparator pins are taken counting down from 9 to 5 and go to switch pins 0 to 4. Each
        // pair gets its own horizontal band, 4 px higher than the last: 331, 327, 323, 319 and
        // 315.
        const qreal from = dipPinX(kAddressChip.x() - 40, 9 - i);
        const qreal to = dipPinX(kSwitchCentre.x() - 32, i);
        const qreal y = 331.0 - i * 4.0;
        drawTrace(p, chamfered(QPolygonF({{from, kAddressChip.y() - 12},
                                          {from, y},
                                          {to, y},
                                          {to, kSwitchCentre.y() - 12}}),
                               2.5));
    }
    // Match output and select lines up into the controller.
    for (int i = 0; i < 4; ++i) {
        const qreal from = dipPinX(kAddressChip.x() - 40, i);
        // Controller bottom leads at x 204, 208, 212 and 216. The traces stop at y 222, just past
        // the body's bottom edge at 220.
        const qreal lead = 204.0 + i * 4.0;
        // Like the address lines, the jog is a 45-degree leg, with rise equal to horizontal shift.
        drawTrace(p, QPolygonF({{from, kAddressChip.y() - 12},
                                {from, 300},
                                {lead, 300 - (from - lead)},
                                {lead, 222}}));
    }
}

// Data lines from the connector to the bottom of the controller.
void drawDataBus(QPainter &p)
{
    // Fingers 22 to 29 carry the data lines.
    for (int j = 0; j < 8; ++j) {
        // With this arrangement, the further right a finger is, the higher its band and the
        // further right its controller lead. For j = 0, the finger at x 382 turns at y 308 onto
        // lead 236. For j = 7, the finger at x 438 turns at y 280 onto lead 264.
        const qreal x = fingerX(false, 22 + j);
        const qreal y = 308.0 - j * 4.0;
        const qreal lead = 236.0 + j * 4.0;
        drawTrace(p,
                  chamfered(QPolygonF({{x, kFingerTop + 2}, {x, y}, {lead, y}, {lead, 222}}), 2.5));
    }
}

// Port lines from the right side of the controller to the A side of each
// buffer. Each group of four enters the bottom row of its buffer.
void drawPortBus(QPainter &p)
{
    // Where each group turns off the controller, chosen so no lines cross.
    constexpr std::array<qreal, 4> turnAt = {280, 296, 296, 280};
    // Each chip takes four consecutive controller leads on the right side, starting at y 152 + 16
    // × chip.
    for (int chip = 0; chip < 4; ++chip) {
        const qreal row = kBufferRows[static_cast<size_t>(chip)];
        // The first two buffers sit above most of these leads, so their traces climb. The last two
        // descend.
        const bool goingUp = chip < 2;
        for (int k = 0; k < 4; ++k) {
            const qreal lead = 152.0 + chip * 16.0 + k * 4.0;
            // Going up, the top lead turns first; going down, the bottom one.
            const int order = goingUp ? k : 3 - k;
            // The turn column, the band and the pin all use the same order. For chip 0 with k = 0,
            // the trace turns at x 280, runs along y 99, and enters pin 1. For chip 3 with k = 0
            // (order 3), it turns at x 292, runs along y 279, and enters pin 4.
            const qreal turn = turnAt[static_cast<size_t>(chip)] + order * 4.0;
            const qreal band = row + 17.0 + order * 4.0;
            const qreal pin = dipPinX(kBufferLeft, 1 + order);
            // The traces start at x 270, just outside the controller body's right edge at 268.
            drawTrace(p, chamfered(QPolygonF({{kControllerCentre.x() + 38, lead},
                                              {turn, lead},
                                              {turn, band},
                                              {pin, band},
                                              {pin, row + 12}}),
                                   2.0));
        }
    }
}

// B side of the buffers out to the resistor packs and the I/O header.
void drawIoBus(QPainter &p)
{
    // The left pin column of the header, 4 px left of its centre line.
    const qreal headerPin = kIoHeaderCentre.x() - 4;
    for (size_t chip = 0; chip < kBufferRows.size(); ++chip) {
        const qreal row = kBufferRows[chip];
        // Pin 9 on the top row runs straight across to the resistor pack.
        drawTrace(p, QPolygonF({{dipPinX(kBufferLeft, 9), row - 12}, {kPackX, row - 12}}));
        // Pin 8 climbs to row − 20, the first pack pad, before crossing.
        drawTrace(p, chamfered(QPolygonF({{dipPinX(kBufferLeft, 8), row - 12},
                                          {dipPinX(kBufferLeft, 8), row - 20},
                                          {kPackX, row - 20}}),
                               2.0));
        // The six lines follow the six pack pads, kPitch apart. For row 82, they fall at y 62, 70,
        // 78, 86, 94 and 102. Only the last four reach the header, because 62 and 70 lie above its
        // first row.
        for (int k = 0; k < 6; ++k) {
            const qreal y = row - 20 + k * kPitch;
            if (y >= kIoHeaderFirstRow)
                drawTrace(p, QPolygonF({{kPackX, y}, {headerPin, y}}));
        }
        // This line runs above the pack. For row 82 it would be at y 54 and is dropped. For row
        // 138 it is drawn at y 110.
        const qreal over = row - 28;
        if (over >= kIoHeaderFirstRow)
            drawTrace(p, chamfered(QPolygonF({{dipPinX(kBufferLeft, 7), row - 12},
                                              {dipPinX(kBufferLeft, 7), over},
                                              {headerPin, over}}),
                                   2.0));
    }
}

// Lines from the left-hand logic into the controller, the clock, and the
// configuration headers (which are reached from the bottom layer).
void drawControlTraces(QPainter &p)
{
    // The controller's left leads sit at x 194, 38 px left of the centre.
    const qreal leadX = kControllerCentre.x() - 38;
    // From the decoder, the PAL and the inverters.
    const std::array<QPointF, 3> sources = {QPointF(dipPinX(30, 9), 98.0),
                                            QPointF(dipPinX(30, 7), 158.0),
                                            QPointF(dipPinX(30, 6), 218.0)};
    for (size_t s = 0; s < sources.size(); ++s) {
        for (int k = 0; k < 3; ++k) {
            // Each source fans out over three pins, stepping left by kPitch.
            const QPointF from = sources[s] + QPointF(-k * kPitch, 0);
            const qreal lead = 160.0 + s * 20.0 + k * 4.0;
            // The first source swaps the order of the turn column and the exit height relative to
            // the other two. For source 0, the leftmost pin (k = 2) leaves 4 px from its row and
            // turns at x 134. For the other sources, the rightmost pin (k = 0) does that.
            const qreal turn = 126.0 + (s == 0 ? k : 2 - k) * 4.0;
            const qreal leave = from.y() - 4.0 - (s == 0 ? 2 - k : k) * 4.0;
            drawTrace(
                p, chamfered(
                       QPolygonF(
                           {from, {from.x(), leave}, {turn, leave}, {turn, lead}, {leadX, lead}}),
                       2.0));
        }
    }
    // Clock from the oscillator down to the controller's top side.
    drawTrace(
        p, chamfered(QPolygonF({{174, 44}, {186, 44}, {186, 120}, {208, 120}, {208, 146}}), 3.0));
    // Configuration lines: vias just below the header field, then down to the
    // top of the controller.
    const std::array<qreal, 5> vias = {212, 228, 244, 262, 279};
    for (size_t i = 0; i < vias.size(); ++i) {
        // The last via sits 6 px higher than the other four.
        const QPointF via(vias[i], i == 4 ? 66.0 : 72.0);
        // The configuration lines reach the controller's top leads at x 220, 228, 236, 244 and
        // 252, entering at y 146.
        const qreal lead = 220.0 + i * 8.0;
        drawTrace(
            p, chamfered(
                   QPolygonF({via, {via.x(), 96.0 + i * 4.0}, {lead, 96.0 + i * 4.0}, {lead, 146}}),
                   3.0));
        // The via is drawn after its trace so that it sits on top of the trace's end.
        drawVia(p, via);
    }
    // Supply rail along the top edge, feeding the buffers and the header.
    QPen rail(colour::trace, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The rail is painted with this wider, round-capped pen through drawPolyline, not through
    // drawTrace.
    p.setPen(rail);
    p.drawPolyline(
        chamfered(QPolygonF({{300, 60}, {300, 56}, {436, 56}, {436, 290}, {430, 296}}), 4.0));
    for (qreal y : kBufferRows) {
        // For each buffer, a branch leaves the rail 20 px below the row centre, with a via 10 px
        // further down.
        drawTrace(p, QPolygonF({{436, y + 20}, {kPackX, y + 20}}), 1.8);
        drawVia(p, {436, y + 30});
    }
}

void drawTraces(QPainter &p)
{
    // A fixed seed makes the stubs come out the same on every render. drawEdgeTraces is the only
    // consumer of this generator, so its call order decides which stubs appear.
    std::mt19937 rng(7310);
    drawEdgeTraces(p, rng);
    drawAddressBus(p);
    drawDataBus(p);
    drawPortBus(p);
    drawIoBus(p);
    drawControlTraces(p);

    // Stitching vias scattered over quiet areas of the board.
    const std::array<QPointF, 14> stitches = {
        QPointF(20, 70),   QPointF(112, 70),  QPointF(20, 286),  QPointF(96, 186),
        QPointF(150, 132), QPointF(150, 240), QPointF(282, 132), QPointF(300, 300),
        QPointF(400, 318), QPointF(476, 300), QPointF(476, 374), QPointF(20, 246),
        QPointF(120, 246), QPointF(362, 316)};
    // The stitching vias are painted after all traces, so they sit on top wherever they overlap.
    for (const QPointF &at : stitches)
        drawVia(p, at);
}

// ---------------------------------------------------------------------------
// Silkscreen

void drawSilkscreen(QPainter &p)
{
    const QColor &ink = colour::silk;

    // Maker and product.
    drawLegend(p, {96, 306}, 1.0, QStringLiteral("VX-7310"),
               QStringLiteral("DIGITAL I/O INTERFACE"), QStringLiteral("ASSY 7310-001  REV C"),
               QStringLiteral("(C) 1994 BRENMAR INC.  MADE IN U.S.A."));
    // drawText centres the string on this point, at cap height 3.2.
    drawText(p, {452, 388}, QStringLiteral("BF-2  94V-0"), 3.2, ink);

    // Configuration headers. Labels stay outside the header fields.
    const qreal small = 4.6;
    // The labels sit at y 32.2, just below the bottom edges of the two top headers at y 28.
    drawText(p, {kIrqdRect.center().x(), 32.2}, QStringLiteral("IRQD"), small, ink);
    drawText(p, {kIrqtRect.center().x(), 32.2}, QStringLiteral("IRQT"), small, ink);
    drawText(p, {203.6, kIntselRect.center().y()}, QStringLiteral("INT"), small, ink);
    drawText(p, {263.0, kIntselRect.center().y()}, QStringLiteral("EXT"), small, ink);
    drawText(p, {kIntselRect.center().x(), 60.6}, QStringLiteral("INTSEL0"), small, ink);
    drawText(p, {kTstBenRect.center().x(), 12.0}, QStringLiteral("TST"), small, ink);
    drawText(p, {kTstBenRect.center().x(), 53.4}, QStringLiteral("BEN"), small, ink);

    // Component outlines and designators.
    const qreal ref = 4.4;
    silkDipOutline(p, 30, 98, 20);
    drawText(p, {22, 80}, QStringLiteral("U2"), ref, ink);
    silkDipOutline(p, 30, 158, 16);
    drawText(p, {22, 140}, QStringLiteral("U8"), ref, ink);
    silkDipOutline(p, 30, 218, 14);
    drawText(p, {22, 200}, QStringLiteral("U9"), ref, ink);
    silkDipOutline(p, 40, 36, 14);
    drawText(p, {32, 14}, QStringLiteral("U10"), ref, ink);
    silkDipOutline(p, 330, 30, 14);
    drawText(p, {322, 8}, QStringLiteral("U11"), ref, ink);
    for (size_t i = 0; i < kBufferRows.size(); ++i) {
        silkDipOutline(p, kBufferLeft, kBufferRows[i], 20);
        // Designators run U3 to U6 down the four buffers and are placed 21 px above each row
        // centre.
        drawText(p, {kBufferLeft + 18, kBufferRows[i] - 21}, QStringLiteral("U%1").arg(3 + i), ref,
                 ink);
        // Rotated −90 degrees so the pack label reads up its side, just left of the pads.
        drawText(p, {kPackX - 8.5, kBufferRows[i]}, QStringLiteral("RN%1").arg(1 + i), 3.8, ink,
                 -90);
    }
    silkDipOutline(p, kAddressChip.x() - 40, kAddressChip.y(), 20);
    drawText(p, {kAddressChip.x() - 50, kAddressChip.y() - 20}, QStringLiteral("U7"), ref, ink);
    silkDipOutline(p, kSwitchCentre.x() - 32, kSwitchCentre.y(), 16);
    drawText(p, {kSwitchCentre.x() + 22, kSwitchCentre.y() - 21}, QStringLiteral("SW1"), ref, ink);
    drawText(p, {kSwitchCentre.x() - 10, kSwitchCentre.y() - 21}, QStringLiteral("BASE"), 3.4, ink);

    // The outline is 84 px square, 6 px outside the 72 px body on each side, so the leads fall
    // inside it.
    const QRectF plcc(kControllerCentre.x() - 42, kControllerCentre.y() - 42, 84, 84);
    silkRect(p, plcc);
    drawText(p, {plcc.left() + 8, plcc.top() - 5}, QStringLiteral("U1"), ref, ink);

    // I/O header.
    silkRect(p, QRectF(kIoHeaderCentre.x() - 18, kIoHeaderFirstRow - 16, 36, 224));
    drawText(p, {kIoHeaderCentre.x(), 294}, QStringLiteral("J1"), ref, ink);
    drawText(p, {kIoHeaderCentre.x() - 14, kIoHeaderFirstRow - 19}, QStringLiteral("1"), 3.4, ink);

    // Oscillator, LED, resistors, capacitors.
    silkRect(p, QRectF(136, 8, 44, 40));
    drawText(p, {130, 12}, QStringLiteral("X1"), ref, ink, -90);
    drawText(p, {404, 10}, QStringLiteral("R3"), 3.8, ink);
    drawText(p, {448, 38}, QStringLiteral("D1"), 3.8, ink);
    drawText(p, {448, 8}, QStringLiteral("ACT"), 3.4, ink);
    drawText(p, {114, 17}, QStringLiteral("R1"), 3.8, ink);
    drawText(p, {114, 55}, QStringLiteral("R2"), 3.8, ink);
    drawText(p, {160, 284}, QStringLiteral("C20"), 3.8, ink);
    drawText(p, {120, 285}, QStringLiteral("C21"), 3.8, ink);
    drawText(p, {462, 343}, QStringLiteral("C22"), 3.8, ink);
    drawText(p, {141, 248}, QStringLiteral("+"), 4.0, ink);
    drawText(p, {107, 258}, QStringLiteral("+"), 4.0, ink);
    drawText(p, {447, 312}, QStringLiteral("+"), 4.0, ink);
    p.setPen(QPen(ink, 0.8));
    p.setBrush(Qt::NoBrush);
    // These three circles match the electrolytic capacitors drawn in drawTallParts, each one pixel
    // larger in radius.
    p.drawEllipse(QPointF(160, 262), 17, 17);
    p.drawEllipse(QPointF(120, 268), 12, 12);
    p.drawEllipse(QPointF(462, 324), 14, 14);
    for (const CeramicCap &cap : kCeramics)
        drawText(p, cap.at + QPointF(0, cap.vertical ? 9.5 : 7.0),
                 QStringLiteral("C%1").arg(cap.number), 3.4, ink);
}

void drawCopper(QPainter &p, const BoardShape &shape)
{
    // Traces go down first, so the pads, silkscreen and fingers that follow paint over them.
    drawTraces(p);

    // Pads for the through-hole parts (mostly hidden under their legs).
    drawDipPads(p, 30, 98, 20);
    // Each of these calls matches a drawChip call in drawLowParts with the same origin and pin
    // count.
    drawDipPads(p, 30, 158, 16);
    drawDipPads(p, 30, 218, 14);
    drawDipPads(p, 40, 36, 14);
    drawDipPads(p, 330, 30, 14);
    for (qreal row : kBufferRows) {
        drawDipPads(p, kBufferLeft, row, 20);
        // The six pack pads sit at the same y values that drawIoBus uses for its lines to the
        // header.
        for (int k = 0; k < 6; ++k)
            drawPad(p, {kPackX, row - 20 + k * kPitch}, 2.3);
    }
    drawDipPads(p, kAddressChip.x() - 40, kAddressChip.y(), 20);
    drawDipPads(p, kSwitchCentre.x() - 32, kSwitchCentre.y(), 16);

    drawSilkscreen(p);
    // A separate fixed seed keeps the finger appearance independent of how many numbers the trace
    // code draws.
    std::mt19937 rng(94);
    // The fingers are painted last, so they cover the trace ends that start at kFingerTop + 2.
    drawGoldFingers(p, shape, rng);
}

// ---------------------------------------------------------------------------
// Components

void drawController(QPainter &p)
{
    const QPointF c = kControllerCentre;
    const qreal half = kControllerSize / 2;
    // J-leads showing along all four sides.
    for (int i = 0; i < 17; ++i) {
        // 17 leads per side, 4 px apart, from −32 to +32 around the centre.
        const qreal t = -32.0 + i * 4.0;
        // Each lead reaches 2.6 px out from the body and overlaps the body edge by 0.2 px, so no
        // gap shows.
        drawLeg(p, QRectF(c.x() + t - 1.1, c.y() - half - 2.6, 2.2, 2.8));
        drawLeg(p, QRectF(c.x() + t - 1.1, c.y() + half - 0.2, 2.2, 2.8));
        drawLeg(p, QRectF(c.x() - half - 2.6, c.y() + t - 1.1, 2.8, 2.2));
        drawLeg(p, QRectF(c.x() + half - 0.2, c.y() + t - 1.1, 2.8, 2.2));
    }
    const QRectF body(c.x() - half, c.y() - half, kControllerSize, kControllerSize);
    QPainterPath outline;
    // The outline starts 5 px along the top edge and returns 5 px down the left side, which cuts
    // the top-left corner.
    outline.moveTo(body.left() + 5, body.top());
    outline.lineTo(body.topRight());
    outline.lineTo(body.bottomRight());
    outline.lineTo(body.bottomLeft());
    outline.lineTo(body.left(), body.top() + 5);
    outline.closeSubpath();
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setStops({{0.0, QColor(52, 52, 54)}, {0.5, QColor(30, 30, 32)}, {1.0, QColor(20, 20, 21)}});
    p.setPen(QPen(QColor(70, 70, 72), 0.6));
    p.setBrush(g);
    p.drawPath(outline);
    // A faint white rectangle (alpha 18) inset 3 px picks out the moulded rim.
    p.setPen(QPen(QColor(255, 255, 255, 18), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(body.adjusted(3, 3, -3, -3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 14, 15));
    p.drawEllipse(QPointF(c.x(), body.top() + 6), 2.0, 2.0);

    drawText(p, c + QPointF(0, -12), QStringLiteral("BRENMAR"), 6.0, colour::chipInk);
    drawText(p, c + QPointF(0, 0), QStringLiteral("BM7310-CTL"), 5.0, colour::chipInk, 0, 0.8,
             QFont::Normal);
    drawText(p, c + QPointF(0, 10), QStringLiteral("9431 K  A2"), 3.8, shade(colour::chipInk, -20),
             0, 0.8, QFont::Normal);
}

// Paper label on the programmed PAL.
void drawBoxHeader(QPainter &p)
{
    // The shroud spans 24 pitches plus 28 px, which is 220 px, from y 64 to 284. It holds 25 rows
    // of 2 pins starting at the first header row.
    const QPointF c = kIoHeaderCentre;
    const QRectF shroud(c.x() - 16, kIoHeaderFirstRow - 14, 32, 24 * kPitch + 28);
    drawMoldedBody(p, shroud, QColor(34, 34, 36), 1.2);
    const QRectF cavity = shroud.adjusted(3.2, 3.2, -3.2, -3.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 11));
    p.drawRect(cavity);
    // Polarising slot in the left wall.
    p.drawRect(QRectF(shroud.left() - 0.2, c.y() - 10, 3.6, 20));
    for (int r = 0; r < 25; ++r) {
        for (int col = 0; col < 2; ++col) {
            // The pin columns sit 4 px either side of the centre, which matches headerPin in
            // drawIoBus.
            const QPointF pin(c.x() - 4 + col * kPitch, kIoHeaderFirstRow + r * kPitch);
            // The diagonal gradient, light at the top-left and dark at the bottom-right, gives
            // each 3 px square pin its own highlight.
            QLinearGradient g(pin - QPointF(1.5, 1.5), pin + QPointF(1.5, 1.5));
            g.setStops({{0.0, QColor(255, 234, 168)}, {1.0, QColor(150, 112, 44)}});
            p.setBrush(g);
            p.drawRect(QRectF(pin.x() - 1.5, pin.y() - 1.5, 3.0, 3.0));
        }
    }
    // Pin-one arrow moulded into the shroud.
    p.setBrush(QColor(90, 90, 92));
    p.drawPolygon(QPolygonF({{shroud.left() + 0.6, shroud.top() + 7},
                             {shroud.left() + 2.8, shroud.top() + 9},
                             {shroud.left() + 0.6, shroud.top() + 11}}));
}

// Slot bracket seen edge-on along the right end, with its fixing tabs.
void drawBracket(QPainter &p)
{
    QPainterPath strip;
    // A 9 px wide strip from just above the top of the picture down to y 446. From there it tapers
    // to a 3 px tip at 474.
    strip.addPolygon(QPolygonF({{kBoardRight, -2},
                                {kBoardRight + 9, -2},
                                {kBoardRight + 9, 446},
                                {kBoardRight + 6, 474},
                                {kBoardRight + 3, 474},
                                {kBoardRight, 446}}));
    strip.closeSubpath();
    QLinearGradient zinc(kBoardRight, 0, kBoardRight + 9, 0);
    zinc.setStops({{0.0, QColor(150, 152, 150)},
                   {0.3, QColor(232, 232, 226)},
                   {0.65, QColor(196, 198, 194)},
                   {1.0, QColor(120, 122, 120)}});
    p.setPen(QPen(QColor(110, 112, 110), 0.6));
    p.setBrush(zinc);
    p.drawPath(strip);

    for (qreal y : {18.0, 346.0}) {
        // The tabs reach 15 px in over the board and 1 px past its edge, which ties them to the
        // strip.
        const QRectF tab(kBoardRight - 15, y - 9, 16, 18);
        QLinearGradient g(tab.topLeft(), tab.bottomRight());
        g.setStops({{0.0, QColor(226, 226, 220)}, {1.0, QColor(150, 152, 148)}});
        p.setPen(QPen(QColor(120, 122, 118), 0.6));
        p.setBrush(g);
        p.drawRoundedRect(tab, 1.5, 1.5);
        // Cross-head screw.
        const QPointF s(tab.center().x() - 1, y);
        // The gradient centre is offset up and left of the screw centre, so the highlight falls on
        // that side.
        QRadialGradient head(s - QPointF(1.5, 1.5), 6);
        head.setStops({{0.0, QColor(250, 250, 246)}, {1.0, QColor(120, 122, 118)}});
        p.setBrush(head);
        p.drawEllipse(s, 5, 5);
        p.setPen(QPen(QColor(70, 72, 70), 1.0));
        p.drawLine(s + QPointF(-2.6, 0), s + QPointF(2.6, 0));
        p.drawLine(s + QPointF(0, -2.6), s + QPointF(0, 2.6));
    }
}

// Parts that sit close to the board and cast short shadows.
void drawLowParts(QPainter &p)
{
    // The controller is drawn first, so the parts painted after it cover it wherever they overlap.
    drawController(p);

    drawChip(p, 30, 98, 20, QStringLiteral("PALCE16V8"), QStringLiteral("H-25  9422"));
    // The sticker is drawn after the chip at the same spot, so it sits on top of the chip body.
    drawSticker(p, QRectF(54, 89, 36, 18), QStringLiteral("VX7310"), QStringLiteral("U2 V1.3"));
    drawChip(p, 30, 158, 16, QStringLiteral("74LS138"), QStringLiteral("9409"));
    drawChip(p, 30, 218, 14, QStringLiteral("74LS04"), QStringLiteral("9416"));
    drawChip(p, 40, 36, 14, QStringLiteral("74LS74"), QStringLiteral("9412"));
    drawChip(p, 330, 30, 14, QStringLiteral("74LS14"), QStringLiteral("9420"));
    const std::array<const char *, 4> codes = {"9412A", "9412A", "9415A", "9412A"};
    for (size_t i = 0; i < kBufferRows.size(); ++i)
        drawChip(p, kBufferLeft, kBufferRows[i], 20, QStringLiteral("74LS245"),
                 QString::fromLatin1(codes[i]));
    drawChip(p, kAddressChip.x() - 40, kAddressChip.y(), 20, QStringLiteral("74LS688"),
             QStringLiteral("9403"));
    // One flag per switch position, eight in all.
    drawDipSwitch(p, kSwitchCentre, {false, true, true, false, false, false, true, false},
                  QColor(30, 76, 170), QColor(14, 30, 70));

    drawHeader(p, kIrqdRect, 2, 1);
    drawHeader(p, kIrqtRect, 2, 1);
    drawHeader(p, kIntselRect, 3, 1);
    drawHeader(p, kTstBenRect, 1, 3);

    drawAxialResistor(
        p, {404, 22},
        {QColor(190, 120, 30), QColor(20, 20, 20), QColor(140, 70, 30), QColor(200, 170, 60)});
    drawAxialResistor(
        p, {114, 26},
        {QColor(140, 70, 30), QColor(20, 20, 20), QColor(210, 120, 20), QColor(200, 170, 60)});
    drawAxialResistor(
        p, {114, 46},
        {QColor(140, 70, 30), QColor(20, 20, 20), QColor(210, 120, 20), QColor(200, 170, 60)});

    for (const CeramicCap &cap : kCeramics)
        drawCeramicCap(p, cap.at, cap.blue ? QColor(52, 96, 176) : QColor(214, 168, 44),
                       cap.vertical);

    // A fixed seed keeps the barcode bars the same between renders.
    std::mt19937 rng(4187);
    drawBarcodeLabel(p, QRectF(300, 372, 70, 16), QStringLiteral("S/N 7310-04187"), rng);
}

// Tall parts, whose shadows reach further across the board.
void drawTallParts(QPainter &p)
{
    // The packs are drawn at the first of their six pads, at row − 20, which matches the copper
    // pads.
    for (qreal row : kBufferRows)
        drawResistorPack(p, {kPackX, row - 20}, 6, QStringLiteral("A103J"));
    drawBoxHeader(p);
    drawOscillator(p, QRectF(138, 10, 40, 36), QStringLiteral("KSO-20"),
                   QStringLiteral("20.000MHz"), QStringLiteral("9418"));
    drawLed(p, {448, 22});
    drawElectrolytic(p, {160, 262}, 16, QColor(30, 40, 90));
    drawElectrolytic(p, {120, 268}, 11, QColor(22, 22, 26));
    drawElectrolytic(p, {462, 324}, 13, QColor(30, 40, 90));
    // The bracket is drawn last among the tall parts, so its tabs lie over anything beneath them
    // at the right edge.
    drawBracket(p);
}

} // namespace

Photo vx7310Photo()
{
    // The picture is 517 px wide, which leaves room for the bracket strip out to x 501. The body
    // spans x 8 to 492 and y 2 to 400. Since notchLeft (186) is less than notchRight (198), the
    // tab is split: short-run fingers end at 180, left of the notch, and long-run fingers start at
    // 206, right of it. Fingers run from y 404 to 430 inside a tab that ends at 432.
    return {.size = QSize(517, 480),
            .shape = {QRectF(8, 2, kBoardRight - 8, 398),
                      36,
                      454,
                      432,
                      186,
                      198,
                      413,
                      kFingerTop,
                      430,
                      {kShortRun, kLongRun}},
            .mottle = QSize(52, 48),
            .maskSeed = 1994,
            .grainSeed = 517480,
            .copper = drawCopper,
            .lowParts = drawLowParts,
            .tallParts = drawTallParts};
}

} // namespace makeboard
