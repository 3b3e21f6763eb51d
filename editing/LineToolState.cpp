/*
 * Implements the shared line and selection state on three collaborators: the host gives grid
 * geometry, the grid view and the current colour, the pattern holds stitches and cut lines, and
 * the undo manager records erases. Grid points become twips through the geometry and then screen
 * pixels at its twips per pixel. Every visible change goes through the grid's invertNow, so each
 * draw must later be matched by a second draw that takes it off. An end drag erases the selected
 * item with its undo step still open, then anchors the drawing line at the far end.
 */
#include "editing/LineToolState.h"

#include <tuple>

#include "grid/GridGeometry.h"
#include "grid/GridView.h"
#include "grid/LinePick.h"
#include "editing/ToolHost.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace gemo {

namespace {
// Half the side of a handle: each handle spans 150 twips, centred on its end point.
constexpr int32_t kHandleHalfTwips = 75;
}  // namespace

LineToolState::LineToolState(ToolHost& host, Pattern& pattern, UndoManager& undo)
    : host_(host), pattern_(pattern), undo_(undo) {}

// ---------------------------------------------------------------- drawing line

void LineToolState::BeginDrawingLine(int16_t x, int16_t y, int16_t gp) {
    // Kept as a grid point for GetDrawingLineAnchor and in twips, so each move converts only the
    // new end.
    anchor_ = {x, y, gp};
    GridGeometry& g = host_.gridGeometry();
    const TwipsPoint t = g.GridPointXY(x, y, gp, 0, 0, g.screenDevice());
    anchorPx_ = t.x, anchorPy_ = t.y;
    // Nothing is drawn yet: lineShown_ stays false until the first move.
    lineActive_ = true;
}

void LineToolState::MoveDrawingLine(int16_t x, int16_t y, int16_t gp) {
    GridGeometry& g = host_.gridGeometry();
    const TwipsPoint to = g.GridPointXY(x, y, gp, 0, 0, g.screenDevice());
    const double tx = g.screenTppX(), ty = g.screenTppY();
    // Pixels are fixed now and kept in last_, so the next erase inverts exactly what this draw
    // did.
    const Segment next{TwipsToPixels(anchorPx_, tx), TwipsToPixels(anchorPy_, ty), TwipsToPixels(to.x, tx),
                       TwipsToPixels(to.y, ty)};
    // Copied before last_ and lineShown_ change, so the callback erases the old segment, not the
    // new one.
    const bool wasShown = lineShown_;
    const Segment previous = last_;
    host_.gridView()->picGrid->invertNow([&](QPainter& p) {
        if (wasShown) drawSegment(p, previous);
        drawSegment(p, next);
    });
    last_ = next;
    lineShown_ = true;
}

void LineToolState::EndDrawingLine() {
    if (lineShown_) {
        const Segment previous = last_;
        // Drawing the shown segment again restores the pixels; with none shown only the flags are
        // cleared.
        host_.gridView()->picGrid->invertNow([&](QPainter& p) { drawSegment(p, previous); });
    }
    lineActive_ = lineShown_ = false;
}

