/*
 * Draws a palette entry's key box, filled with its yarn colour, with its gray, or with its symbol
 * over the tint the symbols chart uses, or white with a black symbol, and then outlined in black.
 * The fill comes first and the frame last, so the outline stays on top.
 */
#include "print/KeySwatch.h"

#include <QPainter>

#include "grid/DrawSurface.h"
#include "grid/SymbolDrawing.h"
#include "model/Pattern.h"

namespace gemo {

namespace {

void frame(QPainter& p, const QRectF& box) {
    // A zero-width pen draws one device pixel whatever the painter's scale.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
}

// The symbol keeps clear of the frame by a sixth of the box on each side.
void symbolIn(DrawSurface& surface, const QRectF& box, const Pattern& pattern, int16_t palIndex, const QColor& paper) {
    // Example: a 60-pixel box leaves a 40-pixel square running from 10 to 50.
    const QRectF inner = box.adjusted(box.width() / 6, box.height() / 6, -box.width() / 6, -box.height() / 6);
    drawSymbol(surface, pattern.Pal.GetSymbol(palIndex), inner.toAlignedRect(), paper);
}

}  // namespace

void DrawKeySwatch(DrawSurface& surface, const QRectF& box, const Pattern& pattern, int16_t palIndex, int16_t mode) {
    QPainter& p = surface.painter();
    if (mode == kSymbolsColourMode) {
        const QColor tint = SymbolTint(toQColor(pattern.Pal.GetFlossRGB(palIndex)));
        p.fillRect(box, tint);
        symbolIn(surface, box, pattern, palIndex, tint);
    } else {
        // Mode 1 fills with the yarn colour; any other mode except symbols fills with the entry's
        // gray.
        p.fillRect(box, toQColor(mode == 1 ? pattern.Pal.GetFlossRGB(palIndex) : pattern.Pal.GetFlossGrayScaleRGB(palIndex)));
    }
    frame(p, box);
}

void DrawKeySymbol(DrawSurface& surface, const QRectF& box, const Pattern& pattern, int16_t palIndex) {
    QPainter& p = surface.painter();
    p.fillRect(box, Qt::white);
    symbolIn(surface, box, pattern, palIndex, Qt::white);
    frame(p, box);
}

}  // namespace gemo
