// The main window's text tool and custom stitch commands.
#include "app/AppContext.h"
#include "app/HelpGuide.h"
#include "editing/CustomStitchEditor.h"
#include "editing/CustomStitchTool.h"
#include "editing/TextTool.h"
#include "mainwindow/MainWindow.h"
#include "model/Undo.h"

namespace gemo {

namespace {
constexpr int kCustomStitchEditorHelpContext = 260;
}  // namespace

void MainWindow::startTextTool() {
    // Undo takes the design back to before the tool was chosen; entering
    // draw mode 5 closes the step.
    app_.undo->BeginUndo(UNDO_SNAPSHOT, undo_names::kText);
    SetDrawMode(DRAWMODE_TEXT);
    refreshUndoItem();
    textTool_->showWindow();
}

void MainWindow::defineCustomStitches() {
    CustomStitchEditor editor(this);
    bindHelpKey(&editor, [this] { helpContents(kCustomStitchEditorHelpContext); });
    customStitchEditorRunner()(editor);
    focusGrid();
}

void MainWindow::selectCustomStitch(bool fromMenu) {
    if (!fromMenu) {
        SetStitchType(STITCH_CUSTOM);  // asks, and goes back to the previous type when cancelled
    } else if (customStitchTool_->choose()) {
        stitchType_ = STITCH_CUSTOM;  // chosen: the type follows without asking again
        SetStitchType(STITCH_CUSTOM);
    } else {
        customStitchTool_->setChosen(nullptr);
        if (stitchType_ == STITCH_CUSTOM) SetStitchType(STITCH_TENT);
    }
    focusGrid();
}

}  // namespace gemo
