#pragma once
// Stitch glyphs as runs of pixels. A glyph with the same shape always covers
// the same pixels relative to its start, so it is rasterised once with the
// painter and then stamped straight into an image: a screenful of stitches
// costs a few row fills each instead of a stroked path each.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

class QImage;

namespace gemo {

// Glyphs are rasterised into a scratch image as large as the glyph, so only
// glyphs up to this many pixels across and down are stamped; longer strokes
// (a Gobelin stitch over many squares at a high zoom) go to the painter, which
// clips them to the surface.
constexpr int32_t kMaxStampExtent = 512;
inline bool FitsStamp(int32_t width, int32_t height) {
    return width >= -kMaxStampExtent && width <= kMaxStampExtent && height >= -kMaxStampExtent &&
           height <= kMaxStampExtent;
}

struct PixelRun {
    int32_t dy = 0;  // row relative to the anchor
    int32_t x0 = 0;  // first column relative to the anchor
    int32_t length = 0;
};

// Runs of a straight stroke from (0, 0) to (dx, dy) with the stitch pen of
// `penWidth` pixels (the thinnest pen for 1 or less).
const std::vector<PixelRun>& LineRuns(int32_t dx, int32_t dy, int penWidth);
// Runs of a filled ellipse in the box (0, 0, width, height).
const std::vector<PixelRun>& EllipseRuns(int32_t width, int32_t height);

// Fills the runs at `anchor` (image pixels) with an opaque colour, clipped to
// `clip` (image pixels inside the image). The image is RGB32 or ARGB32.
void StampRuns(QImage& image, const std::vector<PixelRun>& runs, QPoint anchor, QRgb colour, const QRect& clip);

}  // namespace gemo
