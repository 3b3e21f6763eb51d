// Mapping a 1000 x 1000 photo to the shipped floss line (454 colours) and
// reducing it to 50 colours, with the import's own distance and with
// CIEDE2000. GEMO2_BENCH_PHOTO names a picture to use instead of the made-up
// one (a gradient with noise, every 16-bit colour a photo can hold).
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdlib>
#include <random>

#include "ImportColours.h"
#include "ImportPicture.h"
#include "catalogue/AvailColors.h"
#include "model/Messages.h"

namespace {

const gemo::ImportImage& photo() {
    static const gemo::ImportImage image = [] {
        QImage picture;
        if (const char* path = std::getenv("GEMO2_BENCH_PHOTO")) picture = gemo::ReadImportPicture(path);
        if (picture.isNull()) {
            picture = QImage(1000, 1000, QImage::Format_RGB32);
            std::mt19937 rng(1);
            std::uniform_int_distribution<int> noise(-24, 24);
            for (int y = 0; y < 1000; ++y)
                for (int x = 0; x < 1000; ++x)
                    picture.setPixel(x, y, qRgb(x * 255 / 999, y * 255 / 999, std::clamp(128 + (x - y) / 8 + noise(rng), 0, 255)));
        }
        picture = gemo::ResizePicture(picture, 1000, 1000, true);
        gemo::RemapWhite(picture);
        return gemo::ToImportImage(picture);
    }();
    return image;
}

gemo::ImportCandidates flossLine() {
    gemo::AvailColors catalogue;
    if (!catalogue.Initialize(GEMO2_BENCH_CATALOGUE)) std::abort();
    catalogue.SetActiveManufacturer(1);
    gemo::ImportCandidates c;
    for (int i = 1; i <= catalogue.GetFlossCount(); ++i) c.add(catalogue.GetFlossRGB(i));
    return c;
}

void mapPhoto(benchmark::State& state, bool perceptual) {
    const gemo::ImportImage& picture = photo();
    const gemo::ImportCandidates line = flossLine();
    gemo::RecolorOptions options;
    options.maxColors = 50;
    options.perceptual = perceptual;
    int steps = 0;
    for (auto _ : state) {
        gemo::ImportCandidates c = line;
        auto result = gemo::RecolorImage(picture, c, options, [&](const char*, int) { ++steps; });
        benchmark::DoNotOptimize(result.preview.pixels.data());
    }
    state.counters["candidates"] = line.N();
    state.counters["progress_steps_per_run"] = double(steps) / state.iterations();
}

void BM_ImportMap1000x1000To50Of454(benchmark::State& state) { mapPhoto(state, false); }
void BM_ImportMap1000x1000To50Of454Perceptual(benchmark::State& state) { mapPhoto(state, true); }

}  // namespace

// The CIEDE2000 matching may use a second core: CPU is the whole process's
// time, Time the wall-clock time.
BENCHMARK(BM_ImportMap1000x1000To50Of454)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ImportMap1000x1000To50Of454Perceptual)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_MAIN();
