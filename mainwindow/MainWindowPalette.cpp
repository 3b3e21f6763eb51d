// The design grid window's palette and options commands: the palette dialog
// and the options dialog, with the grid's repaints held back while they are open.
#include "app/AppContext.h"
#include "app/CatalogueWatcher.h"
#include "app/HelpGuide.h"
#include "grid/GridView.h"
#include "mainwindow/MainWindow.h"
#include "grid/PaletteStrip.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/SavedContent.h"
#include "model/Undo.h"
#include "palette/ModalHooks.h"
#include "palette/OptionsDialog.h"
#include "palette/PaletteDialog.h"

namespace gemo {

namespace {
constexpr int kPaletteHelpContext = 460;
}  // namespace

void MainWindow::paletteDialog() {
    PaletteDialog::Hooks hooks;
    hooks.currentColour = [this] { return currentColour_; };
    hooks.setCurrentColour = [this](int16_t i) { SetCurrentColour(i); };
    hooks.drawPaletteStrip = [this] { DrawPaletteStrip(); };
    hooks.setDeferRepaints = [this](bool on) { grid_->picGrid->setDeferRepaints(on); };
    hooks.repaintWholeGrid = [this] { grid_->picGrid->repaintAll(); };
    hooks.showHelp = [this] { helpContents(kPaletteHelpContext); };
    {
        // The dialog lists the catalogue's yarns by their place in it.
        const CatalogueWatcher::Hold holdCatalogue = catalogueWatcher_->hold();
        PaletteDialog dialog(*app_.pattern, *app_.catalogue, *app_.undo, std::move(hooks), app_.screenTwipsPerPixelX,
                             app_.screenTwipsPerPixelY, this);
        bindHelpKey(&dialog, [this] { helpContents(kPaletteHelpContext); });
        modalHooks().runDialog(dialog);
    }
    // The status bar's swatch shows the current colour as it is now.
    SetCurrentColour(currentColour_);
    refreshUndoItem();
}

void MainWindow::applyOptionsToWindow() {
    const Options& o = options();
    PaletteStrip* strip = grid_->paletteStrip;
    strip->SetPaletteRows(o.PaletteDisplayRows);
    strip->SetPaletteBlockSize(o.PaletteDisplaySize);
    SetStitchesDisplayAs(o.StitchesDisplayAs, false);
    LayoutMainWindow();
    DrawRulers();
    DrawPaletteStrip();
    grid_->picGrid->repaintAll();
}

void MainWindow::optionsDialog(int tab) {
    OptionsDialog::Hooks hooks;
    hooks.applyToWindow = [this] { applyOptionsToWindow(); };
    hooks.setDeferRepaints = [this](bool on) { grid_->picGrid->setDeferRepaints(on); };
    hooks.refreshWindow = [this] {
        DrawRulers();
        DrawPaletteStrip();
        grid_->picGrid->repaintAll();
        SetCurrentColour(currentColour_);
    };
    hooks.showHelp = [this](int context) { helpContents(context); };
    // The dialog can change the design's mesh and texts: one undo step for
    // all its Apply and OK presses, kept only when the design changed.
    SavedContent before;
    before.remember(app_.pattern->bytesAsSaved());
    app_.undo->BeginUndo(UNDO_SNAPSHOT, undo_names::kOptions);
    {
        OptionsDialog dialog(*app_.pattern, *app_.catalogue, std::move(hooks), this);
        bindHelpKey(&dialog, [this, &dialog] { helpContents(dialog.helpContext()); });
        if (tab != 0) dialog.selectTab(tab);
        modalHooks().runDialog(dialog);
    }
    if (before.matches(app_.pattern->bytesAsSaved())) app_.undo->DiscardUndo();
    else app_.undo->CommitUndo();
    refreshUndoItem();
}

}  // namespace gemo
