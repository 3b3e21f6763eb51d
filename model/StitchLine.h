#pragma once
// The squares a fast stitch drag fills between two mouse positions, so the
// drawn line has no holes. French knots are never dragged: callers skip this
// for them.
#include <cstdint>
#include <vector>

namespace gemo {

struct SquareZone {
    int16_t col, row, zone;
    bool operator==(const SquareZone&) const = default;
};

// The first element is always the start (with its own zone); every other
// square is given the end's zone.
std::vector<SquareZone> stitchLineSquares(SquareZone from, SquareZone to);

}  // namespace gemo
