#pragma once
// A palette entry's swatch in a printed key, as its stitches print: the yarn
// colour, its gray, or its symbol over the light tint the symbols chart uses.
#include <QRectF>
#include <cstdint>

namespace gemo {

class DrawSurface;
class Pattern;

// `box` is in the surface's pixels; `mode` is the printer's way of showing
// stitches (1 colour, 2 gray, 4 symbols; any other prints gray).
void DrawKeySwatch(DrawSurface& surface, const QRectF& box, const Pattern& pattern, int16_t palIndex, int16_t mode);

// The entry's symbol alone, black on white, framed: the detailed key's first column.
void DrawKeySymbol(DrawSurface& surface, const QRectF& box, const Pattern& pattern, int16_t palIndex);

}  // namespace gemo
