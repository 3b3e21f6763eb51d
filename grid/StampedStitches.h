#pragma once
// The stitches of a repaint of the screen or an export picture, stamped
// straight into the image: each square's pixel positions are worked out once
// per repaint instead of once per stitch end, and each glyph shape is looked
// up in a table of the pass, so a zoomed-out view of a million stitches costs
// a few table reads and row fills a stitch. The pixels are those DrawStitch
// gives, stitch by stitch in list order; a stitch the tables do not cover (a
// long Gobelin stitch reaching far outside the view, a glyph too large to
// stamp) is handed to DrawStitch in its turn.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gemo {

class DrawSurface;
class GridGeometry;
class Pattern;
class StitchBatch;
struct SquareRect;

// A pass of at least this many stitches is shared between two threads (tests
// lower it to share small passes).
extern size_t gStitchesForTwoHalves;

// Draws the stitches of `visible` (ascending) whose squares meet `drawn`.
// Returns false, having drawn nothing, where the surface cannot take pixels
// directly or the pass is not a plain colour pass (symbols, outlines, paper).
bool DrawStitchesStamped(const std::vector<int32_t>& visible, const SquareRect& drawn, DrawSurface& surface,
                         const Pattern& pattern, GridGeometry& geometry, StitchBatch& batch);

}  // namespace gemo
