#include "grid/StampedStitches.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "grid/DrawSurface.h"
#include "grid/GlyphStamps.h"
#include "grid/GridGeometry.h"
#include "grid/GridPoint.h"
#include "grid/KnotBoxes.h"
#include "grid/StitchDrawing.h"
#include "grid/SymbolDrawing.h"
#include "model/Pattern.h"

namespace gemo {

namespace {

// The positions a GP code can take along one axis of its square.
enum Variant : int8_t { kLo, kMid, kHi, kNearLo, kNearHi, kVariants };
// By GP code (1-17): which variant it takes across and down.
constexpr std::array<int8_t, 18> kAcross = {-1,      kLo,    kMid,    kHi,     kLo,     kMid,
                                            kHi,     kLo,    kMid,    kHi,     kNearLo, kMid,
                                            kNearHi, kNearLo, kNearHi, kNearLo, kMid,    kNearHi};
constexpr std::array<int8_t, 18> kDown = {-1,      kLo,     kLo,     kLo,     kMid,    kMid,
                                          kMid,    kHi,     kHi,     kHi,     kNearLo, kNearLo,
                                          kNearLo, kMid,    kMid,    kNearHi, kNearHi, kNearHi};
// The GP codes whose point gives each variant on the first (across) and
// second (down) axis, so the table takes its values from PointOfGP itself.
constexpr std::array<int, kVariants> kAcrossCodes = {GP_TOPLEFT, GP_TOP, GP_TOPRIGHT, GP_QUARTER_UL, GP_QUARTER_UR};
constexpr std::array<int, kVariants> kDownCodes = {GP_TOPLEFT, GP_LEFT, GP_BOTTOMLEFT, GP_QUARTER_UL, GP_QUARTER_LL};

// Device pixels of every variant of the squares first..last along one axis:
// with the glyph shift (strokes sit centred between the lines) and without
// (knot boxes).
class AxisPixels {
public:
    AxisPixels(int32_t first, int32_t last, double size, double tpp, int32_t halfShift, bool down)
        : first_(first), last_(last) {
        const size_t count = static_cast<size_t>(last - first + 1) * kVariants;
        shifted_.resize(count);
        plain_.resize(count);
        for (int32_t i = first; i <= last; ++i) {
            const AxisEdges e = SquareEdges(i, size, 0, tpp);
            for (int v = 0; v < kVariants; ++v) {
                const TwipsPoint p = PointOfGP(e, e, down ? kDownCodes[v] : kAcrossCodes[v]);
                const int32_t twips = down ? p.y : p.x;
                const size_t at = static_cast<size_t>(i - first) * kVariants + v;
                shifted_[at] = TwipsToPixels(twips + halfShift, tpp);
                plain_[at] = TwipsToPixels(twips, tpp);
            }
        }
    }
    bool covers(int32_t i) const { return i >= first_ && i <= last_; }
    int32_t shifted(int32_t i, int v) const { return shifted_[static_cast<size_t>(i - first_) * kVariants + v]; }
    int32_t plain(int32_t i, int v) const { return plain_[static_cast<size_t>(i - first_) * kVariants + v]; }

private:
    int32_t first_, last_;
    std::vector<int32_t> shifted_, plain_;
};

// The pass's glyph shapes: strokes of short extent in a table by their
// extent, each rasterised once (the shared cache may be emptied while the
// pass runs, so the runs are copied).
class PassGlyphs {
public:
    explicit PassGlyphs(int penWidth) : penWidth_(penWidth) { slots_.fill(-1); }

    template <typename Stamp>
    void line(int32_t dx, int32_t dy, Stamp stamp) {
        if (std::abs(dx) > kReach || std::abs(dy) > kReach) {
            stamp(LineRuns(dx, dy, penWidth_));
            return;
        }
        const size_t key = static_cast<size_t>(dx + kReach) * kSide + static_cast<size_t>(dy + kReach);
        if (slots_[key] < 0) {
            slots_[key] = static_cast<int32_t>(shapes_.size());
            shapes_.push_back(LineRuns(dx, dy, penWidth_));
        }
        stamp(shapes_[static_cast<size_t>(slots_[key])]);
    }

private:
    static constexpr int32_t kReach = 31;
    static constexpr size_t kSide = 2 * kReach + 1;
    int penWidth_;
    std::array<int32_t, kSide * kSide> slots_;
    std::vector<std::vector<PixelRun>> shapes_;
};

// The image's pixels, taken once for the pass (asking the image for them
// checks whether it must copy them first).
struct Pixels {
    uchar* bits;
    qsizetype stride;
    int left, top, right, bottom;  // the pixels the pass may change, inclusive

    Pixels(QImage& image, const QRect& clip)
        : bits(image.bits()), stride(image.bytesPerLine()), left(clip.left()), top(clip.top()),
          right(clip.right()), bottom(clip.bottom()) {}

