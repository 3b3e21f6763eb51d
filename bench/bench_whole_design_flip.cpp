// Flipping a whole 1000 x 1000 design holding a million stitches through the
// main window's own commands (Select All, then Flip Horizontal, as the Edit
// menu runs them) in an offscreen window, and what the undo history and the
// whole process hold after twenty of them at the default 100 undo levels.
//
// BM_SelectAllFlipWholeDesign times one Select All + Flip from a design
// without a box (undoing in between is not timed). BM_MemoryAfterTwentyFlips
// reports the undo history's own byte count ("undo MiB"), the process's
// resident memory with the design open before the flips ("rss before MiB"),
// after the twenty flips ("rss MiB") and its peak ("peak MiB"); run it alone
// (--benchmark_filter=Memory) for a peak of its own.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/AppContext.h"
#include "app/RecordingMessageService.h"
#include "bench/CraftedPatterns.h"
#include "editing/BlockTransform.h"
#include "editing/EditBox.h"
#include "mainwindow/MainWindow.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace {

// The window over the design, as the program shows it.
struct Session {
    QTemporaryDir folder;
    gemo::RecordingMessageService messages;
    gemo::AppContext app;
    std::unique_ptr<gemo::MainWindow> window;

    Session() {
        gemo::options() = gemo::Options{};
        gemo::options().DataFolder = folder.path().toStdString();
        app.createDocuments(folder.path().toStdString());
        // The million-stitch design, kept in the window's own pattern so the
        // undo history stays its recorder.
        *app.pattern = crafted::millionStitches();
        app.pattern->setRecorder(app.undo.get());
        app.pattern->SetChanged(false);
        window = std::make_unique<gemo::MainWindow>(app);
        window->initializeDesignGrid();
        window->resize(1280, 900);
        window->show();
        QCoreApplication::processEvents();
    }
    ~Session() { window.reset(); }

    void selectAllAndFlip() {
        window->editSelectAll();
        window->flipOrRotate(gemo::FLIP_HORIZONTAL);
    }
};

double mebibytes(const char* field) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    double kib = 0;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0) kib = std::atof(line + length);
    std::fclose(status);
    return kib / 1024.0;
}

void BM_SelectAllFlipWholeDesign(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        session.selectAllAndFlip();
        // The window paints what the commands asked to repaint.
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Back to the design as it was, without a box.
        session.app.undo->Undo();
        session.app.undo->ClearUndo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["stitches"] = static_cast<double>(session.app.pattern->StitchCount());
}
BENCHMARK(BM_SelectAllFlipWholeDesign)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MemoryAfterTwentyFlips(benchmark::State& state) {
    for (auto _ : state) {
        Session session;
        state.counters["rss before MiB"] = mebibytes("VmRSS:");
        for (int i = 0; i < 20; ++i) session.selectAllAndFlip();
        QCoreApplication::processEvents();
        state.counters["undo steps"] = static_cast<double>(session.app.undo->undoDepth());
        state.counters["undo MiB"] = static_cast<double>(session.app.undo->memoryBytes()) / (1 << 20);
        state.counters["rss MiB"] = mebibytes("VmRSS:");
        state.counters["peak MiB"] = mebibytes("VmHWM:");
    }
}
BENCHMARK(BM_MemoryAfterTwentyFlips)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
