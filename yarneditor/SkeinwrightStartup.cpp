/*
 * Supplies the catalogue file path from the stored settings, falling back to a file in the
 * per-user data folder, and shows the start-up warning through the shared important-message
 * helper.
 */
#include "yarneditor/SkeinwrightStartup.h"

#include "app/AppPaths.h"
#include "app/SettingsStore.h"
#include "yarneditor/frmMessage.h"

namespace gemo {

QString catalogueFileSetting() {
    return ReadSetting(QStringLiteral("Settings"), QStringLiteral("AvailFile"), userDataFolder() + "/MESHYARN.COL");
}

bool showStartupMessage(const ModalRunner& run, QWidget* parent) {
    const QString text = QStringLiteral(
        "You are about to modify the file that contains the yarn information for The Gridloom.\n\n"
        "Any changes you make here will effect ALL FUTURE PATTERNS!\n\n");
    return showImportantMessage(text, QStringLiteral("FlossEditStartupWarn"), run, parent);
}

}  // namespace gemo
