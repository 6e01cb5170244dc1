/*
 * Turns a Photo description into the finished image, and holds the colour, text and outline
 * helpers the part drawings share. renderPhoto paints four layers at kOversample times the picture
 * size: background, bare board, low parts and tall parts. It lays the last three, each over a
 * blurred, offset shadow of itself, onto the background, adds the studio sheen, scales to the
 * asked size, then adds grain and a vignette. The board layer is the solder mask plus the photo's
 * copper callback, both clipped to boardOutline. Every generator created here is seeded from the
 * Photo's own seeds, so the same Photo always gives the same pixels.
 */
#include "photo.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace makeboard {

QColor shade(const QColor &c, int percent)
{
    // Positive percentages lighten with lighter(100 + p) and negative ones darken with darker(100
    // − p): 25 gives lighter(125), −25 gives darker(125), dividing the value by 1.25.
    return percent >= 0 ? c.lighter(100 + percent) : c.darker(100 - percent);
}

// Each inner corner is replaced by two points, k back along each of its segments. Example: (0,0),
// (10,0), (10,10) with cut 2 gives (0,0), (8,0), (10,2), (10,10). Paths with fewer than three
// points have no corner and are returned unchanged.
QPolygonF chamfered(const QPolygonF &points, qreal cut)
{
    if (points.size() < 3)
        return points;
    QPolygonF out;
    out << points.front();
    for (int i = 1; i + 1 < points.size(); ++i) {
        const QPointF a = points[i - 1];
        const QPointF c = points[i];
        const QPointF b = points[i + 1];
        const qreal la = QLineF(a, c).length();
        const qreal lb = QLineF(c, b).length();
        // A corner next to a near-zero segment, such as a repeated point, is dropped, not
        // chamfered, which also avoids dividing by its length.
        if (la < 0.01 || lb < 0.01)
            continue;
        // k is capped at half of each segment, so chamfers from neighbouring corners can meet but
        // never cross.
        const qreal k = std::min({cut, la / 2.0, lb / 2.0});
        out << c + (a - c) * (k / la) << c + (b - c) * (k / lb);
    }
    out << points.back();
    return out;
}

void drawText(QPainter &p, const QPointF &centre, const QString &text, qreal capHeight,
              const QColor &colour, qreal angle, qreal squeeze, int weight)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The font is set at 100 px only to measure it. The painter's scale then brings the cap height
    // to capHeight: with a measured cap height of 70 px, a capHeight of 3.5 gives a scale of 0.05.
    font.setPixelSize(100);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    const qreal scale = capHeight / metrics.capHeight();

    p.save();
    p.translate(centre);
    p.rotate(angle);
    // squeeze narrows the text horizontally only, leaving the cap height as asked.
    p.scale(scale * squeeze, scale);
    p.setFont(font);
    p.setPen(colour);
    // The text starts half its advance left of the centre, and the baseline sits half a cap height
    // below it, so capitals are centred on `centre` both ways.
    p.drawText(QPointF(-metrics.horizontalAdvance(text) / 2.0, metrics.capHeight() / 2.0), text);
    p.restore();
}

