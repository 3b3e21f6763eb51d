// The design grid window's export commands: the export window (picture and
// legend) and the yarn amounts window.
#include "app/AppContext.h"
#include "app/HelpGuide.h"
#include "editing/BlockPattern.h"
#include "editing/EditBox.h"
#include "exchange/export/ExportWizard.h"
#include "exchange/export/YarnAmountsDialog.h"
#include "mainwindow/MainWindow.h"
#include "palette/ModalHooks.h"

namespace gemo {

namespace {
constexpr int kExportHelpContext = 580;
}  // namespace

void MainWindow::exportPattern() {
    std::optional<SquareRect> selection;
    if (editBox_->exists()) {
        const BoxRect& b = editBox_->box();
        selection = SquareRect{b.Left, b.Top, b.Right, b.Bottom};
    }
    // A block floating in the edit box shows in the picture where it
    // floats, as on the screen.
    const std::unique_ptr<Pattern> shown = designAsSeen();
    ExportWizard wizard(shown ? *shown : *app_.pattern, selection, app_.screenTwipsPerPixelX, app_.screenTwipsPerPixelY, this);
    wizard.hooks().showHelp = [this] { helpContents(kExportHelpContext); };
    bindHelpKey(&wizard, [this] { helpContents(kExportHelpContext); });
    modalHooks().runDialog(wizard);
}

void MainWindow::yarnAmounts() {
    YarnAmountsDialog dialog(*app_.pattern, this);
    modalHooks().runDialog(dialog);
}

}  // namespace gemo
