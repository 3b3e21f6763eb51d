// Loading designs made to be slow: the time must grow in proportion to the
// number of stitches (the reported complexity is O(N)). The smallest size
// is the one that once took 46 s; per stitch the time stays that of a few
// memory accesses at every size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/CraftedPatterns.h"
#include "model/Pattern.h"

namespace {

std::string benchFile() { return (std::filesystem::temp_directory_path() / "gemo2-bench-crafted.GMP").string(); }

void loadRepeatedly(benchmark::State& state, const std::function<gemo::Pattern(int32_t)>& make) {
    const auto count = static_cast<int32_t>(state.range(0));
    const std::string file = benchFile();
    {
        gemo::Pattern source = make(count);
        if (source.Save(file) != 0) state.SkipWithError("save failed");
    }
    gemo::Pattern p;
    for (auto _ : state) {
        if (p.Load(file) != 0) state.SkipWithError("load failed");
    }
    if (p.StitchCount() != count) state.SkipWithError("the file did not load whole");
    state.SetComplexityN(count);
    std::remove(file.c_str());
}

// 200,000 stitches on one start square took 46 s while each new stitch
// walked the square's whole chain.
void BM_LoadStitchesFromOneSquare(benchmark::State& state) { loadRepeatedly(state, crafted::oneStartSquare); }
BENCHMARK(BM_LoadStitchesFromOneSquare)
    ->Arg(200000)
    ->Arg(400000)
    ->Arg(800000)
    ->Arg(1600000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_LoadCollidingSquares(benchmark::State& state) { loadRepeatedly(state, crafted::collidingSquares); }
BENCHMARK(BM_LoadCollidingSquares)
    ->Arg(200000)
    ->Arg(400000)
    ->Arg(800000)
    ->Arg(1600000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
