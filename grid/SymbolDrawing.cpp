#include "grid/SymbolDrawing.h"

#include <QPainter>

#include "app/SymbolShapes.h"
#include "grid/DrawSurface.h"

namespace gemo {

void drawSymbol(DrawSurface& surface, int symbol, const QRect& box, const QColor& paper) {
    PaintSymbol(surface.painter(), symbol, QRectF(box), Qt::black, paper);
}

QColor SymbolTint(const QColor& yarn) {
    // Three tenths of the yarn on white: light enough for black to read on
    // any yarn, dark enough to show which colour it is.
    auto mix = [](int c) { return 255 - (255 - c) * 3 / 10; };
    return QColor(mix(yarn.red()), mix(yarn.green()), mix(yarn.blue()));
}

}  // namespace gemo
