/*
 * Places a chosen custom stitch on the design through the edit box. A press lifts it as a block in
 * the current colour and starts a box move, a left drag moves that block, and the release drops
 * it. placing_ links these three calls.
 */
#include "editing/CustomStitchTool.h"

#include "app/HelpGuide.h"
#include "editing/CustomStitchDialogs.h"
#include "editing/EditBox.h"
#include "editing/ToolHost.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace gemo {

namespace {
constexpr int kSelectHelpContext = 270;
}  // namespace

CustomStitchTool::CustomStitchTool(ToolHost& host, EditBox& box, UndoManager& undo)
    : host_(host), box_(box), undo_(undo) {
    runChooser = [](CustomStitchSelectDialog& dialog) { dialog.exec(); };
}

void CustomStitchTool::press(const GridMouse& m) {
    // Clearing this first means that a press with another button, or with nothing chosen, ends any
    // placing, so the release that follows does nothing.
    placing_ = false;
    if (m.button != GRID_LEFT || !chosen_) return;
    undo_.BeginUndo(UNDO_STITCHES, undo_names::kStitches);
    box_.LiftBlockFrom(*chosen_, m.column, m.row, static_cast<uint8_t>(host_.currentColour()));
    box_.RemoveOutline();
    box_.ShowBox();
    box_.BeginBoxMove(m.column, m.row);
    placing_ = true;
}

void CustomStitchTool::move(const GridMouse& m) {
    if (placing_ && (m.button & GRID_LEFT)) box_.MoveBox(m.column, m.row);
}

void CustomStitchTool::release(const GridMouse& m) {
    if (!placing_ || m.button != GRID_LEFT) return;
    placing_ = false;
    box_.HideBox();
    // A second undo kind is begun just before the drop, and only this one is committed, after
    // EndBox.
    undo_.BeginUndo(UNDO_CUSTOM_STITCH, undo_names::kCustomStitch);
    box_.DropBlock();
    box_.EndBox(false);
    undo_.CommitUndo();
    host_.refreshUndoItem();
}

bool CustomStitchTool::choose() {
    CustomStitchSelectDialog dialog(&host_.hostWindow());
    bindHelpKey(&dialog, [this] { host_.helpContents(kSelectHelpContext); });
    runChooser(dialog);
    // On cancel the custom stitch chosen before stays the tool's.
    if (dialog.cancelled()) return false;
    chosen_ = dialog.chosen();
    return true;
}

}  // namespace gemo
