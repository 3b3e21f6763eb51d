// Loading and saving a 1000 x 1000 design holding a million stitches, and
// placing stitches one by one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "CraftedPatterns.h"
#include "model/Pattern.h"

namespace {

// The million-stitch design, made once for every case.
gemo::Pattern& millionStitches() {
    static gemo::Pattern p = crafted::millionStitches();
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
