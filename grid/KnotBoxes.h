#pragma once
// A French knot's ellipse box, by the knot's GP code (1-9): the corners as GP
// points of neighbouring holes.
#include "grid/GridPoint.h"

namespace gemo {

struct KnotBox {
    int dx1, dy1, gp1, dx2, dy2, gp2;
};

inline constexpr KnotBox kKnotBoxes[9] = {
    {-1, -1, GP_CENTRE, 0, 0, GP_CENTRE},  {-1, -1, GP_RIGHT, 0, 0, GP_RIGHT},
    {0, -1, GP_CENTRE, 1, 0, GP_CENTRE},   {-1, 0, GP_TOP, 0, 0, GP_BOTTOM},
    {0, 0, GP_TOPLEFT, 0, 0, GP_BOTTOMRIGHT}, {0, 0, GP_TOP, 1, 0, GP_BOTTOM},
    {-1, 0, GP_CENTRE, 0, 1, GP_CENTRE},   {0, 0, GP_LEFT, 0, 1, GP_RIGHT},
    {0, 0, GP_CENTRE, 1, 1, GP_CENTRE},
};

}  // namespace gemo