namespace {

// Separable box blur, three passes, on a premultiplied ARGB image.
void boxBlur(QImage &image, int radius)
{
    // Three box passes together approach a Gaussian blur. Radius counts working-resolution pixels;
    // below 1 the image is left alone.
    if (radius < 1)
        return;
    const int w = image.width();
    const int h = image.height();
    // One buffer, with four channels for the longer side, serves every row and column.
    std::vector<int> line(static_cast<size_t>(std::max(w, h)) * 4);
    auto blurLine = [&](uchar *start, int count, int stride) {
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 4; ++c)
                line[static_cast<size_t>(i) * 4 + c] = start[i * stride + c];
        std::array<int, 4> sum{};
        const int window = 2 * radius + 1;
        auto at = [&](int i, int c) {
            // Indices are clamped, so edge pixels repeat beyond the ends instead of fading in from
            // nothing.
            i = std::clamp(i, 0, count - 1);
            return line[static_cast<size_t>(i) * 4 + c];
        };
        for (int c = 0; c < 4; ++c)
            for (int i = -radius; i <= radius; ++i)
                sum[c] += at(i, c);
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < 4; ++c) {
                // Integer division by the window truncates; radius 7 averages 15 samples.
                start[i * stride + c] = static_cast<uchar>(sum[c] / window);
                // The window slides one step: the sample entering on the right is added and the
                // one leaving on the left removed.
                sum[c] += at(i + radius + 1, c) - at(i - radius, c);
            }
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            blurLine(image.scanLine(y), w, 4);
        for (int x = 0; x < w; ++x)
            blurLine(image.scanLine(0) + x * 4, h, static_cast<int>(image.bytesPerLine()));
    }
}

// A transparent layer at working resolution, painted in picture coordinates.
QImage paintLayer(const QSize &size, const std::function<void(QPainter &)> &paint)
{
    // The layer is kOversample times the picture size; the painter is scaled by the same factor,
    // so callbacks draw in picture pixels.
    QImage layer(size.width() * kOversample, size.height() * kOversample,
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(kOversample, kOversample);
    paint(p);
    return layer;
}

// Soft black shadow of everything opaque in `layer`.
QImage shadowOf(const QImage &layer, int radius, qreal strength)
{
    QImage shadow(layer.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < layer.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < layer.width(); ++x)
            dst[x] = qRgba(0, 0, 0, static_cast<int>(qAlpha(src[x]) * strength));
    }
    boxBlur(shadow, radius);
    return shadow;
}

void drawBackground(QPainter &p, const QSize &size)
{
    const int width = size.width();
    const int height = size.height();
    QLinearGradient light(0, 0, width * 0.4, height);
    // The gradient runs from the top left toward 40% across the bottom, from 5% lighter to 6%
    // darker.
    light.setStops({{0.0, shade(colour::background, 5)}, {1.0, shade(colour::background, -6)}});
    p.fillRect(QRectF(0, 0, width, height), light);
}

