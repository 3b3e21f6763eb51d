// Open Cross Stitch charts of 1000 x 1000 squares with a million stitches:
// writing the million-stitch design as a chart, and reading a chart of a
// million full crosses (two million design stitches) into a design. Both
// include the file; the goal is under 2 s each. The read also gives the
// process's peak memory while reading ("peak MiB", counted from the start of
// the reads) and the memory it held before them ("rss before MiB").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <string>

#include "ProcessMemory.h"
#include "CraftedPatterns.h"
#include "exchange/oxs/OxsFile.h"
#include "exchange/oxs/OxsXml.h"
#include "model/FileIO.h"
#include "model/Pattern.h"

namespace {

std::string benchFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

using benchmemory::mebibytes;

// The peak so far becomes the memory held now (Linux: clear_refs 5).
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_WriteMillionStitchesAsChart(benchmark::State& state) {
    static const gemo::Pattern design = crafted::millionStitches();
    const std::string file = benchFile("gemo2-bench-out.oxs");
    for (auto _ : state) gemo::oxs::ExportFile(design, file, {});
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::remove(file.c_str());
}
BENCHMARK(BM_WriteMillionStitchesAsChart)->Unit(benchmark::kMillisecond);

void BM_ReadMillionFullCrossChart(benchmark::State& state) {
    gemo::oxs::Chart chart;
    chart.width = 1000, chart.height = 1000;
    for (int i = 0; i <= 50; ++i) {
        gemo::oxs::PaletteItem item;
        item.index = i, item.number = "DMC " + std::to_string(100 + i), item.name = "Shade " + std::to_string(i);
        item.rgb = i * 0x040404;
        chart.palette.push_back(item);
    }
    chart.full.reserve(1000000);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x) chart.full.push_back({x, y, 1 + (x * 7 + y) % 50});
    const std::string file = benchFile("gemo2-bench-in.oxs");
    {
        const std::string text = gemo::oxs::WriteChart(chart);
        gemo::writeFileAtomically(file, gemo::Bytes(text.begin(), text.end()));
    }
    chart = {};
    gemo::Pattern design;
    state.counters["rss before MiB"] = mebibytes("VmRSS:");
    resetPeakMemory();
    for (auto _ : state) gemo::oxs::ImportFile(file, design, {});
    state.counters["peak MiB"] = mebibytes("VmHWM:");
    state.counters["stitches"] = static_cast<double>(design.StitchCount());
    std::remove(file.c_str());
}
BENCHMARK(BM_ReadMillionFullCrossChart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