void LineToolState::drawSegment(QPainter& p, const Segment& s) const {
    const int32_t width = DrawingLineWidth(host_.gridGeometry(), DrawTarget::Screen);
    // Widths of 1 or less use Qt's cosmetic pen (width 0), one pixel whatever the transform; flat
    // caps stop the line at its end points.
    p.setPen(QPen(Qt::white, width <= 1 ? 0 : width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(s.x1, s.y1, s.x2, s.y2);
}

// ---------------------------------------------------------------- handles

void LineToolState::drawHandles(QPainter& p, const StitchRecord& ends) const {
    GridGeometry& g = host_.gridGeometry();
    const double tx = g.screenTppX(), ty = g.screenTppY();
    for (const auto& [x, y, gp] : {std::tuple{ends.StartX, ends.StartY, ends.StartGP},
                                   std::tuple{ends.EndX, ends.EndY, ends.EndGP}}) {
        const TwipsPoint c = g.GridPointXY(x, y, gp, 0, 0, g.screenDevice());
        // Example: an end at (1000, 2000) twips gets the box (925, 1925)–(1075, 2075), converted
        // to pixels.
        const QRect box(QPoint(TwipsToPixels(c.x - kHandleHalfTwips, tx), TwipsToPixels(c.y - kHandleHalfTwips, ty)),
                        QPoint(TwipsToPixels(c.x + kHandleHalfTwips, tx), TwipsToPixels(c.y + kHandleHalfTwips, ty)));
        p.fillRect(box, Qt::white);
    }
}

void LineToolState::drawGobelinHandles(QPainter& p) const { drawHandles(p, gobelin_); }

void LineToolState::drawCutHandles(QPainter& p) const {
    // Cut lines have squares only, so handles sit at each square's top-left corner; the trailing
    // zeros fill fields drawHandles never reads.
    drawHandles(p, StitchRecord{cut_.StartX, cut_.StartY, GP_TOPLEFT, cut_.EndX, cut_.EndY, GP_TOPLEFT, 0, 0, 0});
}

void LineToolState::invert(void (LineToolState::*draw)(QPainter&) const) {
    host_.gridView()->picGrid->invertNow([&](QPainter& p) { (this->*draw)(p); });
}

void LineToolState::RedrawOverlays(QPainter& p) {
    if (lineShown_) drawSegment(p, last_);
    // Same presence test as DeselectGobelin; if they differed, a later deselect would leave
    // handles behind or draw stray ones.
    if (gobelinSelected_ && pattern_.FindAStitchAt(gobelin_.StartX, gobelin_.StartY, gobelin_.EndX, gobelin_.EndY) > 0)
        drawGobelinHandles(p);
    if (cutSelected_) drawCutHandles(p);
}

void LineToolState::reset() {
    // Unlike forget, each shown overlay is inverted away before its flag is cleared.
    EndDrawingLine();
    DeselectGobelin();
    DeselectCutLine();
}

void LineToolState::forget() {
    lineActive_ = lineShown_ = gobelinSelected_ = cutSelected_ = endDrag = false;
}

void LineToolState::repaintRunRect() {
    host_.gridView()->picGrid->repaintSquares(
        true, {pattern_.GetStitchRunRectLeft(), pattern_.GetStitchRunRectTop(), pattern_.GetStitchRunRectRight(),
               pattern_.GetStitchRunRectBottom()});
}

// ---------------------------------------------------------------- Gobelin stitches

void LineToolState::SelectGobelinAt(int16_t x, int16_t y, int16_t gp) {
    // Clears any earlier selection first, so a miss leaves nothing selected.
    DeselectGobelin();
    const int32_t index = GetClosestLongStitch(pattern_, host_.gridGeometry(), x, y, gp);
    // Stitch indices start at 1; below 1 means no long stitch was found near the point.
    if (index < 1) return;
    gobelin_ = pattern_.stitch(index);
    gobelinSelected_ = true;
    invert(&LineToolState::drawGobelinHandles);
}

void LineToolState::DeselectGobelin() {
    // Handles are on the grid only while the stitch is: a repaint after the
    // stitch went (an undo) drew none.
    if (gobelinSelected_ && pattern_.FindAStitchAt(gobelin_.StartX, gobelin_.StartY, gobelin_.EndX, gobelin_.EndY) > 0)
        invert(&LineToolState::drawGobelinHandles);
    gobelinSelected_ = false;
}

bool LineToolState::IsOnSelectedGobelinEnd(int16_t x, int16_t y) const {
    return gobelinSelected_ && ((x == gobelin_.StartX && y == gobelin_.StartY) || (x == gobelin_.EndX && y == gobelin_.EndY));
}

void LineToolState::EraseSelectedGobelin(bool closeStep) {
    if (!gobelinSelected_) return;
    // Opened before the lookup, so a step is open even when the stitch has gone; closeStep false
    // leaves it for the caller.
    undo_.BeginUndo(UNDO_STITCHES, undo_names::kEraseGobelinStitch);
    const int32_t index = pattern_.FindAStitchAt(gobelin_.StartX, gobelin_.StartY, gobelin_.EndX, gobelin_.EndY);
    // Must run before the delete: its presence test has to find the stitch to invert the handles
    // away.
    DeselectGobelin();
    if (index > 0) {
        pattern_.DeleteStitchByIndex(index);
        pattern_.SetChanged(true);  // so closing asks to save the design without it
    }
    // Repaints even when nothing was deleted.
    repaintRunRect();
    if (closeStep) {
        undo_.CommitUndo();
        host_.refreshUndoItem();
    }
}

void LineToolState::RecolorSelectedGobelin() {
    if (!gobelinSelected_) return;
    const int32_t index = pattern_.FindAStitchAt(gobelin_.StartX, gobelin_.StartY, gobelin_.EndX, gobelin_.EndY);
    if (index < 1) return;
    pattern_.ChangeStitchColor(index, static_cast<uint8_t>(host_.currentColour()));
    pattern_.SetChanged(true);  // so closing asks to save the new colour
    // Handles come off before drawStitchNow paints the new colour and go back on after, so the
    // stitch does not paint over inverted pixels.
    invert(&LineToolState::drawGobelinHandles);
    host_.gridView()->picGrid->drawStitchNow(index);
    invert(&LineToolState::drawGobelinHandles);
}

void LineToolState::BeginGobelinEndDrag(int16_t x, int16_t y) {
    // A copy, because EraseSelectedGobelin deselects and the ends are still needed.
    const StitchRecord s = gobelin_;
    // Kept so the stitch laid on release keeps this colour.
    dragColour = s.PalIndex;
    EraseSelectedGobelin(false);
    // The pressed end moves and the other becomes the anchor. Example: stitch (3,4)–(8,4) pressed
    // at (3,4) anchors at (8,4) and draws to (3,4).
    if (x == s.StartX && y == s.StartY) {
        BeginDrawingLine(s.EndX, s.EndY, s.EndGP);
        // Drawn at once so the line shows before the pointer moves.
        MoveDrawingLine(s.StartX, s.StartY, s.StartGP);
    } else {
        BeginDrawingLine(s.StartX, s.StartY, s.StartGP);
        MoveDrawingLine(s.EndX, s.EndY, s.EndGP);
    }
}

// ---------------------------------------------------------------- cut lines

void LineToolState::SelectCutLineAt(int16_t x, int16_t y, int16_t gp) {
    DeselectCutLine();
    const int32_t index = GetClosestCutLine(pattern_, host_.gridGeometry(), x, y, gp);
    if (index < 1) return;
    cut_ = pattern_.cutLine(index);
    cutSelected_ = true;
    invert(&LineToolState::drawCutHandles);
}

void LineToolState::DeselectCutLine() {
    // No presence test here, matching RedrawOverlays, which draws cut handles whenever one is
    // selected.
    if (cutSelected_) invert(&LineToolState::drawCutHandles);
    cutSelected_ = false;
}

bool LineToolState::IsOnSelectedCutLineEnd(int16_t x, int16_t y) const {
    return cutSelected_ && ((x == cut_.StartX && y == cut_.StartY) || (x == cut_.EndX && y == cut_.EndY));
}

bool LineToolState::EraseSelectedCutLine(bool closeStep) {
    if (!cutSelected_) return false;
    // Handles go whether or not the line is still in the design.
    DeselectCutLine();
    // A step without its removed line would undo by dropping the last line.
    bool present = false;
    // Scans indices 1 to GetAutoOutlineCount for an equal record, stopping at the first match.
    for (int32_t i = 1; i <= pattern_.GetAutoOutlineCount() && !present; ++i) present = pattern_.cutLine(i) == cut_;
    if (!present) return false;
    undo_.BeginUndo(UNDO_CUT_LINE, undo_names::kEraseCutLine);
    pattern_.DeleteCutLine(cut_.StartX, cut_.StartY, cut_.EndX, cut_.EndY);
    // The removed line is recorded in the step so that undoing it puts the line back.
    undo_.RememberRemovedCutLine(cut_.StartX, cut_.StartY, cut_.EndX, cut_.EndY);
    repaintRunRect();
    if (closeStep) {
        undo_.CommitUndo();
        host_.refreshUndoItem();
    }
    return true;
}

void LineToolState::BeginCutLineEndDrag(int16_t x, int16_t y) {
    const CutLineRecord c = cut_;
    // The line may have gone (an undo): the release then only adds one.
    if (!EraseSelectedCutLine(false)) undo_.BeginUndo(UNDO_CUT_LINE, undo_names::kCutLine);
    if (x == c.StartX && y == c.StartY) {
        // Cut lines join square corners, hence GP_TOPLEFT at both ends.
        BeginDrawingLine(c.EndX, c.EndY, GP_TOPLEFT);
        MoveDrawingLine(c.StartX, c.StartY, GP_TOPLEFT);
    } else {
        BeginDrawingLine(c.StartX, c.StartY, GP_TOPLEFT);
        MoveDrawingLine(c.EndX, c.EndY, GP_TOPLEFT);
    }
    endDrag = true;
}

}  // namespace gemo
