#pragma once
// Grid lines of a rectangle of squares on any surface: normal lines, a bold
// line every tenth line counted from the pattern's top-left border, and on
// paper the row and column numbers and the centre marks.
#include <cstdint>

#include "grid/DrawTarget.h"

namespace gemo {

class DrawSurface;
class GridGeometry;
class Pattern;

// `squares` are the first and last squares drawn; offsets are twips added to
// every position; column and row offsets are added to the indexes when
// deciding bold lines and numbers (page origins on printouts).
void DrawGridLines(const Pattern& pattern, const SquareRect& squares, DrawSurface& surface, GridGeometry& geometry,
                   int32_t xOffset = 0, int32_t yOffset = 0, int32_t columnOffset = 0, int32_t rowOffset = 0);

// The normal and bold line widths in pixels that DrawGridLines uses for the
// surface's target.
struct GridLineWidths {
    int16_t normal = 0;
    int16_t bold = 0;
};
GridLineWidths GridLineWidthsFor(const DrawSurface& surface, const GridGeometry& geometry);

}  // namespace gemo
