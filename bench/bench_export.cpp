// Exporting the million-stitch design as a picture at 100% (13,715 pixels
// square) to a PNG file, each run in a child process of its own so its time
// and peak memory are its own (wait4's rusage: CPU and maxrss):
//   BM_ExportInBands   - drawn and written a band of rows at a time, as
//                        gemo2-tool render does: under 150 MiB whatever the size;
//   BM_ExportWhole     - drawn into one picture and written by Qt, as the
//                        export window holds it (some 800 MiB);
//   BM_PnmtopngSamePixels - pnmtopng writing the same pixels from a PPM file,
//                        for reference (skipped without pnmtopng).
// Counters: cpu_s, peak_MiB, png_MB; the time is the child's wall time.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "CraftedPatterns.h"
#include "grid/ExportPicture.h"
#include "grid/GridGeometry.h"
#include "grid/PictureFile.h"

extern char** environ;

namespace {

std::string self;

std::string tempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

struct ChildRun {
    bool ok = false;
    double wallSeconds = 0, cpuSeconds = 0, peakMiB = 0;
};

ChildRun runChild(const std::vector<std::string>& args, const std::string& stdoutPath = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stdoutPath.empty())
        posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                     usage.ru_stime.tv_usec / 1e6;
    run.peakMiB = usage.ru_maxrss / 1024.0;  // kilobytes
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void report(benchmark::State& state, const ChildRun& run, const std::string& png) {
    if (!run.ok) state.SkipWithError("the child failed");
    state.SetIterationTime(run.wallSeconds);
    state.counters["cpu_s"] = run.cpuSeconds;
    state.counters["peak_MiB"] = run.peakMiB;
    state.counters["png_MB"] = static_cast<double>(std::filesystem::file_size(png)) / 1e6;
}

void BM_ExportInBands(benchmark::State& state) {
    const std::string png = tempPath("gemo2-bench-bands.png");
    for (auto _ : state) report(state, runChild({self, "--child=bands", png}), png);
    std::filesystem::remove(png);
}
BENCHMARK(BM_ExportInBands)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExportWhole(benchmark::State& state) {
    const std::string png = tempPath("gemo2-bench-whole.png");
    for (auto _ : state) report(state, runChild({self, "--child=whole", png}), png);
    std::filesystem::remove(png);
}
BENCHMARK(BM_ExportWhole)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PnmtopngSamePixels(benchmark::State& state) {
    const std::string ppm = tempPath("gemo2-bench.ppm"), png = tempPath("gemo2-bench-pnmtopng.png");
    if (!runChild({self, "--child=ppm", ppm}).ok) {
        state.SkipWithError("pnmtopng or the PPM file is missing");
        return;
    }
    for (auto _ : state) {
        const ChildRun run = runChild({"pnmtopng", ppm}, png);
        if (!run.ok) {
            state.SkipWithError("pnmtopng is missing");
            break;
        }
        report(state, run, png);
    }
    std::filesystem::remove(ppm);
    std::filesystem::remove(png);
}
BENCHMARK(BM_PnmtopngSamePixels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The child's work: the design is made, then exported one way.
int child(const std::string& mode, const std::string& out) {
    const gemo::Pattern pattern = crafted::millionStitches();
    gemo::GridGeometry geometry(pattern);
    geometry.setScreenTwipsPerPixel(15, 15);
    const gemo::ExportRequest request;
    const QSize size = gemo::ExportPictureSize(pattern, geometry, request);
    if (mode == "whole") {
        const QImage picture = gemo::RenderExportPicture(pattern, geometry, request);
        return !picture.isNull() && picture.save(QString::fromStdString(out), "PNG") ? 0 : 1;
    }
    QFile file(QString::fromStdString(out));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    const int rows = gemo::ExportBandRows(size.width());
    auto bands = [&](const gemo::ExportBandSink& sink) {
        return gemo::RenderExportPictureInBands(pattern, geometry, request, rows, sink);
    };
    if (mode == "bands") return gemo::WritePicture(file, gemo::PictureFormat::Png, size, bands, nullptr) ? 0 : 1;
    // The same pixels as a PPM file for pnmtopng.
    file.write(QStringLiteral("P6\n%1 %2\n255\n").arg(size.width()).arg(size.height()).toLatin1());
    std::vector<char> line(static_cast<size_t>(size.width()) * 3);
    const bool ok = bands([&](const QImage& band, int) {
        for (int y = 0; y < band.height(); ++y) {
            const auto* p = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            for (int x = 0; x < band.width(); ++x) {
                line[3 * x] = static_cast<char>(qRed(p[x]));
                line[3 * x + 1] = static_cast<char>(qGreen(p[x]));
                line[3 * x + 2] = static_cast<char>(qBlue(p[x]));
            }
            if (file.write(line.data(), static_cast<qint64>(line.size())) != static_cast<qint64>(line.size()))
                return false;
        }
        return true;
    });
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    self = std::filesystem::canonical("/proc/self/exe").string();
    if (argc == 3 && std::strncmp(argv[1], "--child=", 8) == 0) {
        QGuiApplication app(argc, argv);
        return child(argv[1] + 8, argv[2]);
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
