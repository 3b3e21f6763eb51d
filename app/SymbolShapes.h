#pragma once
// The symbols that mark palette entries on charts, drawn from lines, arcs and
// filled polygons (no font), so they look the same on every system and stay
// apart from one another when small and printed in black. Symbol numbers run
// from 0 to Palette::kSymbolCount - 1; the first ones, which the first entries
// of a palette get, are the plainest.
#include <QColor>
#include <QRectF>

class QPainter;

namespace gemo {

// How many symbols there are (the same as Palette::kSymbolCount).
int SymbolCount();

// Draws symbol `symbol` inside `box` in `ink`; the openings cut into its
// filled shapes take `paper`, the colour under the symbol. Nothing is drawn
// for a number outside the set. The painter's pen and brush are kept.
void PaintSymbol(QPainter& painter, int symbol, const QRectF& box, const QColor& ink = Qt::black,
                 const QColor& paper = Qt::white);

}  // namespace gemo
