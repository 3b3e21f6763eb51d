// The design grid window's Import command: the picture import wizard.
#include <QDialog>

#include "app/AppContext.h"
#include "app/AppPaths.h"
#include "app/CatalogueWatcher.h"
#include "editing/EditBox.h"
#include "exchange/import/ImportWizard.h"
#include "grid/GridView.h"
#include "mainwindow/MainWindow.h"
#include "model/Messages.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "palette/ModalHooks.h"

namespace gemo {

void MainWindow::importPicture() {
    if (stitchType_ == STITCH_LONG || stitchType_ == STITCH_CUSTOM) {
        messages().show("You can not import with Gobelin or Custom stitches.  Select a different stitch then retry "
                        "importing.",
                        "Importing", MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    ImportWizardSetup setup;
    setup.pattern = app_.pattern.get();
    setup.catalogue = app_.catalogue.get();
    setup.undo = app_.undo.get();
    if (editBox_->exists()) setup.editBox = editBox_->box();
    const Options& o = options();
    setup.units = o.Units;
    setup.flossFamily = o.FlossFamily;
    setup.paletteFolder = QString::fromStdString(o.DataFolder);
    // The user's own folder: in a folder all users share the name could be
    // taken, linked elsewhere or read by others.
    setup.lastImagePath = QString::fromStdString(o.DataFolder) + QStringLiteral("/LastImport.jpg");
    setup.screenTwipsPerPixel = app_.screenTwipsPerPixelX;
    setup.showHelp = [this](int topic) { helpContents(topic); };

    GridSurface* surface = grid_->picGrid;
    surface->setDeferRepaints(true);
    bool finished;
    {
        // The wizard lists the catalogue's yarn lines and maps to their yarns.
        const CatalogueWatcher::Hold holdCatalogue = catalogueWatcher_->hold();
        ImportWizard wizard(std::move(setup), this);
        if (importWizardHook_) importWizardHook_(wizard);
        else modalHooks().runDialog(wizard);
        finished = wizard.finishedWithPattern();
    }
    surface->setDeferRepaints(false);
    if (!finished) return;
    if (editBox_->exists()) editBox_->EndBox(true);
    redrawFromScratch();
    // Replacing the design leaves a new one without a name, as File -> New does.
    showTitle(app_.pattern->FileName);
    refreshUndoItem();
}

}  // namespace gemo
