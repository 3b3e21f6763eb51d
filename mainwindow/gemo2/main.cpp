// Gemo2: the plastic-canvas design program.
#include <QApplication>

#include "app/AppContext.h"
#include "app/AppIcon.h"
#include "app/AppPaths.h"
#include "app/FontCharSet.h"
#include "app/MessageService.h"
#include "app/SplashWindow.h"
#include "app/Startup.h"
#include "mainwindow/gemo2/InternetProbe.h"
#include "mainwindow/MainWindow.h"
#include "model/Messages.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    gemo::initApplicationIdentity();
    QApplication::setWindowIcon(gemo::appIcon());
    // Lets desktops match the window with gemo2.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("gemo2"));

    gemo::installFontCharSetProvider();
    gemo::QtMessageService messageBoxes(QString::fromUtf8(gemo::kAppTitle));
    gemo::setMessageService(&messageBoxes);

    gemo::AppContext app;
    gemo::setCurrentApp(&app);
    auto window = [&app] { return static_cast<gemo::MainWindow*>(app.mainWindow.get()); };

    gemo::StartupSteps steps;
    steps.probeInternet = gemo::probeInternetConnection;
    steps.createMainWindow = [&app] { app.mainWindow = std::make_unique<gemo::MainWindow>(app); };
    steps.resetDesignGrid = [&] {
        if (window()) window()->initializeDesignGrid();
    };
    steps.showMainWindow = [&] {
        if (window()) {
            window()->show();
            // Keys and shortcuts work at once, also on a desktop without a window manager.
            window()->activateWindow();
        }
    };
    steps.reapplyModes = [&] {
        if (window()) window()->reapplyModes();
    };

    {
        gemo::SplashWindow splash;
        gemo::runStartup(app, gemo::commandLinePath(QApplication::arguments()), steps, &splash);
    }
    // A recovery copy left by a run that did not end normally is offered once
    // the window is up.
    if (window()) window()->startRecovery();
    // The first or the scheduled update check, once the event loop runs.
    if (window())
        QMetaObject::invokeMethod(window(), &gemo::MainWindow::startAutomaticUpdateCheck, Qt::QueuedConnection);
    const int result = window() ? QApplication::exec() : 1;

    // The window goes before the design it shows and the message boxes.
    app.mainWindow.reset();
    gemo::setCurrentApp(nullptr);
    gemo::setMessageService(nullptr);
    return result;
}
