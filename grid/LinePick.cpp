/*
 * Finds which long stitch or cut line lies under the pointer, measuring in whole screen pixels,
 * and gives the line width for drawing lines. Holes given as square and GP code become screen
 * pixels through GridPointXY; SegmentPickDistance projects the pointer onto a segment and accepts
 * it within the pick tolerance. closest scans 1-based records and keeps the nearest accepted one.
 */
#include "grid/LinePick.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "grid/GridGeometry.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

// Half-even: 2.5 rounds to 2 and 3.5 to 4.
int32_t rounded(double v) { return static_cast<int32_t>(roundHalfEven(v)); }

PixelXY screenPixel(GridGeometry& geometry, int32_t x, int32_t y, int gp) {
    const TwipsPoint t = geometry.GridPointXY(x, y, gp, 0, 0, geometry.screenDevice());
    return {t.x / WholeTwipsPerPixel(geometry.screenTppX()), t.y / WholeTwipsPerPixel(geometry.screenTppY())};
}

double distance(GridGeometry& geometry, int16_t x, int16_t y, int16_t gp, int32_t x1, int32_t y1, int gp1,
                int32_t x2, int32_t y2, int gp2) {
    return SegmentPickDistance(screenPixel(geometry, x1, y1, gp1), screenPixel(geometry, x2, y2, gp2),
                               screenPixel(geometry, x, y, gp));
}

// Index of the strictly closest candidate, -1 when none is in reach.
template <typename Distance>
int32_t closest(int32_t count, Distance distanceOf) {
    int32_t best = -1;
    double bestDistance = 0;
    for (int32_t i = 1; i <= count; ++i) {
        const double d = distanceOf(i);
        if (d < 0) continue;
        // Only a strictly smaller distance replaces the best, so of equal distances the lowest
        // index wins.
        if (best == -1 || d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

}  // namespace

double SegmentPickDistance(PixelXY a, PixelXY b, PixelXY p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // A segment whose ends fall on the same pixel has zero length and cannot be picked.
    const double length = roundHalfEven(dx * dx + dy * dy);
    if (length == 0) return -1;
    // t is the projection along the segment, 0 at a and 1 at b; outside that range the nearest
    // point would lie past an end.
    const double t = (dx * (p.x - a.x) + (p.y - a.y) * dy) / length;
    if (t < 0 || t > 1) return -1;
    // Example: a (0, 0), b (10, 0), p (4, 3): length 100, t 0.4, foot (4, 0), distance 3.
    const double fx = roundHalfEven(a.x + dx * t), fy = roundHalfEven(a.y + dy * t);
    const double d = std::sqrt((p.x - fx) * (p.x - fx) + (p.y - fy) * (p.y - fy));
    return d <= kPickTolerancePixels ? d : -1;
}

double DistanceToSegment(GridGeometry& geometry, int16_t x, int16_t y, int16_t gp, const StitchRecord& s) {
    return distance(geometry, x, y, gp, s.StartX, s.StartY, s.StartGP, s.EndX, s.EndY, s.EndGP);
}

double DistanceToSegment(GridGeometry& geometry, int16_t x, int16_t y, int16_t gp, const CutLineRecord& c) {
    // Cut lines run between the top-left corners of their squares.
    return distance(geometry, x, y, gp, c.StartX, c.StartY, GP_TOPLEFT, c.EndX, c.EndY, GP_TOPLEFT);
}

int32_t GetClosestLongStitch(const Pattern& pattern, GridGeometry& geometry, int16_t x, int16_t y, int16_t gp) {
    return closest(pattern.StitchCount(), [&](int32_t i) {
        const StitchRecord& s = pattern.stitch(i);
        // Deleted stitches and other stitch types give -1 and are skipped by closest.
        if (s.IsDeleted != 0 || s.StitchType != STITCH_LONG) return -1.0;
        return DistanceToSegment(geometry, x, y, gp, s);
    });
}

int32_t GetClosestCutLine(const Pattern& pattern, GridGeometry& geometry, int16_t x, int16_t y, int16_t gp) {
    return closest(pattern.GetAutoOutlineCount(),
                   [&](int32_t i) { return DistanceToSegment(geometry, x, y, gp, pattern.cutLine(i)); });
}

PixelXY CutLineFreeEnd(int16_t ax, int16_t ay, int16_t x, int16_t y) {
    // The free end snaps to a vertical or horizontal line from the anchor, whichever the pointer
    // is further along; a tie goes vertical, e.g. anchor (5, 5) and pointer (8, 8) give (5, 8).
    if (std::abs(y - ay) >= std::abs(x - ax)) return {ax, y};
    return {x, ay};
}

int32_t DrawingLineWidth(const GridGeometry& geometry, DrawTarget target) {
    const Options& o = options();
    const bool printer = target == DrawTarget::Printer;
    // Square size in twips: zoom percent of 1440 over the cloth count, e.g. 100% and 14 gives 103.
    const int32_t square = rounded(geometry.zoom() / 100.0 * 1440 / geometry.pattern().GetPatternClothCountX());
    const double percentage = printer ? o.PrintBackStitchLineWidthPercentage : o.BackStitchLineWidthPercentage;
    const double tpp = printer ? geometry.printerTppX() : geometry.screenTppX();
    // e.g. 10% of 103 is 10 twips, over 15 tpp rounds to 1; the max keeps at least one pixel.
    return std::max(1, rounded(rounded(square * percentage / 100) / tpp));
}

}  // namespace gemo
