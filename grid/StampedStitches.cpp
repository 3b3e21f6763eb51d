#include "grid/StampedStitches.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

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
    explicit PassGlyphs(int penWidth) : penWidth_(penWidth) {
        lines_.fill(-1);
        ellipses_.fill(-1);
    }

    // A stroke from (0, 0) to (dx, dy), handed to `stamp`.
    template <typename Stamp>
    void line(int32_t dx, int32_t dy, Stamp stamp) {
        auto make = [&]() -> const std::vector<PixelRun>& { return LineRuns(dx, dy, penWidth_); };
        if (!near(dx, dy)) {
            stamp(copied(make));
            return;
        }
        stamp(shape(lines_[key(dx, dy)], make));
    }

    // A filled ellipse in the box (0, 0, width, height), handed to `stamp`.
    template <typename Stamp>
    void ellipse(int32_t width, int32_t height, Stamp stamp) {
        auto make = [&]() -> const std::vector<PixelRun>& { return EllipseRuns(width, height); };
        if (!near(width, height)) {
            stamp(copied(make));
            return;
        }
        stamp(shape(ellipses_[key(width, height)], make));
    }

private:
    static constexpr int32_t kReach = 31;
    static constexpr size_t kSide = 2 * kReach + 1;
    static bool near(int32_t a, int32_t b) { return std::abs(a) <= kReach && std::abs(b) <= kReach; }
    static size_t key(int32_t a, int32_t b) {
        return static_cast<size_t>(a + kReach) * kSide + static_cast<size_t>(b + kReach);
    }
    template <typename Make>
    const std::vector<PixelRun>& shape(int32_t& slot, Make make) {
        if (slot < 0) {
            slot = static_cast<int32_t>(shapes_.size());
            shapes_.push_back(copied(make));
        }
        return shapes_[static_cast<size_t>(slot)];
    }
    // The shared shapes are made and read by one thread at a time.
    template <typename Make>
    std::vector<PixelRun> copied(Make make) {
        static std::mutex shared;
        std::lock_guard<std::mutex> lock(shared);
        return make();
    }

    int penWidth_;
    std::array<int32_t, kSide * kSide> lines_, ellipses_;
    std::vector<std::vector<PixelRun>> shapes_;
};

// Where a pass stamps: the image's pixels (taken once: asking the image for
// them checks whether it must copy them first) or a layer of its own, and the
// pixels it may change.
struct Pixels {
    uchar* bits;        // the pixel at `corner`
    qsizetype stride;
    QPoint corner;      // image pixel held at `bits`
    int left, top, right, bottom;  // image pixels the pass may change, inclusive

    Pixels(uchar* bits, qsizetype stride, QPoint corner, const QRect& clip)
        : bits(bits), stride(stride), corner(corner), left(clip.left()), top(clip.top()), right(clip.right()),
          bottom(clip.bottom()) {}

    void stamp(const std::vector<PixelRun>& runs, int32_t ax, int32_t ay, QRgb pixel) const {
        for (const PixelRun& r : runs) {
            const int y = ay + r.dy;
            if (y < top || y > bottom) continue;
            const int x0 = std::max(ax + r.x0, left), x1 = std::min(ax + r.x0 + r.length, right + 1);
            if (x0 >= x1) continue;
            auto* line = reinterpret_cast<QRgb*>(bits + (y - corner.y()) * stride) - corner.x();
            std::fill(line + x0, line + x1, pixel);
        }
    }
};

// What the halves of one pass share; read only while they run.
struct Pass {
    const Pattern& pattern;
    const AxisPixels& across;
    const AxisPixels& down;
    int32_t knotShiftX, knotShiftY;
    int32_t ox, oy;  // the image's origin in drawing pixels
    int penWidth;
    int16_t colourMode;
};

// The pass's stitch colours by palette entry, worked out on first use.
class PassColours {
public:
    PassColours(const Pattern& pattern, int16_t mode) : pattern_(pattern), mode_(mode) {}
    QRgb operator()(uint8_t pal) {
        if (!known_[pal]) {
            colours_[pal] = 0xFF000000u | StitchColour(pattern_, pal, mode_).rgb();
            known_[pal] = true;
        }
        return colours_[pal];
    }

private:
    const Pattern& pattern_;
    int16_t mode_;
    std::array<QRgb, 256> colours_{};
    std::array<bool, 256> known_{};
};

}  // namespace

// Stitches at which a pass is shared between two threads.
size_t gStitchesForTwoHalves = 20000;