void drawSolderMask(QPainter &p, const QPainterPath &outline, const Photo &photo)
{
    const int width = photo.size.width();
    const int height = photo.size.height();
    QLinearGradient body(0, 0, width, height);
    body.setStops({{0.0, colour::maskLight}, {0.45, colour::mask}, {1.0, colour::maskDark}});
    p.fillPath(outline, body);

    // Uneven mask thickness: low-frequency blotches.
    p.save();
    p.setClipPath(outline);
    // One random value per pixel of a small image of size photo.mottle, stretched over the whole
    // picture with smooth scaling, gives large, soft blotches.
    std::mt19937 rng(photo.maskSeed);
    std::uniform_int_distribution<int> blotch(-12, 12);
    QImage mottle(photo.mottle, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < mottle.height(); ++y) {
        for (int x = 0; x < mottle.width(); ++x) {
            const int v = blotch(rng);
            const int a = std::abs(v);
            // Positive values give premultiplied white at alpha v, negative ones black at alpha
            // |v|, and zero leaves the mask unchanged.
            mottle.setPixel(x, y, v > 0 ? qRgba(a, a, a, a) : qRgba(0, 0, 0, a));
        }
    }
    p.drawImage(QRectF(0, 0, width, height), mottle);

    // Faint glass-weave texture showing through the mask.
    p.setPen(QPen(QColor(0, 0, 0, 10), 0.6));
    // Starting at −height lets lines that begin left of the frame still cross it, so both diagonal
    // sets cover every corner.
    for (qreal d = -height; d < width; d += 2.2)
        p.drawLine(QPointF(d, 0), QPointF(d + height, height));
    p.setPen(QPen(QColor(255, 255, 255, 7), 0.6));
    for (qreal d = 0; d < width + height; d += 2.2)
        p.drawLine(QPointF(d, 0), QPointF(d - height, height));
    p.restore();

    // Raw glass-epoxy edge.
    p.setPen(QPen(QColor(150, 170, 112, 200), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

void drawBareBoard(QPainter &p, const Photo &photo)
{
    const QPainterPath outline = boardOutline(photo.shape);
    drawSolderMask(p, outline, photo);
    p.save();
    p.setClipPath(outline);
    // Copper is clipped to the outline, so traces cannot run past the board's edge or into the
    // notch.
    photo.copper(p, photo.shape);
    p.restore();
}

// Soft reflection of the studio light on the glossy board and parts.
void drawSheen(QPainter &p, const Photo &photo)
{
    const QRectF frame(0, 0, photo.size.width(), photo.size.height());
    p.save();
    p.setClipPath(boardOutline(photo.shape));
    // The glow and band use fixed picture coordinates, not values scaled to photo.size.
    QRadialGradient glow(QPointF(140, 90), 300);
    glow.setStops({{0.0, QColor(255, 255, 255, 34)}, {1.0, QColor(255, 255, 255, 0)}});
    p.fillRect(frame, glow);
    QLinearGradient band(QPointF(100, 0), QPointF(360, 260));
    band.setStops({{0.40, QColor(255, 255, 255, 0)},
                   {0.50, QColor(255, 255, 255, 16)},
                   {0.60, QColor(255, 255, 255, 0)}});
    p.fillRect(frame, band);
    p.restore();

    // The lamp is above the top left corner.
    QLinearGradient falloff(QPointF(0, 0), QPointF(frame.width(), frame.height()));
    falloff.setStops({{0.0, QColor(0, 0, 0, 0)}, {1.0, QColor(0, 0, 0, 40)}});
    p.fillRect(frame, falloff);
}

// Sensor grain and a gentle lens vignette.
void finishPhoto(QImage &image, unsigned seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> luma(0.0, 2.4);
    std::normal_distribution<double> chroma(0.0, 0.9);
    const double cx = image.width() / 2.0;
    const double cy = image.height() / 2.0;
    // reach is the distance from centre to corner, so r goes from 0 at the centre to 1 at the
    // corners.
    const double reach = std::hypot(cx, cy);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double r = std::hypot(x - cx, y - cy) / reach;
            // The vignette darkens by 8% at the corners and by 2% halfway out.
            const double fall = 1.0 - 0.08 * r * r;
            // One luma value is shared by all three channels, while chroma is drawn per channel.
            // Values are drawn in a fixed order per pixel, so the grain pattern repeats only for
            // the same seed and image size.
            const double n = luma(rng);
            const std::array<double, 3> c = {qRed(row[x]) * fall + n + chroma(rng),
                                             qGreen(row[x]) * fall + n + chroma(rng),
                                             qBlue(row[x]) * fall + n + chroma(rng)};
            auto clamp = [](double v) {
                return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
            };
            row[x] = qRgb(clamp(c[0]), clamp(c[1]), clamp(c[2]));
        }
    }
}

} // namespace

QPainterPath boardOutline(const BoardShape &shape)
{
    const QRectF &b = shape.body;
    QPainterPath body;
    // The tab starts 2 px above the body's bottom edge, so the union overlaps instead of meeting
    // along a seam. Its lower corners are chamfered by 3 px.
    body.addRoundedRect(b, 3, 3);
    QPainterPath tab;
    tab.addPolygon(QPolygonF({{shape.tabLeft, b.bottom() - 2},
                              {shape.tabRight, b.bottom() - 2},
                              {shape.tabRight, shape.tabBottom - 3},
                              {shape.tabRight - 3, shape.tabBottom},
                              {shape.tabLeft + 3, shape.tabBottom},
                              {shape.tabLeft, shape.tabBottom - 3}}));
    tab.closeSubpath();
    // A notch is cut only when notchLeft < notchRight; equal or reversed values mean no notch.
    if (shape.notchLeft >= shape.notchRight)
        return body.united(tab);
    QPainterPath notch;
    // The notch reaches 6 px below tabBottom, so it cuts cleanly through the tab's lower edge,
    // with 5 px rounded corners at its top.
    notch.addRoundedRect(QRectF(shape.notchLeft, shape.notchTop, shape.notchRight - shape.notchLeft,
                                shape.tabBottom - shape.notchTop + 6),
                         5, 5);
    return body.united(tab).subtracted(notch);
}

