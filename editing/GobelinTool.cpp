/*
 * Handles Gobelin stitch gestures through the shared LineToolState. The right button selects the
 * nearest stitch and opens its menu. A left press either grabs an end of the selected stitch or
 * starts a rubber line from the centre of the square. The release stores a dragged line as one
 * long stitch; a plain click selects a stitch instead. Each left release commits the open undo
 * step.
 */
#include "editing/GobelinTool.h"

#include "grid/GridPoint.h"
#include "grid/GridView.h"
#include "editing/ToolHost.h"
#include "editing/LineToolState.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace gemo {

GobelinTool::GobelinTool(ToolHost& host, Pattern& pattern, UndoManager& undo, LineToolState& lines)
    : host_(host), pattern_(pattern), undo_(undo), lines_(lines) {}

void GobelinTool::press(const GridMouse& m) {
    if (m.button == GRID_RIGHT) {
        lines_.SelectGobelinAt(m.column, m.row, m.zone);
        host_.showLongStitchMenu();
        return;
    }
    if (m.button != GRID_LEFT) return;
    undo_.BeginUndo(UNDO_STITCHES, undo_names::kStitches);
    if (lines_.IsOnSelectedGobelinEnd(m.column, m.row)) {
        lines_.BeginGobelinEndDrag(m.column, m.row);
        return;
    }
    lines_.DeselectGobelin();
    // With Ctrl the previous release left the line following the pointer.
    if (lines_.lineActive()) return;
    undo_.BeginUndo(UNDO_STITCHES, undo_names::kGobelinStitch);
    lines_.BeginDrawingLine(m.column, m.row, GP_CENTRE);
}

void GobelinTool::move(const GridMouse& m) {
    if (lines_.lineActive()) lines_.MoveDrawingLine(m.column, m.row, GP_CENTRE);
}

void GobelinTool::release(const GridMouse& m) {
    if (m.button != GRID_LEFT) return;
    const LastSquare& pressed = host_.lastMouseSquare();
    // A release on the pressed square counts as a click, not a drag.
    if (m.column != pressed.column || m.row != pressed.row) {
        if (lines_.lineActive()) {
            const LineToolState::Anchor a = lines_.GetDrawingLineAnchor();
            lines_.EndDrawingLine();
            const uint8_t colour =
                lines_.dragColour != 255 ? lines_.dragColour : static_cast<uint8_t>(host_.currentColour());
            lines_.dragColour = 255;
            // The stitch runs from the release square back to the anchor where the line began.
            int16_t sx = m.column, sy = m.row, ex = a.x, ey = a.y;
            // Refused when both ends are one square or one lies outside the design.
            if (const int32_t index = pattern_.SetLongStitch(sx, sy, ex, ey, colour))
                host_.gridView()->picGrid->drawStitchNow(index);
        }
    } else if (m.shift != GRID_CTRL) {
        lines_.EndDrawingLine();
        lines_.SelectGobelinAt(m.column, m.row, m.zone);
    }
    undo_.CommitUndo();
    host_.refreshUndoItem();
}

}  // namespace gemo
