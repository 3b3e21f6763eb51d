#pragma once
// Cut lines generated around the stitched shapes: wherever a canvas hole a
// stitch takes borders a free hole, a unit segment on the bar between them;
// back stitches extend the shape in their own way. Touching collinear
// segments are then joined.
//
// The holes stitches take are marked once, as bits over the stitched area
// (or listed, where they lie thinly over a large grid), and stitches between
// two holes are found through the pattern's index. The scan decides only the
// places next to a taken hole or a stitch between two holes, where a segment
// can be, so its time and memory follow the stitches, not the declared grid.
#include <cstdint>
#include <functional>
#include <vector>

#include "model/StitchRecord.h"

namespace gemo {

class Pattern;

// The unit segments of the scan, in the order the scan appends them: columns
// x = 1..W+1, rows y = 1..H+1 inside, the vertical segment before the
// horizontal one. `column` is told each finished column.
std::vector<CutLineRecord> ScanCutLines(const Pattern& pattern, const std::function<void(int)>& column = {});

// Joins touching collinear records: for each record in turn, every later
// record on the same line sharing an end value with it is joined to it, the
// joined record taking the later one's place and the earlier one leaving the
// list. The result and its order are those of comparing every pair in turn.
void MergeCutLines(std::vector<CutLineRecord>& lines);
// Merges the pattern's cut-line list in place.
void MergeCutLines(Pattern& pattern);

// Replaces the pattern's cut lines with the scan's, merged.
void GenerateCutLines(Pattern& pattern, const std::function<void(int)>& column = {});

}  // namespace gemo
