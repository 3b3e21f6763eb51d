// Repainting a full-screen viewport of a large design: 1000 x 1000 squares on
// 7-mesh canvas with a million stitches, at zoom 100, into a 1920 x 1080
// backing image. One frame must fit in 16 ms.
#include <algorithm>

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <vector>

#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "grid/RepaintSquares.h"
#include "grid/StitchDrawing.h"
#include "grid/StitchTiles.h"
#include "model/Pattern.h"

namespace {

constexpr int kImageWidth = 1920, kImageHeight = 1080;

// A tent stitch in every square, a French knot on every crossing of the first
// two rows and a few Gobelin stitches: one million stitches.
gemo::Pattern& bigPattern() {
    static gemo::Pattern pattern = [] {
        gemo::Pattern p;
        p.Initialize(1000, 1000, 7, 7);
        const int colours = p.Pal.GetEntriesCount();
        for (int16_t y = 2; y <= 1000; ++y)
            for (int16_t x = 1; x <= 999; ++x)
                p.SetStitch(x, y, 12, static_cast<int16_t>(x + 1), static_cast<int16_t>(y - 1), 15,
                            static_cast<uint8_t>(1 + (x / 7 + y / 5) % colours), gemo::STITCH_TENT);
        for (int16_t x = 1; p.StitchCount() < 999'900; ++x)
            p.SetStitch(x, 1, 9, x, 1, 0, static_cast<uint8_t>(1 + x % colours), gemo::STITCH_FKNOT);
        for (int16_t i = 0; p.StitchCount() < 1'000'000; ++i) {
            int16_t sx = static_cast<int16_t>(1 + i * 9), sy = 3, ex = static_cast<int16_t>(sx + 8),
                    ey = static_cast<int16_t>(3 + i % 900);
            p.SetLongStitch(sx, sy, ex, ey, 2);
        }
        return p;
    }();
    return pattern;
}

struct Viewport {
    gemo::GridGeometry geometry{bigPattern()};
    QImage image{kImageWidth, kImageHeight, QImage::Format_RGB32};

    explicit Viewport(int16_t firstCol, int16_t firstRow) {
        geometry.setViewportTwips(kImageWidth * 15, kImageHeight * 15);
        geometry.setFirstVisible(firstCol, firstRow);
    }
    QPoint origin() const {
        return {geometry.viewportOriginX(), geometry.viewportOriginY()};
    }
};

void BM_RepaintViewport(benchmark::State& state) {
    gemo::Pattern& pattern = bigPattern();
    Viewport view(static_cast<int16_t>(state.range(0)), static_cast<int16_t>(state.range(0)));
    gemo::StitchTiles tiles;
    tiles.sync(pattern);  // built once per stitch-list change, not per frame
    int64_t drawn = 0;
    for (auto _ : state) {
        gemo::ImageSurface surface(view.image, view.geometry.screenDevice(), Qt::white, view.origin());
        gemo::RepaintSquares(surface, pattern, view.geometry, {-1, 0, 0, 0}, true, &tiles);
        drawn = static_cast<int64_t>(tiles.touching(pattern, view.geometry.GetVisibleSquares()).size());
    }
    state.counters["stitches"] = static_cast<double>(drawn);
}
BENCHMARK(BM_RepaintViewport)->Arg(1)->Arg(400)->Arg(860)->Unit(benchmark::kMillisecond);

// The whole view repainted at each step the wheel and the zoom keys stop at,
// from 10% (the whole design and more in view) to 400%, from the middle of
// the design: every frame must fit in 16 ms.
void BM_RepaintAtZoom(benchmark::State& state) {
    gemo::Pattern& pattern = bigPattern();
    Viewport view(1, 1);
    view.geometry.SetZoom(static_cast<int32_t>(state.range(0)));
    const gemo::SquareRect all = view.geometry.GetVisibleSquares();
    const int32_t across = all.right - all.left, down = all.bottom - all.top;
    view.geometry.setFirstVisible(static_cast<int16_t>(std::max(1, 500 - across / 2)),
                                  static_cast<int16_t>(std::max(1, 500 - down / 2)));
    gemo::StitchTiles tiles;
    tiles.sync(pattern);
    for (auto _ : state) {
        gemo::ImageSurface surface(view.image, view.geometry.screenDevice(), Qt::white, view.origin());
        gemo::RepaintSquares(surface, pattern, view.geometry, {-1, 0, 0, 0}, true, &tiles);
    }
    state.counters["stitches"] =
        static_cast<double>(tiles.touching(pattern, view.geometry.GetVisibleSquares()).size());
}
BENCHMARK(BM_RepaintAtZoom)
    ->DenseRange(10, 100, 10)
    ->Arg(200)
    ->Arg(300)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);

// Drawing a Gobelin stitch over some 200 squares at zoom 400, each one a new
// shape, as a tool does when the user places one: a single glyph, so it must
// cost far less than a frame.
void BM_DrawNewLongGobelin(benchmark::State& state) {
    gemo::Pattern pattern;
    pattern.Initialize(400, 400, 7, 7);
    for (int16_t i = 0; i < 400; ++i) {
        int16_t sx = 1, sy = 1, ex = static_cast<int16_t>(200 + i % 20), ey = static_cast<int16_t>(190 + i / 20);
        pattern.SetLongStitch(sx, sy, ex, ey, 3);
    }
    gemo::GridGeometry geometry(pattern);
    geometry.SetZoom(400);
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    int32_t next = 0;
    for (auto _ : state) {
        gemo::ImageSurface surface(image, geometry.screenDevice(), Qt::white);
        gemo::DrawStitch(1 + next++ % pattern.StitchCount(), surface, pattern, geometry);
    }
}
BENCHMARK(BM_DrawNewLongGobelin)->Unit(benchmark::kMillisecond);

// Finding the visible stitches: the tiles against a walk over the whole list
// (what a repaint would otherwise pay on top of the drawing).
void BM_VisibleStitchesFromTiles(benchmark::State& state) {
    gemo::Pattern& pattern = bigPattern();
    Viewport view(400, 400);
    gemo::StitchTiles tiles;
    tiles.sync(pattern);
    for (auto _ : state) benchmark::DoNotOptimize(tiles.touching(pattern, view.geometry.GetVisibleSquares()).data());
}
BENCHMARK(BM_VisibleStitchesFromTiles)->Unit(benchmark::kMillisecond);

void BM_VisibleStitchesByListWalk(benchmark::State& state) {
    gemo::Pattern& pattern = bigPattern();
    Viewport view(400, 400);
    const gemo::SquareRect r = view.geometry.GetVisibleSquares();
    std::vector<int32_t> found;
    for (auto _ : state) {
        found.clear();
        for (int32_t i = 1; i <= pattern.StitchCount(); ++i) {
            const gemo::StitchRecord& s = pattern.stitch(i);
            if (s.IsDeleted == 0 && (s.StartX >= r.left || s.EndX >= r.left) &&
                (s.StartX <= r.right || s.EndX <= r.right) && (s.StartY >= r.top || s.EndY >= r.top) &&
                (s.StartY <= r.bottom || s.EndY <= r.bottom))
                found.push_back(i);
        }
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_VisibleStitchesByListWalk)->Unit(benchmark::kMillisecond);

// Building the tiles after the stitch list was replaced (load, purge).
void BM_RebuildTiles(benchmark::State& state) {
    gemo::Pattern& pattern = bigPattern();
    for (auto _ : state) {
        gemo::StitchTiles tiles;
        tiles.sync(pattern);
        benchmark::DoNotOptimize(tiles.rebuildCount());
    }
}
BENCHMARK(BM_RebuildTiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
