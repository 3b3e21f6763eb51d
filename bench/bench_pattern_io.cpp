// Loading and saving a 1000 x 1000 design holding a million stitches, and
// placing stitches one by one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "model/Pattern.h"

namespace {

// A tent stitch or a French knot starting on every square: one million stitches.
gemo::Pattern& millionStitches() {
    static gemo::Pattern p = [] {
        gemo::Pattern d;
        d.Initialize(1000, 1000, 7, 7);
        for (int16_t y = 1; y <= 1000; ++y)
            for (int16_t x = 1; x <= 1000; ++x) {
                const auto colour = static_cast<uint8_t>(1 + (x + y) % 20);
                if ((x + y) % 2 == 0 && x < 1000 && y > 1)
                    d.SetStitch(x, y, 12, static_cast<int16_t>(x + 1), static_cast<int16_t>(y - 1), 15, colour,
                                gemo::STITCH_TENT);
                else
                    d.SetStitch(x, y, 5, x, y, 0, colour, gemo::STITCH_FKNOT);
            }
        return d;
    }();
    return p;
}

std::string benchFile() { return (std::filesystem::temp_directory_path() / "gemo2-bench.GMP").string(); }

void BM_SaveMillionStitches(benchmark::State& state) {
    gemo::Pattern& p = millionStitches();
    const std::string file = benchFile();
    for (auto _ : state) {
        if (p.Save(file) != 0) state.SkipWithError("save failed");
    }
    state.counters["stitches"] = static_cast<double>(p.StitchCount());
}
BENCHMARK(BM_SaveMillionStitches)->Unit(benchmark::kMillisecond);

void BM_LoadMillionStitches(benchmark::State& state) {
    const std::string file = benchFile();
    if (millionStitches().Save(file) != 0) state.SkipWithError("save failed");
    gemo::Pattern p;
    for (auto _ : state) {
        if (p.Load(file) != 0) state.SkipWithError("load failed");
    }
    state.counters["stitches"] = static_cast<double>(p.StitchCount());
    std::remove(file.c_str());
}
BENCHMARK(BM_LoadMillionStitches)->Unit(benchmark::kMillisecond);

void BM_PlaceStitchesOverAFullDesign(benchmark::State& state) {
    gemo::Pattern& p = millionStitches();
    int16_t x = 1;
    for (auto _ : state) {
        // Replaces a live stitch: the look-up must not scan the list.
        benchmark::DoNotOptimize(p.SetStitchByType(gemo::STITCH_TENT, x, 500, 3, 4));
        x = static_cast<int16_t>(x % 999 + 1);
    }
}
BENCHMARK(BM_PlaceStitchesOverAFullDesign);

}  // namespace

BENCHMARK_MAIN();
