// The real main window over the million-stitch 1000 x 1000 design, 1920 x 1080,
// offscreen: from one Ctrl+wheel notch on the grid to the grid's picture
// painted, at each zoom step from 400% down to 10% (the case's argument is the
// zoom the notch lands on), and one wheel notch of scrolling at each zoom.
// Every frame must fit in 16 ms, also with a tracing picture (a made-up
// 3000 x 2000 photo) under the stitches.
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <memory>

#include "WindowSession.h"
#include "app/AppContext.h"
#include "app/RecordingMessageService.h"
#include "grid/GridGeometry.h"
#include "grid/GridView.h"
#include "grid/TracingPicture.h"
#include "mainwindow/MainWindow.h"
#include "model/Options.h"
#include "model/Pattern.h"

namespace {

struct Session : benchwindow::WindowSession {
    Session() : WindowSession(QSize(1920, 1080)) {}

    gemo::GridSurface* surface() { return window->gridView()->picGrid; }

    // One wheel notch on the middle of the grid, then the grid's paint.
    void wheel(QPoint angle, Qt::KeyboardModifiers keys) {
        const QPoint at = surface()->rect().center();
        QWheelEvent e(at, surface()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface(), &e);
        surface()->repaint();
    }
};

std::unique_ptr<Session> opened;  // closed before the application ends

Session& session() {
    if (!opened) opened = std::make_unique<Session>();
    return *opened;
}

void BM_CtrlWheelZoomOutTo(benchmark::State& state) {
    Session& s = session();
    const auto zoom = static_cast<int16_t>(state.range(0));
    const int16_t above = *gemo::GridGeometry::ZoomInStep(zoom);
    for (auto _ : state) {
        state.PauseTiming();
        s.window->applyZoom(above);
        s.window->ScrollGridTo(400, 400, false);
        s.surface()->repaint();
        state.ResumeTiming();
        s.wheel({0, -120}, Qt::ControlModifier);
    }
    state.counters["zoom"] = s.window->geometry().zoom();
}
BENCHMARK(BM_CtrlWheelZoomOutTo)
    ->Arg(300)
    ->Arg(200)
    ->Arg(100)
    ->Arg(90)
    ->Arg(80)
    ->Arg(70)
    ->Arg(60)
    ->Arg(50)
    ->Arg(40)
    ->Arg(30)
    ->Arg(20)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);

void BM_WheelScrollAt(benchmark::State& state) {
    Session& s = session();
    s.window->applyZoom(static_cast<int16_t>(state.range(0)));
    s.window->ScrollGridTo(300, 300, false);
    s.surface()->repaint();
    bool down = true;
    for (auto _ : state) {
        s.wheel({0, down ? -120 : 120}, {});
        down = !down;
    }
}
BENCHMARK(BM_WheelScrollAt)->Arg(400)->Arg(100)->Arg(50)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

// A photo-like picture: smooth colour gradients with some detail.
QImage madeUpPhoto() {
    QImage photo(3000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb((x * 255) / photo.width(), (y * 255) / photo.height(), ((x ^ y) & 0x3f) * 4);
    }
    return photo;
}

// The same cases with the tracing picture shown under the stitches.
void BM_CtrlWheelZoomOutToWithTracingPicture(benchmark::State& state) {
    Session& s = session();
    s.surface()->setTracingPicture(std::make_shared<gemo::TracingPicture>(madeUpPhoto(), 30));
    BM_CtrlWheelZoomOutTo(state);
    s.surface()->setTracingPicture(nullptr);
}
BENCHMARK(BM_CtrlWheelZoomOutToWithTracingPicture)
    ->Arg(300)
    ->Arg(100)
    ->Arg(50)
    ->Arg(20)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);

void BM_WheelScrollWithTracingPictureAt(benchmark::State& state) {
    Session& s = session();
    s.surface()->setTracingPicture(std::make_shared<gemo::TracingPicture>(madeUpPhoto(), 30));
    BM_WheelScrollAt(state);
    s.surface()->setTracingPicture(nullptr);
}
BENCHMARK(BM_WheelScrollWithTracingPictureAt)
    ->Arg(400)
    ->Arg(100)
    ->Arg(50)
    ->Arg(20)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchwindow::BenchHome home;
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    opened.reset();
    benchmark::Shutdown();
    return 0;
}
