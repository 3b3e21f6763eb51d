#pragma once
// Cut lines generated around the stitched shapes: wherever a canvas hole a
// stitch takes borders a free hole, a unit segment on the bar between them;
// back stitches extend the shape in their own way. Touching collinear
// segments are then joined.
//
// The holes a stitch takes are marked once in a grid and stitches between
// two holes are found through the pattern's index, so a scan costs the
// design's area, not area times stitch count.
#include <cstdint>
#include <functional>
#include <vector>

#include "model/StitchRecord.h"

namespace gemo {

class Pattern;

// Which holes of the design (and the ring of squares around it) live
// stitches take, back stitches aside: tent, reverse tent and knots their two
// squares, a Gobelin stitch every square on its path.
class HoleOccupancy {
public:
    explicit HoleOccupancy(const Pattern& pattern);
    bool taken(int x, int y) const {
        if (x < 0 || y < 0 || x > width_ + 1 || y > height_ + 1) return false;
        return cells_[static_cast<size_t>(y) * static_cast<size_t>(width_ + 2) + static_cast<size_t>(x)] != 0;
    }

private:
    void mark(int x, int y);
    void markGobelin(const StitchRecord& s);
    int width_, height_;
    std::vector<uint8_t> cells_;
};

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
