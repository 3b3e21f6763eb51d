#pragma once
// Cut lines drawn along the bars from one bar crossing to another: black lines
// on the screen; on paper thin dashed lines in a colour of no yarn, so none is
// taken for a stitch.
#include <QColor>
#include <QPen>
#include <cstdint>

namespace gemo {

class DrawSurface;
class GridGeometry;
class Pattern;
struct CutLineRecord;

// Offsets are twips added to every position; the origin column and row are
// subtracted from the record's squares (a printed page's first square).
void DrawCutLine(const CutLineRecord& record, DrawSurface& surface, const Pattern& pattern, GridGeometry& geometry,
                 int32_t xOffset = 0, int32_t yOffset = 0, int32_t originColumn = 0, int32_t originRow = 0);
void DrawAllCutLines(DrawSurface& surface, const Pattern& pattern, GridGeometry& geometry, int32_t xOffset = 0,
                     int32_t yOffset = 0, int32_t originColumn = 0, int32_t originRow = 0);

// The colour of printed cut lines: of a few strong colours, the one farthest
// from every yarn of the palette (and its gray).
QColor PrintedCutLineColour(const Pattern& pattern);
// The pen of printed cut lines on a surface (the key's sample uses it too).
QPen PrintedCutLinePen(const DrawSurface& surface, const Pattern& pattern, const GridGeometry& geometry);

}  // namespace gemo
