/*
 * Keeps the mirror axis line on the grid matched to the mirror mode. wanted derives the line from
 * the mode, sync compares it with the line on screen and inverts the old and the new line in one
 * pass on the surface, and draw repaints the current line whenever the surface redraws. Because
 * every drawing inverts pixels, drawing a line a second time erases it, which is how the old line
 * is removed.
 */
#include "grid/MirrorAxisOverlay.h"

#include "grid/GridGeometry.h"
#include "grid/GridPoint.h"
#include "grid/GridView.h"
#include "model/MirrorMode.h"

namespace gemo {

MirrorAxisOverlay::MirrorAxisOverlay(const MirrorMode& mode, GridSurface& surface, GridGeometry& geometry)
    : mode_(mode), surface_(surface), geometry_(geometry) {}

MirrorAxisOverlay::Axis MirrorAxisOverlay::wanted() const {
    // Until the first stitch or a right click places it there is no axis.
    if (!mode_.isActive() || mode_.axisColumn() == 0) return {};
    return {true, mode_.kind(), mode_.axisColumn(), mode_.axisRow()};
}

void MirrorAxisOverlay::sync() {
    const Axis next = wanted();
    // An unchanged axis is left alone; inverting it twice would only cancel out.
    if (next == shown_) return;
    const Axis previous = shown_;
    shown_ = next;
    surface_.invertNow([&](QPainter& p) {
        drawAxis(p, previous);
        drawAxis(p, next);
    });
}

void MirrorAxisOverlay::draw(QPainter& p) const { drawAxis(p, shown_); }

// The line runs through the centre of the axis square across the whole pattern: along the row for
// MIRROR_HORIZONTAL, down the column for any other kind. The zero-width pen draws it one pixel
// wide.
void MirrorAxisOverlay::drawAxis(QPainter& p, const Axis& axis) const {
    if (!axis.on) return;
    const double tx = geometry_.screenTppX(), ty = geometry_.screenTppY();
    const TwipsPoint centre = geometry_.GridPointXY(static_cast<int16_t>(axis.column), static_cast<int16_t>(axis.row),
                                                    GP_CENTRE, 0, 0, geometry_.screenDevice());
    const int width = TwipsToPixels(geometry_.PatternWidthTwips(), tx);
    const int height = TwipsToPixels(geometry_.PatternHeightTwips(), ty);
    p.save();
    p.setPen(QPen(Qt::white, 0, Qt::DashLine));
    if (axis.kind == MIRROR_HORIZONTAL) {
        const int y = TwipsToPixels(centre.y, ty);
        p.drawLine(0, y, width - 1, y);
    } else {
        const int x = TwipsToPixels(centre.x, tx);
        p.drawLine(x, 0, x, height - 1);
    }
    p.restore();
}

}  // namespace gemo
