/*
 * Turns 1-based square indexes into twips edges aligned to device pixels, and picks a square's
 * named points from those edges. SquareEdges computes each edge from its own index alone and then
 * snaps it, so one square's right edge equals the next square's left edge. GridPointMemo keeps the
 * last edges per axis and recomputes whenever any input differs.
 */
#include "grid/GridPoint.h"

#include <cstdlib>

#include "model/Rounding.h"

namespace gemo {

namespace {

int32_t rounded(double v) { return static_cast<int32_t>(roundHalfEven(v)); }

}  // namespace

int32_t TwipsToPixels(double twips, double twipsPerPixel) { return rounded(twips / twipsPerPixel); }

// At 15 twips per pixel, v 100 leaves a rest of 1000 hundredths, or 10 twips, which gives 90. A
// negative v moves toward zero: -100 gives -90.
int32_t SnapToPixel(int32_t v, double twipsPerPixel) {
    // Hundredths keep fractional ratios (1.2 twips per printer pixel) exact.
    const int64_t hundredths = static_cast<int64_t>(v) * 100;
    const auto step = static_cast<int64_t>(roundHalfEven(twipsPerPixel * 100));
    const int64_t rest = hundredths % step;  // keeps the sign of v
    return v - rounded(static_cast<double>(rest) / 100.0);
}

AxisEdges SquareEdges(int32_t index, double size, int32_t offset, double twipsPerPixel) {
    AxisEdges e;
    // With size 160.5, index 2, offset 0 and 15 twips per pixel, lo rounds 160.5 and snaps to 150,
    // hi rounds 321 and snaps to 315, and mid is 150 + 82.
    e.lo = SnapToPixel(rounded((index - 1) * size + offset), twipsPerPixel);
    e.hi = SnapToPixel(rounded(index * size + offset), twipsPerPixel);
    e.mid = e.lo + (e.hi - e.lo) / 2;
    return e;
}

TwipsPoint PointOfGP(const AxisEdges& h, const AxisEdges& v, int gp) {
    // Quarter points lie halfway between an edge and the centre: lo 150, mid 232 and hi 315 give
    // 191 and 274.
    const double qx = (h.mid - h.lo) / 2.0;
    const double qy = (v.mid - v.lo) / 2.0;
    const int32_t nearLeft = rounded(h.lo + qx), nearRight = rounded(h.hi - qx);
    const int32_t nearTop = rounded(v.lo + qy), nearBottom = rounded(v.hi - qy);
    switch (gp) {
    case GP_TOPLEFT: return {h.lo, v.lo};
    case GP_TOP: return {h.mid, v.lo};
    case GP_TOPRIGHT: return {h.hi, v.lo};
    case GP_LEFT: return {h.lo, v.mid};
    case GP_CENTRE: return {h.mid, v.mid};
    case GP_RIGHT: return {h.hi, v.mid};
    case GP_BOTTOMLEFT: return {h.lo, v.hi};
    case GP_BOTTOM: return {h.mid, v.hi};
    case GP_BOTTOMRIGHT: return {h.hi, v.hi};
    case GP_QUARTER_UL: return {nearLeft, nearTop};
    case GP_QUARTER_U: return {h.mid, nearTop};
    case GP_QUARTER_UR: return {nearRight, nearTop};
    case GP_QUARTER_L: return {nearLeft, v.mid};
    case GP_QUARTER_R: return {nearRight, v.mid};
    case GP_QUARTER_LL: return {nearLeft, nearBottom};
    case GP_QUARTER_D: return {h.mid, nearBottom};
    case GP_QUARTER_LR: return {nearRight, nearBottom};
    default: return {0, 0};
    }
}

AxisEdges GridPointMemo::edges(int axis, int32_t index, double size, int32_t offset, double tpp) {
    Entry& m = entries_[axis];
    // Sizes and ratios compare exactly, so any change in them is a miss.
    if (!(m.valid && m.index == index && m.offset == offset && m.size == size && m.tpp == tpp)) {
        m.edges = SquareEdges(index, size, offset, tpp);
        m.valid = true, m.index = index, m.offset = offset, m.size = size, m.tpp = tpp;
    }
    return m.edges;
}

void GridPointMemo::clear() { entries_[0].valid = entries_[1].valid = false; }

}  // namespace gemo
