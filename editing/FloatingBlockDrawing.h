#pragma once
// The floating block of the edit box drawn over the grid: the block's
// stitches at the box's place, its cloth left transparent (nothing is drawn
// there, so the grid shows through).
#include <QPainter>

#include "editing/BlockPattern.h"
#include "grid/DrawTarget.h"

namespace gemo {

class GridGeometry;
class Pattern;

// Draws the block's stitches that reach into `area` (grid surface pixels;
// an empty area means all of them) with the block's top-left square on the
// box's. The painter paints over, in grid surface pixels.
void DrawFloatingBlock(QPainter& painter, const Pattern& block, const BoxRect& box, GridGeometry& geometry,
                       const QRect& area);

}  // namespace gemo
