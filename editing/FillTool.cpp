/*
 * Handles single clicks for the fill and the colour picker. The fill opens a "Fill" stitch step
 * before FloodFill runs, so each stitch it stores lands in that step. It then commits the step and
 * repaints the squares the new runs cover, plus their neighbours. The picker reads the colour of
 * the stitch on top under the click.
 */
#include "editing/FillTool.h"

#include <algorithm>

#include "editing/FloodFill.h"
#include "editing/RunRepaint.h"
#include "editing/ToolHost.h"
#include "grid/GridView.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace gemo {

FillTool::FillTool(ToolHost& host, Pattern& pattern, UndoManager& undo)
    : host_(host), pattern_(pattern), undo_(undo) {}

void FillTool::press(const GridMouse& m) {
    if (m.button != GRID_LEFT) return;
    undo_.BeginUndo(UNDO_STITCHES, undo_names::kFill);
    const int32_t laid = FloodFill(pattern_, {m.column, m.row}, host_.stitchType(),
                                   static_cast<uint8_t>(host_.currentColour()), stopAtCutLines_, &undo_);
    // Discarding the step keeps an empty entry off the undo list.
    if (laid == 0) {
        // Outside the design, a custom stitch, or an area no stitch fits in.
        undo_.DiscardUndo();
        return;
    }
    undo_.CommitUndo();
    host_.gridView()->picGrid->repaintSquares(true, RunSquaresAndNeighbours(pattern_));
    host_.refreshUndoItem();
}

ColourPickerTool::ColourPickerTool(ToolHost& host, const Pattern& pattern) : host_(host), pattern_(pattern) {}

void ColourPickerTool::press(const GridMouse& m) {
    if (m.button != GRID_LEFT) return;
    const int colour = squareColourAt(pattern_, {m.column, m.row});
    // An empty or outside square reads as 255, which fails this range check, so the current colour
    // stays as it is.
    if (colour >= 1 && colour <= pattern_.Pal.GetEntriesCount()) host_.SetCurrentColour(static_cast<int16_t>(colour));
}

}  // namespace gemo
