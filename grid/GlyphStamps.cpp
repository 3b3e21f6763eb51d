/*
 * Turns glyph shapes into cached pixel runs and stamps them into 32-bit images. LineRuns and
 * EllipseRuns paint a shape once into a transparent scratch image, keep each row's stretches of
 * painted pixels as runs relative to the shape's start, and share one cache keyed by shape kind
 * and size; StampRuns then writes those runs into an image as opaque row fills, clipped to a
 * rectangle.
 */
#include "grid/GlyphStamps.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <unordered_map>

namespace gemo {

namespace {

constexpr size_t kMaxCachedGlyphs = 4096;

// Paints with the painter into a scratch image and records the pixels it set.
template <typename Paint>
std::vector<PixelRun> rasterise(int32_t width, int32_t height, int32_t margin, Paint paint) {
    // The margin on every side leaves room for pen caps reaching past the shape's box; a run
    // starting at scratch pixel (5, 3) with margin 2 is stored as dy 1, x0 3.
    QImage scratch(width + 2 * margin + 1, height + 2 * margin + 1, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(margin, margin);
        paint(p);
    }
    std::vector<PixelRun> runs;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width();) {
            if (qAlpha(line[x]) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < scratch.width() && qAlpha(line[x]) != 0) ++x;
            runs.push_back({y - margin, start - margin, x - start});
        }
    }
    return runs;
}

std::unordered_map<uint64_t, std::vector<PixelRun>>& cache() {
    static std::unordered_map<uint64_t, std::vector<PixelRun>> glyphs;
    // Once the cache holds more than kMaxCachedGlyphs shapes it is emptied wholesale on the next
    // lookup, so it holds at most one entry past the limit.
    if (glyphs.size() > kMaxCachedGlyphs) glyphs.clear();
    return glyphs;
}

uint64_t key(uint64_t kind, int32_t a, int32_t b, int32_t c) {
    // Each value keeps its low 20 bits (negative values through their two's-complement bits), and
    // the kind takes the top four bits.
    auto field = [](int32_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v) & 0xFFFFFu); };
    return (kind << 60) | (field(a) << 40) | (field(b) << 20) | field(c);
}

}  // namespace

const std::vector<PixelRun>& LineRuns(int32_t dx, int32_t dy, int penWidth) {
    const int width = std::max(penWidth, 1);
    auto& glyphs = cache();
    auto [it, added] = glyphs.try_emplace(key(1, dx, dy, width));
    if (added) {
        const int32_t margin = width + 2;
        const QPen pen = width <= 1 ? QPen(Qt::black, 0) : QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // A line towards negative dx or dy is drawn shifted into the positive box and its runs
        // shifted back: for dx = -10 the painter moves right by 10 and each run's x0 then drops by
        // 10.
        const int32_t left = std::min(0, dx), top = std::min(0, dy);
        it->second = rasterise(std::abs(dx), std::abs(dy), margin, [&](QPainter& p) {
            p.translate(-left, -top);
            p.setPen(pen);
            p.drawLine(0, 0, dx, dy);
        });
        for (PixelRun& r : it->second) r.dy += top, r.x0 += left;
    }
    return it->second;
}

const std::vector<PixelRun>& EllipseRuns(int32_t width, int32_t height) {
    auto& glyphs = cache();
    auto [it, added] = glyphs.try_emplace(key(2, width, height, 0));
    if (added) {
        it->second = rasterise(std::abs(width), std::abs(height), 2, [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(QRect(0, 0, width, height));
        });
    }
    return it->second;
}

void StampRuns(QImage& image, const std::vector<PixelRun>& runs, QPoint anchor, QRgb colour, const QRect& clip) {
    // The top byte is forced to 0xFF so the stamped pixel is opaque in ARGB32 too.
    const QRgb pixel = 0xFF000000u | colour;
    for (const PixelRun& r : runs) {
        const int y = anchor.y() + r.dy;
        if (y < clip.top() || y > clip.bottom()) continue;
        const int x0 = std::max(anchor.x() + r.x0, clip.left());
        // Runs end exclusively, so the clip's inclusive right edge becomes right() + 1.
        const int x1 = std::min(anchor.x() + r.x0 + r.length, clip.right() + 1);
        if (x0 >= x1) continue;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + x0, line + x1, pixel);
    }
}

}  // namespace gemo
