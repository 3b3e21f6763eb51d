#include "editing/GobelinTool.h"

#include "grid/GridView.h"
#include "grid/MainWindow.h"
#include "editing/LineToolState.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace gemo {

GobelinTool::GobelinTool(MainWindow& window, Pattern& pattern, UndoManager& undo, LineToolState& lines)
    : window_(window), pattern_(pattern), undo_(undo), lines_(lines) {}

void GobelinTool::press(const GridMouse& m) {
    if (m.button == GRID_RIGHT) {
        lines_.SelectGobelinAt(m.column, m.row, m.zone);
        window_.showLongStitchMenu();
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
    const LastSquare& pressed = window_.lastMouseSquare();
    if (m.column != pressed.column || m.row != pressed.row) {
        if (lines_.lineActive()) {
            const LineToolState::Anchor a = lines_.GetDrawingLineAnchor();
            lines_.EndDrawingLine();
            const uint8_t colour =
                lines_.dragColour != 255 ? lines_.dragColour : static_cast<uint8_t>(window_.currentColour());
            lines_.dragColour = 255;
            int16_t sx = m.column, sy = m.row, ex = a.x, ey = a.y;
            // Refused when both ends are one square or one lies outside the design.
            if (const int32_t index = pattern_.SetLongStitch(sx, sy, ex, ey, colour))
                window_.gridView()->picGrid->drawStitchNow(index);
        }
    } else if (m.shift != GRID_CTRL) {
        lines_.EndDrawingLine();
        lines_.SelectGobelinAt(m.column, m.row, m.zone);
    }
    undo_.CommitUndo();
    window_.refreshUndoItem();
}

}  // namespace gemo
