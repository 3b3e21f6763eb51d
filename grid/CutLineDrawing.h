#pragma once
// Cut lines drawn along the bars: black lines from one bar crossing to another.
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

}  // namespace gemo
