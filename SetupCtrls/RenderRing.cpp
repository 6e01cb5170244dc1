#include "RenderRing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The ring is computed in single precision throughout, one rounding per
// operation, so every build gives the same bits.
//
// Per pixel, with (u, v) the pixel's place in the unit square:
//   d2 = u² + v²; outside the ellipse (d2 ≥ 1) nothing changes;
//   w = 0.16 inside radius 0.77 (d2 < 0.5929), else 1 − |√d2 − 0.875| × 8;
//   flare: w × 2, and above 1 it folds back (2 − w) over a white base;
//   t = w × strength, s = 1 − t; each colour byte := Round(s × base + t × colour).
//
// Each row splits into spans: outside, ring, inner disc, ring, outside. They
// are contiguous because u is monotonic in x and rounding is monotonic, so
// d2 along a row falls and then rises. Outside spans are skipped, the inner
// disc needs no square root, and only ring pixels pay for one.

namespace {

constexpr float kInnerDisc = 0.5929f;
constexpr float kInnerWeight = 0.16f;

// Adding 1.5 × 2^23 to a value in [0, 2^22) leaves no fraction bits, so the
// sum is rounded to an integer by the default rounding mode (nearest, ties to
// even: the same as Round) and its low mantissa bits hold that integer.
constexpr float kRoundMagic = 12582912.0f;

struct RingParams
{
    float strength;
    float blue, green, red;
    float innerT, innerS; // the inner disc's t and s
};

quint32 roundedByte(float value)
{
    const float rounded = value + kRoundMagic;
    quint32 bits;
    std::memcpy(&bits, &rounded, sizeof bits);
    return bits & 0xFFu;
}

// One pixel with weights t and s; the fourth byte is kept.
quint32 blendPixel(quint32 px, float t, float s, const RingParams &p)
{
    const float b = float(px & 0xFFu);
    const float g = float((px >> 8) & 0xFFu);
    const float r = float((px >> 16) & 0xFFu);
    return roundedByte(s * b + t * p.blue) | (roundedByte(s * g + t * p.green) << 8) |
           (roundedByte(s * r + t * p.red) << 16) | (px & 0xFF000000u);
}

// Ring pixels from..to of one row.
void blendRing(quint32 *row, int from, int to, const float *uu, float vv, bool flare,
               const RingParams &p)
{
    for (int x = from; x <= to; ++x) {
        const float d2 = uu[x] + vv;
        float w = 1.0f - std::fabs(std::sqrt(d2) - 0.875f) * 8.0f;
        quint32 px = row[x];
        if (flare) {
            w = w * 2.0f;
            if (w > 1.0f) {
                // The crest: a white base whose fourth byte is 0.
                w = 2.0f - w;
                px = 0x00FFFFFFu;
            }
        }
        const float t = w * p.strength;
        row[x] = blendPixel(px, t, 1.0f - t, p);
    }
}

void blendRows(const std::vector<RingShape::Row> &rows, uchar *bits, qsizetype stride,
               const float *uu, bool flare, const RingParams &p)
{
    for (const RingShape::Row &r : rows) {
        auto *row = reinterpret_cast<quint32 *>(bits + r.y * stride);
        if (r.innerFirst > r.innerLast) {
            blendRing(row, r.first, r.last, uu, r.vv, flare, p);
            continue;
        }
        blendRing(row, r.first, r.innerFirst - 1, uu, r.vv, flare, p);
        for (int x = r.innerFirst; x <= r.innerLast; ++x)
            row[x] = blendPixel(row[x], p.innerT, p.innerS, p);
        blendRing(row, r.innerLast + 1, r.last, uu, r.vv, flare, p);
    }
}

} // namespace

RingShape::RingShape(int a, int b, QSize bitmap) : m_size(bitmap)
{
    if (a < 1 || b < 1 || bitmap.isEmpty())
        return;
    const int width = bitmap.width();
    const int lastX = std::min(a, width - 1);
    const int lastY = std::min(b, bitmap.height() - 1);
    const float sx = 2.0f / float(a);
    const float sy = 2.0f / float(b);
    // Columns past the ellipse lie outside it.
    m_uu.assign(size_t(width), 2.0f);
    for (int x = 0; x <= lastX; ++x) {
        const float u = float(x) * sx - 1.0f;
        m_uu[x] = u * u;
    }
    const float *uu = m_uu.data();
    for (int y = 0; y <= lastY; ++y) {
        const float v = float(y) * sy - 1.0f;
        const float vv = v * v;
        Row r{y, 0, lastX, 0, 0, vv};
        while (r.first <= r.last && uu[r.first] + vv >= 1.0f)
            ++r.first;
        if (r.first > r.last)
            continue;
        while (uu[r.last] + vv >= 1.0f)
            --r.last;
        r.innerFirst = r.first;
        while (r.innerFirst <= r.last && uu[r.innerFirst] + vv >= kInnerDisc)
            ++r.innerFirst;
        r.innerLast = r.last;
        while (r.innerLast >= r.innerFirst && uu[r.innerLast] + vv >= kInnerDisc)
            --r.innerLast;
        m_rows.push_back(r);
    }
}

void RenderRing(QImage &bitmap, int a, int b, bool flare, TColor colour, float strength)
{
    RenderRing(bitmap, RingShape(a, b, bitmap.size()), flare, colour, strength);
}

void RenderRing(QImage &bitmap, const RingShape &shape, bool flare, TColor colour, float strength)
{
    const QImage::Format format = bitmap.format();
    if (format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied &&
        format != QImage::Format_RGB32)
        return;
    if (shape.isEmpty() || shape.bitmapSize() != bitmap.size() || !std::isfinite(strength))
        return;

    const TColor rgb = colour.isSystem() ? TColor::fromQColor(colour.toQColor()) : colour;
    RingParams params;
    // With a strength from 0 to 1 every blend stays within 0..255.
    params.strength = std::clamp(strength, 0.0f, 1.0f);
    params.blue = float(rgb.blue());
    params.green = float(rgb.green());
    params.red = float(rgb.red());
    const float innerW = flare ? 2.0f * kInnerWeight : kInnerWeight; // never above 1
    params.innerT = innerW * params.strength;
    params.innerS = 1.0f - params.innerT;

    blendRows(shape.rows(), bitmap.bits(), bitmap.bytesPerLine(), shape.uu().data(), flare, params);
}