void drawGoldFingers(QPainter &p, const BoardShape &shape, std::mt19937 &rng)
{
    // Each finger takes one wear value, ±8%, in run order, so the generator's state after this
    // call depends on the total finger count.
    std::uniform_int_distribution<int> wear(-8, 8);
    for (const FingerRun &run : shape.fingers) {
        for (int i = 0; i < run.count; ++i) {
            const qreal x = run.firstX + kPitch * i;
            const QRectF r(x - 2.8, shape.fingerTop, 5.6, shape.fingerBottom - shape.fingerTop);
            QLinearGradient g(r.left(), 0, r.right(), 0);
            const QColor base = shade(colour::gold, wear(rng));
            g.setStops({{0.0, shade(base, -22)},
                        {0.35, shade(base, 28)},
                        {0.6, base},
                        {1.0, shade(base, -30)}});
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRoundedRect(r, 1.2, 1.2);
        }
    }

    // Bevelled lower edge of the contact tab.
    const qreal y = shape.tabBottom - 0.8;
    p.setPen(QPen(QColor(170, 176, 140, 160), 1.2));
    if (shape.notchLeft < shape.notchRight) {
        p.drawLine(QPointF(shape.tabLeft + 3, y), QPointF(shape.notchLeft, y));
        p.drawLine(QPointF(shape.notchRight, y), QPointF(shape.tabRight - 3, y));
    } else {
        p.drawLine(QPointF(shape.tabLeft + 3, y), QPointF(shape.tabRight - 3, y));
    }
}

QImage renderPhoto(const Photo &photo, int scale)
{
    const QSize &size = photo.size;
    QImage picture = paintLayer(size, [&](QPainter &p) { drawBackground(p, size); });
    const QImage board = paintLayer(size, [&](QPainter &p) { drawBareBoard(p, photo); });
    const QImage lowParts = paintLayer(size, photo.lowParts);
    const QImage tallParts = paintLayer(size, photo.tallParts);
    {
        QPainter p(&picture);
        // Shadow offsets and blur radii are in working pixels, because the painter is not yet
        // scaled; the order from background to tall parts keeps each shadow under its own layer
        // and over the ones below.
        p.drawImage(QPointF(5, 7), shadowOf(board, 7, 0.45));
        p.drawImage(QPointF(0, 0), board);
        p.drawImage(QPointF(3, 4), shadowOf(lowParts, 3, 0.6));
        p.drawImage(QPointF(0, 0), lowParts);
        p.drawImage(QPointF(7, 9), shadowOf(tallParts, 6, 0.55));
        p.drawImage(QPointF(0, 0), tallParts);
        p.setRenderHint(QPainter::Antialiasing);
        // The sheen is painted in picture coordinates after all layers, so its light falls over
        // the parts as well as the board.
        p.scale(kOversample, kOversample);
        drawSheen(p, photo);
    }
    // The working resolution is the 2x picture; the 1x one is scaled down from it.
    QImage small = (scale >= kOversample ? picture
                                         : picture.scaled(size * scale, Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation))
                       .convertToFormat(QImage::Format_RGB32);
    // Grain is added after scaling, so it is one sample per output pixel and is not softened by
    // the downscale.
    finishPhoto(small, photo.grainSeed);
    return small.convertToFormat(QImage::Format_RGB888);
}

} // namespace makeboard
