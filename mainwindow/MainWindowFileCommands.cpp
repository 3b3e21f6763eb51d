// The design grid window's file, palette and undo commands.
#include <QGuiApplication>

#include "app/AppContext.h"
#include "grid/GridView.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowFileDialogs.h"
#include "editing/LineToolState.h"
#include "editing/EditBox.h"
#include "model/FileCommands.h"
#include "model/FileIO.h"
#include "app/BusyPointer.h"
#include "model/Messages.h"
#include "model/Options.h"

namespace gemo {

namespace {

std::string pathOf(const QString& path) { return path.toStdString(); }

bool anyPaletteColourUsed(const Pattern& pattern) {
    const int16_t colours = pattern.Pal.GetEntriesCount();
    for (const StitchRecord& s : pattern.stitches())
        if (!s.IsDeleted && s.PalIndex >= 1 && s.PalIndex <= colours) return true;
    return false;
}

}  // namespace

bool MainWindow::confirmDiscard() {
    checkUnsavedContent();
    return ConfirmDiscard(*app_.pattern, [this] { return fileSave(); });
}

void MainWindow::redrawFromScratch() {
    DrawRulers();
    geometry_.setFirstVisible(1, 1);
    LayoutMainWindow();
    ScrollGridTo(1, 1, true);
    if (lineTools_) lineTools_->forget();
    if (editBox_) editBox_->forget();
    grid_->picGrid->repaintAll();
    DrawPaletteStrip();
}

void MainWindow::fileNew() {
    if (!confirmDiscard()) return;
    // Cancel keeps the design as it was, with its undo step.
    if (!runPatternInfo(true)) return;
    showTitle({});
    showTracingPictureOf({});
    updateCommandStates();
    app_.undo->ClearUndo();
    rememberSavedContent();
    refreshUndoItem();
    SetCurrentColour(currentColour_);
}

void MainWindow::fileOpen() {
    if (!confirmDiscard()) return;
    const QString path = dialogs_->openPattern();
    if (path.isEmpty()) return;
    LoadPatternFile(path);
}

void MainWindow::openRecentFile(int slot) {
    if (slot < 0 || slot >= RecentFiles::kSlots) return;
    const QString path = mnuFileMRU_[slot]->data().toString();
    if (path.isEmpty() || !confirmDiscard()) return;
    LoadPatternFile(path);
}

int MainWindow::LoadPatternFile(const QString& path) {
    int32_t result;
    {
        BusyPointer busy;
        result = app_.pattern->Load(pathOf(path));
    }
    if (result != 0) {
        showWarning("Error Code " + std::to_string(result) + " opening " + pathOf(path));
        return 1;
    }
    app_.undo->SaveSnapshot();
    redrawFromScratch();
    showTitle(pathOf(path));
    showTracingPictureOf(pathOf(path));
    recent_.add(path);
    showRecentFiles();
    updateCommandStates();
    app_.undo->ClearUndo();
    rememberSavedContent();
    refreshUndoItem();
    SetCurrentColour(currentColour_);
    return 0;
}

bool MainWindow::fileSave() {
    Pattern& pattern = *app_.pattern;
    if (pattern.FileName.empty()) return fileSaveAs();
    SaveBackup(pattern.FileName);
    const int result = saveDesignAsSeen({});
    if (result == 0) dropRecoveryCopy();
    refreshModifiedMark();
    return result == 0;
}

bool MainWindow::fileSaveAs() {
    Pattern& pattern = *app_.pattern;
    const QString path = dialogs_->savePatternAs(QString::fromStdString(pattern.FileName));
    if (path.isEmpty()) return false;
    const int result = saveDesignAsSeen(pathOf(path));
    if (result != 0) {
        // The design keeps its old name: no new title, nothing for the recent files.
        return false;
    }
    showTitle(pattern.FileName);
    keepTracingPictureFor(pattern.FileName);
    recent_.add(path);
    showRecentFiles();
    dropRecoveryCopy();
    return true;
}

void MainWindow::editUndo() {
    // The undo takes a floating block into the step it keeps for redoing,
    // then ends the box unwritten (it belongs to the state being replaced).
    {
        BusyPointer busy;
        app_.undo->Undo();
    }
    // The design changed; whether it is now what was saved is found out next.
    app_.pattern->SetChanged(true);
    refreshUndoItem();
}

void MainWindow::editRedo() {
    // As for undo: a floating block belongs to the state being replaced.
    {
        BusyPointer busy;
        app_.undo->Redo();
    }
    app_.pattern->SetChanged(true);
    refreshUndoItem();
}

void MainWindow::saveCurrentPaletteAsDefault() {
    BusyPointer busy;
    // Errors are shown by the palette itself, here with the error icon.
    app_.pattern->Pal.SaveToDisk(joinPath(options().DataFolder, "Default.GMYarn"), MsgIcon::Error);
}

void MainWindow::savePalette() {
    Palette& pal = app_.pattern->Pal;
    const QString path = dialogs_->savePalette(QString::fromStdString(pal.FileName));
    if (path.isEmpty()) return;
    // The next Save Palette offers the file last used.
    if (pal.SaveToDisk(pathOf(path)) == 0) pal.FileName = pathOf(path);
}

void MainWindow::loadPalette() {
    if (anyPaletteColourUsed(*app_.pattern)) {
        showWarning("You cannot load a new palette unless there are no stitches set.");
        return;
    }
    const QString path = dialogs_->loadPalette();
    if (path.isEmpty()) return;
    app_.undo->BeginUndo(UNDO_SNAPSHOT, undo_names::kLoadPalette);
    if (app_.pattern->Pal.LoadFromDisk(pathOf(path))) app_.pattern->Pal.FileName = pathOf(path);
    app_.undo->CommitUndo();
    refreshUndoItem();
    DrawPaletteStrip();
    SetCurrentColour(currentColour_);
}

void MainWindow::clearUnusedPaletteColors() {
    {
        BusyPointer busy;
        app_.undo->BeginUndo(UNDO_SNAPSHOT, undo_names::kClearUnusedPalette);
        app_.pattern->ClearUnusedPaletteColors();
        app_.undo->CommitUndo();
    }
    refreshUndoItem();
    DrawPaletteStrip();
    SetCurrentColour(currentColour_);
}

void MainWindow::centerDesign(int16_t flag) {
    {
        BusyPointer busy;
        // Selections point at squares that are about to move.
        lineTools_->forget();
        app_.undo->BeginUndo(UNDO_SNAPSHOT, undo_names::kCenter);
        app_.pattern->Center(flag);
        app_.undo->CommitUndo();
    }
    refreshUndoItem();
    grid_->picGrid->repaintAll();
}

}  // namespace gemo
