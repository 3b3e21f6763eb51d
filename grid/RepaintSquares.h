#pragma once
// Repaints a rectangle of squares of the design grid: canvas, grid lines,
// stitches and cut lines. The overlays of the tools (drawing line, handles,
// edit box, text cursor) are drawn by their owners afterwards.
#include "grid/DrawTarget.h"

namespace gemo {

class DrawSurface;
class GridGeometry;
class Pattern;
class StitchTiles;

// `request` is cut down to the visible squares (a left of -1 asks for all of
// them) and to the pattern. Returns the squares drawn; all zeros when nothing
// was. Stitches come from `tiles`, or from a cache of tiles kept per pattern.
// The squares RepaintSquares draws for a request ({-1, ...} for the whole
// view): the request within the visible squares and the design.
SquareRect SquaresToRepaint(const Pattern& pattern, const GridGeometry& geometry, const SquareRect& request);

SquareRect RepaintSquares(DrawSurface& surface, const Pattern& pattern, GridGeometry& geometry,
                          const SquareRect& request, bool clearFirst = true, StitchTiles* tiles = nullptr);

// The stitch tiles kept for a pattern (a few patterns are remembered).
StitchTiles& CachedStitchTiles(const Pattern& pattern);

// Pixel rectangle of squares on a surface: from the top-left corner of the
// first square to the bottom-right corner of the last, inclusive.
struct PixelBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
PixelBox SquaresToPixels(const SquareRect& squares, const DrawSurface& surface, GridGeometry& geometry,
                         int meshX = 0, int meshY = 0);

}  // namespace gemo
