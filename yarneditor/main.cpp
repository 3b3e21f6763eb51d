// Skeinwright: edits the yarn catalogue file that Gemo2 reads at start-up.
#include <QApplication>
#include <QScreen>
#include <memory>

#include "app/AppPaths.h"
#include "app/MessageService.h"
#include "app/SplashWindow.h"
#include "app/Startup.h"
#include "catalogue/AvailColors.h"
#include "model/Options.h"
#include "yarneditor/SkeinIcon.h"
#include "yarneditor/SkeinwrightStartup.h"
#include "yarneditor/frmPalette.h"

using namespace gemo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    initApplicationIdentity();
    QApplication::setWindowIcon(skeinIcon());
    QtMessageService messageBoxes(QString::fromUtf8(kSkeinwrightTitle));
    setMessageService(&messageBoxes);

    SplashWindow splash(kSkeinwrightSplashMs);
    splash.lblProductName->setText(QString::fromUtf8(kSkeinwrightTitle));
    guardStep([&] {
        splash.show();
        QCoreApplication::processEvents();
    });

    AvailColors catalogue;
    guardStep([&] { screenBitsPerPixel() = splash.screen() ? splash.screen()->depth() : 0; });
    // On the first run the shipped catalogue is copied to the data folder; a
    // missing catalogue is reported by the load itself.
    guardStep([] { ensureUserDataFolder(shippedDataFolder()); });
    guardStep([&] { catalogue.Initialize(catalogueFileSetting().toStdString()); });

    std::unique_ptr<frmPalette> mainWindow;
    guardStep([&] { mainWindow = std::make_unique<frmPalette>(catalogue); });
    guardStep([&] { splash.waitUntilBeenUpEnough(); });
    if (!mainWindow) return 1;
    mainWindow->show();
    splash.close();
    guardStep([&] { showStartupMessage(execRunner(), mainWindow.get()); });
    return QApplication::exec();
}