namespace {

// Stamps the glyph of `s` into `pixels`; false, having stamped nothing, when
// the tables do not cover it and the painter must draw it.
bool stampStitch(const StitchRecord& s, const Pass& pass, PassGlyphs& glyphs, const Pixels& pixels,
                 PassColours& colourOf) {
    const AxisPixels& across = pass.across;
    const AxisPixels& down = pass.down;
    if (s.StitchType == STITCH_FKNOT) {
        if (s.StartGP < 1 || s.StartGP > 9) return false;
        const KnotBox& k = kKnotBoxes[s.StartGP - 1];
        const int32_t c1 = s.StartX + k.dx1, r1 = s.StartY + k.dy1, c2 = s.StartX + k.dx2, r2 = s.StartY + k.dy2;
        if (!across.covers(c1) || !across.covers(c2) || !down.covers(r1) || !down.covers(r2)) return false;
        const int32_t left = across.plain(c1, kAcross[k.gp1]) + pass.knotShiftX;
        const int32_t top = down.plain(r1, kDown[k.gp1]) + pass.knotShiftY;
        const int32_t width = across.plain(c2, kAcross[k.gp2]) - left;
        const int32_t height = down.plain(r2, kDown[k.gp2]) - top;
        if (!FitsStamp(width, height)) return false;
        const QRgb pixel = colourOf(s.PalIndex);
        glyphs.ellipse(width, height, [&](const std::vector<PixelRun>& runs) {
            pixels.stamp(runs, left - pass.ox, top - pass.oy, pixel);
        });
        return true;
    }
    if (s.StartGP < 1 || s.StartGP > 17 || s.EndGP < 1 || s.EndGP > 17 || !across.covers(s.StartX) ||
        !across.covers(s.EndX) || !down.covers(s.StartY) || !down.covers(s.EndY))
        return false;
    const int32_t x1 = across.shifted(s.StartX, kAcross[s.StartGP]);
    const int32_t y1 = down.shifted(s.StartY, kDown[s.StartGP]);
    const int32_t x2 = across.shifted(s.EndX, kAcross[s.EndGP]);
    const int32_t y2 = down.shifted(s.EndY, kDown[s.EndGP]);
    if (!FitsStamp(x2 - x1, y2 - y1)) return false;
    const QRgb pixel = colourOf(s.PalIndex);
    glyphs.line(x2 - x1, y2 - y1,
                [&](const std::vector<PixelRun>& runs) { pixels.stamp(runs, x1 - pass.ox, y1 - pass.oy, pixel); });
    return true;
}

// Stamps the stitches of visible[from, to) in order. A stitch the painter must
// draw is handed to `paint`, or, without one, ends the run: returns the
// position where the run stopped.
size_t stampRun(const std::vector<int32_t>& visible, size_t from, size_t to, const Pass& pass, const Pixels& pixels,
                const std::function<void(int32_t)>* paint) {
    PassGlyphs glyphs(pass.penWidth);
    PassColours colourOf(pass.pattern, pass.colourMode);
    for (size_t i = from; i < to; ++i) {
        const StitchRecord& s = pass.pattern.stitch(visible[i]);
        if (s.IsDeleted != 0 || stampStitch(s, pass, glyphs, pixels, colourOf)) continue;
        if (!paint) return i;
        (*paint)(visible[i]);
    }
    return to;
}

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

    const Pass pass{pattern, across, down, knotShiftX, knotShiftY, origin.x(), origin.y(), style.penWidth,
                    style.colourMode};
    const std::function<void(int32_t)> paint = [&](int32_t slot) {
        DrawStitch(slot, surface, pattern, geometry, 0, 0, &batch);
    };
    const Pixels onImage(image->bits(), image->bytesPerLine(), QPoint(0, 0), clip);
    if (visible.size() < gStitchesForTwoHalves || clip.isEmpty() || std::thread::hardware_concurrency() < 2) {
        stampRun(visible, 0, visible.size(), pass, onImage, &paint);
        return true;
    }
    // Many stitches are shared out: the first half of the list is stamped
    // into the image while the second half is stamped into a clear layer that
    // is then laid over it, so every pixel ends with the last stitch of the
    // list that covers it. The second half stops at a stitch the painter must
    // draw; the rest of the list follows in order once the layer is laid.
    const size_t half = visible.size() / 2;
    // A layer up to a large screen's size is kept clear between passes
    // (laying it clears it), so a pass neither allocates nor clears it.
    constexpr size_t kKeptLayerPixels = size_t{1} << 23;
    thread_local std::vector<QRgb> kept;
    std::vector<QRgb> once;
    const size_t area = static_cast<size_t>(clip.width()) * static_cast<size_t>(clip.height());
    std::vector<QRgb>& layer = area <= kKeptLayerPixels ? kept : once;
    if (layer.size() < area) layer.assign(area, 0);
    const Pixels onLayer(reinterpret_cast<uchar*>(layer.data()), clip.width() * qsizetype{sizeof(QRgb)},
                         clip.topLeft(), clip);
    size_t stopped = half;
    std::thread second([&] { stopped = stampRun(visible, half, visible.size(), pass, onLayer, nullptr); });
    stampRun(visible, 0, half, pass, onImage, &paint);
    second.join();
    for (int y = 0; y < clip.height(); ++y) {
        auto* to = reinterpret_cast<QRgb*>(image->scanLine(clip.top() + y)) + clip.left();
        QRgb* from = layer.data() + static_cast<size_t>(y) * static_cast<size_t>(clip.width());
        for (int x = 0; x < clip.width(); ++x)
            if (from[x] != 0) to[x] = std::exchange(from[x], 0);
    }
    stampRun(visible, stopped, visible.size(), pass, onImage, &paint);
    return true;
}

}  // namespace gemo
