#pragma once
// Palette symbols on any surface: the charts' way of telling yarns apart
// without colour. A stitch shown as a symbol is its palette entry's symbol in
// black over a light tint of the yarn colour.
#include <QColor>
#include <QRect>

namespace gemo {

class DrawSurface;

// The colour mode (screen, printer) that shows stitches as symbols.
constexpr int16_t kSymbolsColourMode = 4;

// Draws symbol `symbol` (Palette::GetSymbol) in black inside `box` (device
// pixels); the openings of its filled shapes take `paper`, the colour under it.
void drawSymbol(DrawSurface& surface, int symbol, const QRect& box, const QColor& paper = Qt::white);

// The light tint of a yarn colour that its symbol is drawn over.
QColor SymbolTint(const QColor& yarn);

}  // namespace gemo
