/*
 * Routes the grid mouse to the edit box. A left press inside the box opens a snapshot undo step
 * and starts a drag; any other left press ends the box and starts a rubber band. Moves drag the
 * box or stretch the band. The release commits the move step, lifts the band's squares into a
 * floating block, or zooms in. pressed_ ties each release to a left press this tool saw.
 */
#include "editing/EditBoxTool.h"

#include "editing/EditBox.h"
#include "editing/ToolHost.h"
#include "model/Undo.h"

namespace gemo {

EditBoxTool::EditBoxTool(ToolHost& host, EditBox& box, UndoManager& undo)
    : host_(host), box_(box), undo_(undo) {}

void EditBoxTool::press(const GridMouse& m) {
    if (m.button != GRID_LEFT) return;
    pressed_ = true;
    if (box_.IsInsideBox(m.column, m.row)) {
        // The step opens before the drag moves the box, so undoing it puts
        // a floating block back where it floated.
        undo_.BeginUndo(UNDO_SNAPSHOT, undo_names::kMoveSection);
        box_.BeginBoxMove(m.column, m.row);
        return;
    }
    // Ending the box first writes any floating block back, so starting a new band loses nothing.
    box_.EndBox(true);
    box_.StartSelection(m.column, m.row);
}

void EditBoxTool::move(const GridMouse& m) {
    if (!pressed_ || !(m.button & GRID_LEFT)) {
        // The four-way arrow over the box, the crosshair elsewhere.
        host_.setEditBoxPointer(box_.IsInsideBox(m.column, m.row));
        return;
    }
    if (box_.moveInProgress())
        box_.MoveBox(m.column, m.row);
    else
        box_.UpdateSelection(m.column, m.row);
}

void EditBoxTool::release(const GridMouse& m) {
    if (m.button != GRID_LEFT || !pressed_) return;
    pressed_ = false;
    if (host_.drawMode() == DRAWMODE_ZOOMTOOL) {
        host_.zoomToBox();
        return;
    }
    if (box_.moveInProgress()) {
        box_.HideBox();
        // A lifted block that was dragged but not flipped or rotated still sits in the design at
        // its old place, so that rectangle is erased before EndBox writes the block at the new
        // one.
        if (box_.moveKind() == EditBox::MOVE_LIFTED && !box_.transformed() && box_.moved())
            box_.EraseArea(box_.remembered());
        box_.EndBox(true);
        undo_.CommitUndo();
        host_.refreshUndoItem();
    } else if (box_.exists()) {
        // Stored before the lift so a later move can find where the content came from.
        box_.rememberBox();
        box_.LiftBlock();
        box_.RemoveOutline();
        box_.ShowBox();
    }
    host_.UpdateEditCommands();
}

}  // namespace gemo
