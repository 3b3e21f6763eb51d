// The design grid window's pattern information commands: New and Pattern Info.
#include "app/AppContext.h"
#include "app/HelpGuide.h"
#include "exchange/patterninfo/PatternInfoDialog.h"
#include "grid/GridView.h"
#include "mainwindow/MainWindow.h"
#include "editing/LineToolState.h"
#include "editing/EditBox.h"
#include "model/Undo.h"

namespace gemo {

bool MainWindow::runPatternInfo(bool newDesign) {
    GridSurface* surface = grid_->picGrid;
    surface->setDeferRepaints(true);
    bool ok;
    {
        PatternInfoDialog dialog(*app_.pattern,
                                 newDesign ? PatternInfoDialog::Mode::NewDesign : PatternInfoDialog::Mode::Edit,
                                 [this] { ResetDesignGrid(); }, this);
        dialog.showHelp = [this](int context) { helpContents(context); };
        ok = patternInfo_->run(dialog);
    }
    surface->setDeferRepaints(false);
    if (!ok) return false;
    if (newDesign) {
        redrawFromScratch();
    } else {
        // Stitches beyond a smaller size are gone, so are selections of them.
        lineTools_->forget();
        DrawRulers();
        LayoutMainWindow();
        surface->repaintAll();
    }
    return true;
}

void MainWindow::patternInfo() {
    // A floating block is written before the design's size may change.
    editBox_->EndBox(true);
    app_.undo->BeginUndo(UNDO_SNAPSHOT, undo_names::kChangePatternInfo);
    runPatternInfo(false);
    app_.undo->CommitUndo();
    refreshUndoItem();
}

}  // namespace gemo
