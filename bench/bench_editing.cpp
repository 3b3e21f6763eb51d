// Editing a big design: generating cut lines on a 300 x 300 design stitched
// all over, on a 1000 x 1000 design with a million stitches and on the
// largest grid with a few stitches, and the block operations (lift, move,
// flip, rotate) on a 300 x 300 block.
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "editing/BlockPattern.h"
#include "editing/BlockTransform.h"
#include "editing/CutLineGeneration.h"
#include "editing/FloatingBlockDrawing.h"
#include "editing/FloodFill.h"
#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "grid/RepaintSquares.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace {

// One stitch starting on every square: tent stitches and knots, with islands
// of back stitches (which take no hole) so the cut lines have shapes to follow.
gemo::Pattern stitchedAllOver(int16_t size) {
    gemo::Pattern d;
    d.Initialize(size, size, 7, 7);
    for (int16_t y = 1; y <= size; ++y)
        for (int16_t x = 1; x <= size; ++x) {
            const auto colour = static_cast<uint8_t>(1 + (x + y) % 20);
            const bool island = (x / 37 + y / 41) % 5 == 0;
            if (island && x < size)
                d.SetStitch(x, y, 14, static_cast<int16_t>(x + 1), y, 13, colour, gemo::STITCH_HORZ);
            else if ((x + y) % 2 == 0 && x < size && y > 1)
                d.SetStitch(x, y, 12, static_cast<int16_t>(x + 1), static_cast<int16_t>(y - 1), 15, colour,
                            gemo::STITCH_TENT);
            else
                d.SetStitch(x, y, 5, x, y, 0, colour, gemo::STITCH_FKNOT);
        }
    d.PurgeDeletedStitches();
    return d;
}

gemo::Pattern& design(int16_t size) {
    static gemo::Pattern small = stitchedAllOver(300);
    static gemo::Pattern big = stitchedAllOver(1000);
    return size == 300 ? small : big;
}

void BM_GenerateCutLines(benchmark::State& state) {
    gemo::Pattern& p = design(static_cast<int16_t>(state.range(0)));
    for (auto _ : state) {
        gemo::GenerateCutLines(p);
        benchmark::DoNotOptimize(p.GetAutoOutlineCount());
    }
    state.counters["stitches"] = static_cast<double>(p.StitchCount());
    state.counters["cut lines"] = static_cast<double>(p.GetAutoOutlineCount());
}
BENCHMARK(BM_GenerateCutLines)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The largest grid a file can declare with 46 stitches scattered over it
// (tent stitches, knots, back stitches and Gobelin stitches): the work and
// memory follow the stitches, not the grid's billion holes.
void BM_GenerateCutLinesSparseHugeGrid(benchmark::State& state) {
    static gemo::Pattern p = [] {
        gemo::Pattern d;
        d.Initialize(32767, 32767, 7, 7);
        for (int i = 0; i < 46; ++i) {
            const auto x = static_cast<int16_t>(1 + (i * 7919) % 32700), y = static_cast<int16_t>(1 + (i * 104729) % 32700);
            switch (i % 4) {
            case 0: d.SetStitchByType(gemo::STITCH_TENT, x, y, 5, 1); break;
            case 1: d.SetStitchByType(gemo::STITCH_FKNOT, x, y, 5, 2); break;
            case 2: d.SetStitch(x, y, 14, static_cast<int16_t>(x + 1), y, 13, 3, gemo::STITCH_HORZ); break;
            default: {
                int16_t sx = x, sy = y, ex = static_cast<int16_t>(x + 40), ey = static_cast<int16_t>(y + 25);
                d.SetLongStitch(sx, sy, ex, ey, 4);
                break;
            }
            }
        }
        return d;
    }();
    for (auto _ : state) {
        gemo::GenerateCutLines(p);
        benchmark::DoNotOptimize(p.GetAutoOutlineCount());
    }
    state.counters["stitches"] = static_cast<double>(p.StitchCount());
    state.counters["cut lines"] = static_cast<double>(p.GetAutoOutlineCount());
}
BENCHMARK(BM_GenerateCutLinesSparseHugeGrid)->Unit(benchmark::kMillisecond);

