// The design grid window's side of the Gobelin stitch and cut-line tools:
// their pop-up menus and the Tools menu's "Clear All Cut Lines".
#include <QCursor>
#include <QMenu>

#include "app/AppContext.h"
#include "grid/GridView.h"
#include "mainwindow/MainWindow.h"
#include "editing/LineToolState.h"
#include "model/Messages.h"
#include "model/Pattern.h"

namespace gemo {

void MainWindow::showLongStitchMenu() { mnuLongStitches_->popup(QCursor::pos()); }

void MainWindow::showCutLineMenu() { mnuCutLines_->popup(QCursor::pos()); }

void MainWindow::longStitchMenuDelete() { lineTools_->EraseSelectedGobelin(); }

void MainWindow::longStitchMenuSetToCurrentColor() { lineTools_->RecolorSelectedGobelin(); }

void MainWindow::cutLineMenuDelete() { lineTools_->EraseSelectedCutLine(); }

void MainWindow::clearAllCutLines() {
    if (messages().show("Are you sure you want to clear all of the Cut Lines?", "", MsgIcon::Question,
                        MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    lineTools_->DeselectCutLine();
    app_.pattern->InitializeAutoOutlines();
    app_.pattern->SetChanged(true);  // so closing asks to save the design without them
    grid_->picGrid->repaintAll();
}

}  // namespace gemo
