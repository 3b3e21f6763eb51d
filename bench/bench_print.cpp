// Printing whole patterns to PDF with the page renderer: a 300 x 300 design
// at 7 squares per inch (all pages under 2 s), a 1000 x 1000 design with
// a million stitches at 10 squares per inch (all pages under 20 s), and that
// design at a quarter, half and all of its size: the time per stitch stays.
#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include "grid/GridGeometry.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "print/PageLayout.h"
#include "print/PrintJob.h"
#include "print/PrintToDevice.h"
#include "print/TextMeasure.h"

namespace {

// A tent stitch in every square but the first row and column, in colours
// that change every few squares, plus long Gobelin stitches across pages.
gemo::Pattern filled(int16_t size, int16_t mesh) {
    gemo::Pattern p;
    p.Initialize(size, size, mesh, mesh);
    const int colours = p.Pal.GetEntriesCount();
    for (int16_t y = 2; y <= size; ++y)
        for (int16_t x = 1; x < size; ++x)
            p.SetStitch(x, y, 12, static_cast<int16_t>(x + 1), static_cast<int16_t>(y - 1), 15,
                        static_cast<uint8_t>(1 + (x / 7 + y / 5) % colours), gemo::STITCH_TENT);
    for (int16_t i = 0; i < 50; ++i) {
        int16_t sx = static_cast<int16_t>(1 + i * (size / 50)), sy = 1, ex = static_cast<int16_t>(size - i),
                ey = size;
        p.SetLongStitch(sx, sy, ex, ey, 2);
    }
    p.Title = "Benchmark";
    return p;
}

void printAll(benchmark::State& state, gemo::Pattern& pattern, double gspi) {
    gemo::options().GSPI = gspi;
    gemo::options().LeftMargin = gemo::options().RightMargin = 0.5;
    gemo::options().TopMargin = gemo::options().BottomMargin = 0.5;
    int64_t pages = 0, bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        gemo::PreparePdfWriter(writer, QPageSize::Letter);
        const gemo::SheetSize sheet = gemo::SheetOf(writer.pageLayout());
        const gemo::FontTextMeasure measure(gemo::TextInfoFont(gemo::options()));
        const gemo::Options& o = gemo::options();
        gemo::PageLayout layout(sheet, {o.LeftMargin, o.RightMargin, o.TopMargin, o.BottomMargin, o.GSPI, true},
                                measure);
        pages = layout.TotalPages(pattern, pattern);
        gemo::printJob() = gemo::PrintJob{};
        gemo::printJob().printPattern = &pattern;
        gemo::printJob().LastPatternPage = static_cast<int16_t>(pages);
        gemo::GridGeometry geometry(pattern);
        gemo::PageRenderContext context{pattern, geometry, layout, nullptr};
        // Cancel is asked about as the page goes, as the progress window does.
        int asked = 0;
        const auto outcome = gemo::PrintPages(writer, gemo::JobPages(1, static_cast<int>(pages), static_cast<int>(pages), 0, false),
                                              context, [&](int) { return ++asked < 0; });
        if (outcome != gemo::PrintOutcome::Done) state.SkipWithError("printing failed");
        bytes = buffer.size();
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["pdf_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_Print300At7(benchmark::State& state) {
    static gemo::Pattern pattern = filled(300, 7);
    printAll(state, pattern, 7);
}
BENCHMARK(BM_Print300At7)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintMillionAt10(benchmark::State& state) {
    static gemo::Pattern pattern = filled(1000, 10);
    printAll(state, pattern, 10);
}
BENCHMARK(BM_PrintMillionAt10)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same design at a quarter, half and all of its million stitches: the
// time per stitch stays the same (the key is counted once per job).
void BM_PrintGrowingAt10(benchmark::State& state) {
    gemo::Pattern pattern = filled(static_cast<int16_t>(state.range(0)), 10);
    printAll(state, pattern, 10);
    state.counters["stitches"] = static_cast<double>(pattern.StitchCount());
    state.counters["per_stitch"] = benchmark::Counter(static_cast<double>(pattern.StitchCount()),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintGrowingAt10)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
