#include "editing/CutLineTool.h"

#include <algorithm>

#include "grid/GridPoint.h"
#include "grid/GridView.h"
#include "grid/LinePick.h"
#include "editing/ToolHost.h"
#include "editing/LineToolState.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace gemo {

CutLineTool::CutLineTool(ToolHost& host, Pattern& pattern, UndoManager& undo, LineToolState& lines)
    : host_(host), pattern_(pattern), undo_(undo), lines_(lines) {}

void CutLineTool::press(const GridMouse& m) {
    if (m.button == GRID_RIGHT) {
        lines_.SelectCutLineAt(m.column, m.row, m.zone);
        host_.showCutLineMenu();
        return;
    }
    if (m.button != GRID_LEFT) return;
    if (lines_.IsOnSelectedCutLineEnd(m.column, m.row)) {
        lines_.BeginCutLineEndDrag(m.column, m.row);
        return;
    }
    lines_.DeselectCutLine();
    if (lines_.lineActive()) return;
    // The "Cut Line" step opens when a line is added: a step without one
    // would undo by dropping the last line of the design.
    lines_.BeginDrawingLine(m.column, m.row, GP_TOPLEFT);
}

void CutLineTool::move(const GridMouse& m) {
    if (!lines_.lineActive()) return;
    const LineToolState::Anchor a = lines_.GetDrawingLineAnchor();
    const PixelXY end = CutLineFreeEnd(a.x, a.y, m.column, m.row);
    lines_.MoveDrawingLine(static_cast<int16_t>(end.x), static_cast<int16_t>(end.y), GP_TOPLEFT);
}

void CutLineTool::release(const GridMouse& m) {
    if (m.button != GRID_LEFT) return;
    const LastSquare& pressed = host_.lastMouseSquare();
    // An end drag opened its step as it erased the line.
    bool stepOpen = lines_.endDrag;
    if (m.column != pressed.column || m.row != pressed.row || lines_.endDrag) {
        if (lines_.lineActive()) {
            if (!stepOpen) undo_.BeginUndo(UNDO_CUT_LINE, undo_names::kCutLine);
            stepOpen = true;
            const LineToolState::Anchor a = lines_.GetDrawingLineAnchor();
            lines_.EndDrawingLine();
            // The line ends where it was last shown: in the design, as moves are.
            const auto x = std::clamp<int16_t>(m.column, 1, std::max<int16_t>(1, pattern_.GetPatternWidth()));
            const auto y = std::clamp<int16_t>(m.row, 1, std::max<int16_t>(1, pattern_.GetPatternHeight()));
            const PixelXY end = CutLineFreeEnd(a.x, a.y, x, y);
            pattern_.logAutoOutlines(static_cast<int16_t>(end.x), static_cast<int16_t>(end.y), a.x, a.y);
            if (lines_.endDrag) undo_.RememberAddedCutLine();
            // Cut lines lie on the left and top edges of their squares.
            host_.gridView()->picGrid->repaintSquares(
                true, {std::max(std::min<int32_t>(end.x, a.x) - 1, 1), std::max(std::min<int32_t>(end.y, a.y) - 1, 1),
                       std::max<int32_t>(end.x, a.x), std::max<int32_t>(end.y, a.y)});
        }
    } else if (m.shift != GRID_CTRL) {
        lines_.EndDrawingLine();
        lines_.SelectCutLineAt(m.column, m.row, m.zone);
    }
    lines_.endDrag = false;
    if (!stepOpen) return;
    undo_.CommitUndo();
    host_.refreshUndoItem();
}

}  // namespace gemo
