// The design grid window's update check: Help -> "Check for Updates..." and
// the automatic first and scheduled checks after start-up.
#include <QApplication>

#include "app/update/UpdateHooks.h"
#include "app/update/UpdateSettings.h"
#include "app/update/UpdateWizard.h"
#include "mainwindow/MainWindow.h"
#include "model/Options.h"
#include "model/UpdateVersionFile.h"
#include "model/Version.h"
#include "palette/ModalHooks.h"

namespace gemo {

void MainWindow::checkForUpdates(int checkType) {
    // The menu's check asks about a changed design first; the automatic
    // checks ask only when the program is about to end for the update.
    if (checkType == 3 && !confirmDiscard()) return;
    UpdateCheckSetup setup;
    setup.checkType = checkType;
    setup.runningVersion = QString::fromStdString(versionText(kVersionMajor, kVersionMinor, kVersionRevision));
    setup.serverAddress = updateServerAddress();
    setup.packageFolder = QString::fromStdString(options().DataFolder);
    if (checkType != 3) setup.confirmEnd = [this] { return confirmDiscard(); };
    setup.endProgram = [this] {
        dropRecoveryCopy();
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        updateHooks().endProgram();
    };
    UpdateWizard wizard(std::move(setup), [this](int context) { helpContents(context); }, this);
    if (updateWizardHook_) updateWizardHook_(wizard);
    else modalHooks().runDialog(wizard);
}

void MainWindow::startAutomaticUpdateCheck() {
    const int type = dueUpdateCheck(updateServerAddress(), storedUpdateInterval(),
                                    storedCheckDate(), updateHooks().today());
    if (type != 0) checkForUpdates(type);
}

}  // namespace gemo