// Select All on the 300 x 300 design.
void BM_LiftBlock300(benchmark::State& state) {
    gemo::Pattern& p = design(300);
    for (auto _ : state) benchmark::DoNotOptimize(gemo::LiftBlock(p, {1, 1, 300, 300}, p));
}
BENCHMARK(BM_LiftBlock300)->Unit(benchmark::kMillisecond);

// Releasing a moved 300 x 300 block: its first place erased, the block written at the new one.
void BM_MoveBlock300(benchmark::State& state) {
    gemo::Pattern& source = design(300);
    const auto block = gemo::LiftBlock(source, {1, 1, 300, 300}, source);
    for (auto _ : state) {
        state.PauseTiming();
        gemo::Pattern p = source;
        state.ResumeTiming();
        gemo::EraseArea(p, {1, 1, 300, 300});
        gemo::DropBlock(*block, p, 1, 2);
        p.PurgeDeletedStitches();
        benchmark::DoNotOptimize(p.StitchCount());
    }
}
BENCHMARK(BM_MoveBlock300)->Unit(benchmark::kMillisecond);

void BM_TransformBlock300(benchmark::State& state) {
    gemo::Pattern& source = design(300);
    const auto block = gemo::LiftBlock(source, {1, 1, 300, 300}, source);
    const auto kind = static_cast<int16_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(gemo::TransformBlock(*block, kind, 300, 300, source));
}
BENCHMARK(BM_TransformBlock300)
    ->Arg(gemo::ROTATE_90)
    ->Arg(gemo::ROTATE_180)
    ->Arg(gemo::FLIP_HORIZONTAL)
    ->Unit(benchmark::kMillisecond);

// One step of dragging a floating 300 x 300 block over the 300 x 300 design at
// zoom 100 on a full-screen viewport: the squares it leaves and covers drawn
// anew, then the block over them. One step must fit well in a frame.
void BM_MoveFloatingBlockStep300(benchmark::State& state) {
    gemo::Pattern& p = design(300);
    const auto block = gemo::LiftBlock(p, {1, 1, 300, 300}, p);
    gemo::GridGeometry geometry(p);
    constexpr int kWidth = 1920, kHeight = 1080;
    geometry.setViewportTwips(kWidth * 15, kHeight * 15);
    geometry.setFirstVisible(1, 1);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    int16_t left = 1;
    for (auto _ : state) {
        left = static_cast<int16_t>(left == 1 ? 2 : 1);
        gemo::ImageSurface surface(image, geometry.screenDevice(), Qt::white);
        gemo::RepaintSquares(surface, p, geometry, {-1, 0, 0, 0}, true);
        gemo::DrawFloatingBlock(surface.painter(), *block, {left, 1, static_cast<int16_t>(left + 299), 300}, geometry,
                                QRect(0, 0, kWidth, kHeight));
    }
}
BENCHMARK(BM_MoveFloatingBlockStep300)->Unit(benchmark::kMillisecond);

// A click of the flood fill on an empty 1000 x 1000 design: the area of a
// million squares, and with it a French knot in every square stored as one
// undo step, as the fill tool does (goal: under 0.2 s).
void BM_FloodFillMillionSquares(benchmark::State& state) {
    const bool stitches = state.range(0) != 0;
    std::unique_ptr<gemo::Pattern> p;
    std::unique_ptr<gemo::UndoManager> undo;
    for (auto _ : state) {
        // A fresh empty design each time, made and dropped outside the timing.
        state.PauseTiming();
        undo.reset();
        p = std::make_unique<gemo::Pattern>();
        p->Initialize(1000, 1000, 7, 7);
        undo = std::make_unique<gemo::UndoManager>(*p, "/tmp");
        state.ResumeTiming();
        if (stitches) {
            undo->BeginUndo(gemo::UNDO_STITCHES, "Fill");
            benchmark::DoNotOptimize(gemo::FloodFill(*p, {500, 500}, gemo::STITCH_FKNOT, 1, true, undo.get()));
            undo->CommitUndo();
        } else {
            benchmark::DoNotOptimize(gemo::fillArea(*p, {500, 500}, true).count());
        }
    }
}
BENCHMARK(BM_FloodFillMillionSquares)->ArgName("stitches")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
