#pragma once
// The squares to draw anew after a gesture stored its stitches: the run of
// changed squares and a square more on each side, since glyphs and cut lines
// reach over the edges of their squares.
#include <algorithm>
#include <cstdint>

#include "grid/DrawTarget.h"
#include "model/Pattern.h"

namespace gemo {

inline SquareRect RunSquaresAndNeighbours(const Pattern& p) {
    return {std::max(p.GetStitchRunRectLeft() - 1, 1), std::max(p.GetStitchRunRectTop() - 1, 1),
            p.GetStitchRunRectRight() + 1, p.GetStitchRunRectBottom() + 1};
}

}  // namespace gemo
