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

#include "ProcessMemory.h"
#include "WindowSession.h"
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
struct Session : benchwindow::WindowSession {
    Session() : WindowSession(QSize(1280, 900)) {}

    void selectAllAndFlip() {
        window->editSelectAll();
        window->flipOrRotate(gemo::FLIP_HORIZONTAL);
    }
};

using benchmemory::mebibytes;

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
    benchwindow::BenchHome home;
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
