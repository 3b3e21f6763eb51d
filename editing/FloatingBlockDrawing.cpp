#include "editing/FloatingBlockDrawing.h"

#include <algorithm>

#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "grid/RepaintSquares.h"
#include "grid/StitchDrawing.h"
#include "grid/StitchTiles.h"
#include "model/Options.h"
#include "model/Pattern.h"

namespace gemo {


void DrawFloatingBlock(QPainter& painter, const Pattern& block, const BoxRect& box, GridGeometry& g,
                       const QRect& area) {
    const DeviceInfo device = g.screenDevice();
    // Only the block's squares the area shows, and one more on every side
    // (glyphs reach into their neighbours).
    SquareRect want{1, 1, block.GetPatternWidth(), block.GetPatternHeight()};
    if (!area.isEmpty()) {
        const int left = g.ColumnAt(area.left() * device.tppX) - box.Left;
        const int top = g.RowAt(area.top() * device.tppY) - box.Top;
        const int right = g.ColumnAt(area.right() * device.tppX) - box.Left + 2;
        const int bottom = g.RowAt(area.bottom() * device.tppY) - box.Top + 2;
        want = {std::max(want.left, left), std::max(want.top, top), std::min(want.right, right),
                std::min(want.bottom, bottom)};
        if (want.left > want.right || want.top > want.bottom) return;
    }
    // The block's squares sit box.Left - 1 columns and box.Top - 1 rows on.
    const TwipsPoint origin = g.GridPointXY(1, 1, GP_TOPLEFT, 0, 0, device);
    const TwipsPoint at = g.GridPointXY(box.Left, box.Top, GP_TOPLEFT, 0, 0, device);
    const int32_t dx = at.x - origin.x, dy = at.y - origin.y;
    // The glyphs go onto a transparent layer first, where they are stamped
    // straight into its pixels, and the layer over the grid: far quicker than
    // stroking each glyph through a clipped painter.
    QRect layerArea = area;
    if (layerArea.isEmpty()) {
        const TwipsPoint end = g.GridPointXY(box.Right, box.Bottom, GP_BOTTOMRIGHT, 0, 0, device);
        layerArea = QRect(QPoint(TwipsToPixels(at.x, device.tppX), TwipsToPixels(at.y, device.tppY)),
                          QPoint(TwipsToPixels(end.x, device.tppX), TwipsToPixels(end.y, device.tppY)));
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage layer(layerArea.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) return;
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        ImageSurface surface(layer, device, toQColor(options().ClothColor), layerArea.topLeft());
        StitchBatch batch(surface);
        for (int32_t slot : CachedStitchTiles(block).touchingLazily(block, want))
            DrawStitch(slot, surface, block, g, dx, dy, &batch);
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(layerArea.topLeft(), layer);
    painter.restore();
}

}  // namespace gemo
