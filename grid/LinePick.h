#pragma once
// Picking Gobelin stitches and cut lines with the mouse, and the rule that
// keeps a drawn cut line horizontal or vertical. A click measures from the
// centre of its click zone (zone 1-9 used as a GP code) to each line, in
// screen pixels; lines more than 20 pixels away, or whose nearest point
// would lie beyond an end, are not picked.
#include <cstdint>

#include "grid/DrawTarget.h"

namespace gemo {

class GridGeometry;
class Pattern;
struct CutLineRecord;
struct StitchRecord;

struct PixelXY {
    int32_t x = 0, y = 0;
};

inline constexpr double kPickTolerancePixels = 20;

// Distance from p to the segment a-b in pixels, or -1 when the foot of the
// perpendicular lies beyond an end, the segment has no length, or the
// distance exceeds the pick tolerance.
double SegmentPickDistance(PixelXY a, PixelXY b, PixelXY p);

// The same for a click at square (x, y) and GP code, measured on the screen.
double DistanceToSegment(GridGeometry& geometry, int16_t x, int16_t y, int16_t gp, const StitchRecord& stitch);
double DistanceToSegment(GridGeometry& geometry, int16_t x, int16_t y, int16_t gp, const CutLineRecord& line);

// The closest live Gobelin stitch (or cut line) to the click, -1 when none
// is within reach. On equal distances the one stored first wins.
int32_t GetClosestLongStitch(const Pattern& pattern, GridGeometry& geometry, int16_t x, int16_t y, int16_t gp);
int32_t GetClosestCutLine(const Pattern& pattern, GridGeometry& geometry, int16_t x, int16_t y, int16_t gp);

// Where a cut line anchored at square (ax, ay) ends when the pointer is at
// (x, y): straight up or down to the row when that is at least as far as the
// column, else straight across to the column.
PixelXY CutLineFreeEnd(int16_t ax, int16_t ay, int16_t x, int16_t y);

// Pen width in pixels of the line a tool draws while dragging, for a target
// (the screen's percentage, or the printer's for the printer); at least 1.
int32_t DrawingLineWidth(const GridGeometry& geometry, DrawTarget target);

}  // namespace gemo
