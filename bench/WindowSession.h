#pragma once
// The real main window over the million-stitch 1000 x 1000 design, offscreen,
// for the benchmarks that time whole commands and frames in the window.
#include <QApplication>
#include <QSize>
#include <QTemporaryDir>
#include <memory>

#include "CraftedPatterns.h"
#include "app/AppContext.h"
#include "app/RecordingMessageService.h"
#include "mainwindow/MainWindow.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace benchwindow {

// Settings and data go to a folder of the run's own, and windows offscreen
// unless a platform is chosen; made before the application.
class BenchHome {
public:
    BenchHome() {
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
        qputenv("HOME", home_.path().toUtf8());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private:
    QTemporaryDir home_;
};

struct WindowSession {
    QTemporaryDir folder;
    gemo::RecordingMessageService messages;
    gemo::AppContext app;
    std::unique_ptr<gemo::MainWindow> window;

    explicit WindowSession(QSize size) {
        gemo::options() = gemo::Options{};
        gemo::options().DataFolder = folder.path().toStdString();
        app.createDocuments(folder.path().toStdString());
        // Assigning takes the recorder too: the undo history stays the design's.
        *app.pattern = crafted::millionStitches();
        app.pattern->setRecorder(app.undo.get());
        app.pattern->SetChanged(false);
        window = std::make_unique<gemo::MainWindow>(app);
        window->initializeDesignGrid();
        window->resize(size);
        window->show();
        QCoreApplication::processEvents();
    }
    ~WindowSession() { window.reset(); }
};

}  // namespace benchwindow
