/*
 * Drives a rubber-band shape drag on the grid. Press records the start square and click zone, move
 * redraws the band when the end square changes, and release hides the band and lays the stitches
 * shapeStitches returns. The band is drawn through the grid's invertNow, so showBand erases the
 * old band and draws the new one in one pass. hideBand has to run before the tool is reset or the
 * stitches are laid. The stitches form one undo step, discarded when none lands in the design.
 */
#include "editing/ShapeTool.h"

#include <algorithm>

#include "editing/RunRepaint.h"
#include "editing/ToolHost.h"
#include "grid/GridGeometry.h"
#include "grid/GridPoint.h"
#include "grid/GridView.h"
#include "model/MirrorMode.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace gemo {

namespace {

const char* stepName(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::Line: return undo_names::kLine;
    case ShapeKind::Rectangle: return undo_names::kRectangle;
    case ShapeKind::Ellipse: return undo_names::kEllipse;
    }
    // Reached only for a value outside the enumerators.
    return undo_names::kLine;
}

}  // namespace

ShapeTool::ShapeTool(ToolHost& host, Pattern& pattern, UndoManager& undo, MirrorMode& mirror, ShapeKind kind)
    : host_(host), pattern_(pattern), undo_(undo), mirror_(mirror), kind_(kind) {}

// Example on a 40-wide design: column 0 becomes 1 and column 55 becomes 40; max keeps the upper
// bound at least 1 for an empty design.
Square ShapeTool::endFor(const GridMouse& m) const {
    // The shape ends in the design, where the band was last shown.
    const Square to{std::clamp<int16_t>(m.column, 1, std::max<int16_t>(1, pattern_.GetPatternWidth())),
                    std::clamp<int16_t>(m.row, 1, std::max<int16_t>(1, pattern_.GetPatternHeight()))};
    return m.shift == GRID_SHIFT ? constrainShapeEnd(kind_, from_, to) : to;
}

void ShapeTool::press(const GridMouse& m) {
    if (m.button != GRID_LEFT) return;
    if (m.column < 1 || m.row < 1 || m.column > pattern_.GetPatternWidth() || m.row > pattern_.GetPatternHeight())
        return;
    // Clears a band an earlier drag may have left shown.
    hideBand();
    active_ = true;
    from_ = {m.column, m.row};
    // The click zone inside the square, used for tent stitches and for the band's corners.
    zone_ = m.zone;
    showBand(from_);
}

void ShapeTool::move(const GridMouse& m) {
    if (!active_) return;
    // No stitches are laid in this case.
    if (m.button != GRID_LEFT) {
        // The button was let go elsewhere, or another one is held.
        hideBand();
        active_ = false;
        return;
    }
    const Square to = endFor(m);
    // Moves within one square cost no invert.
    if (!(to == to_)) showBand(to);
}

void ShapeTool::release(const GridMouse& m) {
    if (!active_ || m.button != GRID_LEFT) return;
    // The band goes before stitches are laid and squares repainted, so no inverted pixels are left
    // behind.
    hideBand();
    active_ = false;
    const std::vector<ShapeStitch> stitches =
        shapeStitches(kind_, filled_, host_.stitchType(), zone_, from_, endFor(m));
    // No undo step is opened when the shape yields no stitches.
    if (stitches.empty()) return;
    const auto colour = static_cast<uint8_t>(host_.currentColour());
    undo_.BeginUndo(UNDO_STITCHES, stepName(kind_));
    bool placed = false;
    for (const ShapeStitch& s : stitches) {
        int32_t index;
        // A nonzero zone is a one-square stitch; zone 0 is a straight stitch between two squares.
        if (s.zone != 0) {
            index = pattern_.SetStitchByType(s.type, s.at.col, s.at.row, s.zone, colour);
        } else {
            int16_t sx = s.at.col, sy = s.at.row, ex = s.to.col, ey = s.to.row;
            index = pattern_.SetLongStitch(sx, sy, ex, ey, colour);
        }
        if (index == 0) continue;  // outside the design
        placed = true;
        if (mirror_.isActive()) mirror_.PlaceMirrorStitch(pattern_, index);
    }
    // Every stitch fell outside the design: no empty step is kept.
    if (!placed) {
        undo_.DiscardUndo();
        return;
    }
    undo_.CommitUndo();
    // The stitches replaced may have been of other colours: their squares are drawn anew.
    host_.gridView()->picGrid->repaintSquares(true, RunSquaresAndNeighbours(pattern_));
    host_.refreshUndoItem();
}

void ShapeTool::drawBand(QPainter& p, Square to) const {
    GridGeometry& g = host_.gridGeometry();
    const double tx = g.screenTppX(), ty = g.screenTppY();
    auto pixel = [&](int16_t col, int16_t row, int16_t gp) {
        const TwipsPoint t = g.GridPointXY(col, row, gp, 0, 0, g.screenDevice());
        return QPoint(TwipsToPixels(t.x, tx), TwipsToPixels(t.y, ty));
    };
    p.setPen(QPen(Qt::white, 0));
    p.setBrush(Qt::NoBrush);
    if (kind_ == ShapeKind::Line) {
        p.drawLine(pixel(from_.col, from_.row, GP_CENTRE), pixel(to.col, to.row, GP_CENTRE));
        return;
    }
    // The band runs round the squares the shape's box takes; with tent and
    // reverse tent stitches, round the bar crossings the corner squares'
    // stitches cover (a tent lies between holes, by the zone of the press).
    const int16_t left = std::min(from_.col, to.col), top = std::min(from_.row, to.row);
    const int16_t right = std::max(from_.col, to.col), bottom = std::max(from_.row, to.row);
    // One pixel less, so the band ends at the last pixel of the bottom-right square instead of on
    // the next one.
    QRect box(pixel(left, top, GP_TOPLEFT), pixel(right, bottom, GP_BOTTOMRIGHT) - QPoint(1, 1));
    const int16_t type = host_.stitchType();
    if (type == STITCH_TENT || type == STITCH_RTENT) {
        QRect ends;
        // Starts null; the union of the two corner stitches' extents replaces the square box only
        // when valid.
        for (const StitchRecord& r : {StitchFromZone(type, left, top, zone_), StitchFromZone(type, right, bottom, zone_)})
            ends |= QRect(pixel(r.StartX, r.StartY, r.StartGP), pixel(r.EndX, r.EndY, r.EndGP)).normalized();
        if (ends.isValid()) box = ends;
    }
    if (kind_ == ShapeKind::Rectangle)
        p.drawRect(box);
    else
        p.drawEllipse(box);
}

void ShapeTool::showBand(Square to) {
    const bool wasShown = shown_;
    const Square previous = to_;
    host_.gridView()->picGrid->invertNow([&](QPainter& p) {
        if (wasShown) drawBand(p, previous);
        drawBand(p, to);
    });
    to_ = to;
    shown_ = true;
}

void ShapeTool::hideBand() {
    if (!shown_) return;
    host_.gridView()->picGrid->invertNow([&](QPainter& p) { drawBand(p, to_); });
    shown_ = false;
}

void ShapeTool::RedrawOverlays(QPainter& p) {
    if (shown_) drawBand(p, to_);
}

void ShapeTool::reset() {
    // Hiding comes first, while shown_ still says whether a band is on screen.
    hideBand();
    active_ = false;
}

}  // namespace gemo