    void stamp(const std::vector<PixelRun>& runs, int32_t ax, int32_t ay, QRgb pixel) const {
        for (const PixelRun& r : runs) {
            const int y = ay + r.dy;
            if (y < top || y > bottom) continue;
            const int x0 = std::max(ax + r.x0, left), x1 = std::min(ax + r.x0 + r.length, right + 1);
            if (x0 >= x1) continue;
            auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(line + x0, line + x1, pixel);
        }
    }
};

}  // namespace

bool DrawStitchesStamped(const std::vector<int32_t>& visible, const SquareRect& drawn, DrawSurface& surface,
                         const Pattern& pattern, GridGeometry& geometry, StitchBatch& batch) {
    QPoint origin;
    QRect clip;
    QImage* image = surface.directPixels(origin, clip);
    const DeviceInfo& device = surface.device();
    if (!image || (device.target != DrawTarget::Screen && device.target != DrawTarget::Export)) return false;
    const StitchStyle& style = batch.style(pattern, geometry);
    if (style.colourMode == -1 || style.colourMode == kSymbolsColourMode || style.outline || batch.gathersLines())
        return false;

    const int meshX = pattern.GetPatternClothCountX(), meshY = pattern.GetPatternClothCountY();
    // Stitches of the view end at most a square beyond it; the rest (long
    // Gobelin stitches) take the general way.
    const AxisPixels across(drawn.left - 2, drawn.right + 2, geometry.exactSquareWidth(device, meshX, meshY),
                            device.tppX, style.shiftX / 2, false);
    const AxisPixels down(drawn.top - 2, drawn.bottom + 2, geometry.exactSquareHeight(device, meshX, meshY),
                          device.tppY, style.shiftY / 2, true);
    const int32_t knotShiftX = style.shiftX / WholeTwipsPerPixel(device.tppX);
    const int32_t knotShiftY = style.shiftY / WholeTwipsPerPixel(device.tppY);

    std::array<QRgb, 256> colours{};
    std::array<bool, 256> known{};
    auto colourOf = [&](uint8_t pal) {
        if (!known[pal]) {
            colours[pal] = 0xFF000000u | StitchColour(pattern, pal, style.colourMode).rgb();
            known[pal] = true;
        }
        return colours[pal];
    };
    PassGlyphs glyphs(style.penWidth);
    const int32_t ox = origin.x(), oy = origin.y();
    const Pixels pixels(*image, clip);

    for (int32_t slot : visible) {
        const StitchRecord& s = pattern.stitch(slot);
        if (s.IsDeleted != 0) continue;
        if (s.StitchType == STITCH_FKNOT) {
            if (s.StartGP >= 1 && s.StartGP <= 9) {
                const KnotBox& k = kKnotBoxes[s.StartGP - 1];
                const int32_t c1 = s.StartX + k.dx1, r1 = s.StartY + k.dy1, c2 = s.StartX + k.dx2,
                              r2 = s.StartY + k.dy2;
                if (across.covers(c1) && across.covers(c2) && down.covers(r1) && down.covers(r2)) {
                    const int32_t left = across.plain(c1, kAcross[k.gp1]) + knotShiftX;
                    const int32_t top = down.plain(r1, kDown[k.gp1]) + knotShiftY;
                    const int32_t width = across.plain(c2, kAcross[k.gp2]) - left;
                    const int32_t height = down.plain(r2, kDown[k.gp2]) - top;
                    if (FitsStamp(width, height)) {
                        pixels.stamp(EllipseRuns(width, height), left - ox, top - oy, colourOf(s.PalIndex));
                        continue;
                    }
                }
            }
        } else if (s.StartGP >= 1 && s.StartGP <= 17 && s.EndGP >= 1 && s.EndGP <= 17 && across.covers(s.StartX) &&
                   across.covers(s.EndX) && down.covers(s.StartY) && down.covers(s.EndY)) {
            const int32_t x1 = across.shifted(s.StartX, kAcross[s.StartGP]);
            const int32_t y1 = down.shifted(s.StartY, kDown[s.StartGP]);
            const int32_t x2 = across.shifted(s.EndX, kAcross[s.EndGP]);
            const int32_t y2 = down.shifted(s.EndY, kDown[s.EndGP]);
            if (FitsStamp(x2 - x1, y2 - y1)) {
                const QRgb pixel = colourOf(s.PalIndex);
                glyphs.line(x2 - x1, y2 - y1,
                            [&](const std::vector<PixelRun>& runs) { pixels.stamp(runs, x1 - ox, y1 - oy, pixel); });
                continue;
            }
        }
        DrawStitch(slot, surface, pattern, geometry, 0, 0, &batch);
    }
    return true;
}

}  // namespace gemo
