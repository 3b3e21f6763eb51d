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

namespace {

// The shared drawing procedures on a painter that is already set up.
class PainterSurface final : public DrawSurface {
public:
    PainterSurface(QPainter& painter, const DeviceInfo& device, QColor back)
        : painter_(painter), device_(device), back_(back) {}
    QPainter& painter() override { return painter_; }
    const DeviceInfo& device() const override { return device_; }
    QColor backColor() const override { return back_; }

private:
    QPainter& painter_;
    DeviceInfo device_;
    QColor back_;
};

}  // namespace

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
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PainterSurface surface(painter, device, toQColor(options().ClothColor));
    {
        StitchBatch batch(surface);
        for (int32_t slot : CachedStitchTiles(block).touching(block, want))
            DrawStitch(slot, surface, block, g, dx, dy, &batch);
    }
    painter.restore();
}

}  // namespace gemo
