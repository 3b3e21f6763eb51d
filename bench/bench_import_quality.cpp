// How close an imported photo comes to the photo, as a figure: each photo is
// imported 80 squares wide to the worsted acrylic yarn lines with 15 and 40
// colours, once matching by the import's own distance and once as the eye
// sees them (CIEDE2000, the wizard's default), and the mean CIEDE2000 between
// every pixel of the photo resized to the stitch grid and the yarn of its
// stitch is printed. Lower is closer.
//
//   bench_import_quality [PHOTO...]
//
// Without photos it takes astronaut.png, chelsea.png and coffee.png from
// GEMO2_PHOTO_DIR (../shared/pictures beside the source tree unless set).
// Exits with 1 when matching as the eye sees them is not the lower figure
// on every row.
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ImportColours.h"
#include "ImportPicture.h"
#include "catalogue/AvailColors.h"
#include "catalogue/ColourDifference.h"
#include "model/Rounding.h"

namespace {

// The worsted-weight acrylic lines of the shipped catalogue (its wool and
// floss lines are left out), by the names the catalogue shows.
const char* const kWorstedAcrylics[] = {
    "Red Heart Super Saver", "Caron One Pound",   "Caron Simply Soft",         "Herrschners Worsted 8",
    "Lion Brand Vanna's Choice", "Bernat Super Value", "Big Twist Value", "I Love This Yarn",
    "Loops&Threads Impeccable",
};
constexpr int kSquaresWide = 80;
constexpr int kColourCounts[] = {15, 40};

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The mean CIEDE2000 between each pixel of `photo` and the yarn of its stitch.
double meanDifference(const QImage& photo, const gemo::RecolorResult& result, const gemo::ImportCandidates& c) {
    double sum = 0;
    int64_t n = 0;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const int16_t k = result.index[size_t(y) * photo.width() + x];
            if (k == 0) continue;
            const QRgb p = photo.pixel(x, y);
            sum += gemo::DeltaE2000(gemo::LabOf(gemo::RGB(qRed(p), qGreen(p), qBlue(p))), gemo::LabOf(c.colour[k]));
            ++n;
        }
    return n ? sum / double(n) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<QString> photos;
    for (int i = 1; i < argc; ++i) photos.push_back(QString::fromLocal8Bit(argv[i]));
    if (photos.empty()) {
        const char* folder = std::getenv("GEMO2_PHOTO_DIR");
        const QString dir = folder ? QString::fromLocal8Bit(folder) : QStringLiteral(GEMO2_SOURCE_DIR "/../shared/pictures");
        for (const char* name : {"astronaut.png", "chelsea.png", "coffee.png"}) photos.push_back(dir + "/" + name);
    }
    gemo::AvailColors catalogue;
    if (!catalogue.Initialize(GEMO2_BENCH_CATALOGUE)) return 2;

    std::printf("%-14s %-26s %6s %9s %11s %7s\n", "photo", "yarn line", "colors", "old dist", "perceptual", "better");
    bool alwaysLower = true;
    for (const QString& path : photos) {
        QString error;
        QImage picture = gemo::ReadImportPicture(path, &error);
        const QImage original = QImage(path).convertToFormat(QImage::Format_RGB32);
        if (picture.isNull() || original.isNull()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
            return 2;
        }
        // As gemo2-tool import and the wizard take it: white kept as near
        // white, resampled smoothly to the stitch grid.
        const int w = kSquaresWide;
        const int h = std::max(1, static_cast<int>(gemo::roundHalfEven(double(kSquaresWide) * picture.height() / picture.width())));
        gemo::RemapWhite(picture);
        const gemo::ImportImage sized = gemo::ToImportImage(gemo::ResizePicture(picture, w, h, true));
        // The photo itself at the stitch grid's size, at its own depth.
        const QImage reference = original.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        for (const char* line : kWorstedAcrylics) {
            int16_t maker = 0;
            for (int16_t m = 1; m <= catalogue.GetManuCount(); ++m)
                if (trimmed(catalogue.GetManuDesc(m)) == line) maker = m;
            if (maker == 0) {
                std::fprintf(stderr, "no yarn line \"%s\" in the catalogue\n", line);
                return 2;
            }
            catalogue.SetActiveManufacturer(maker);
            gemo::ImportCandidates yarns;
            for (int i = 1; i <= catalogue.GetFlossCount(); ++i) yarns.add(catalogue.GetFlossRGB(i));
            for (int colours : kColourCounts) {
                double figure[2];
                for (int perceptual = 0; perceptual < 2; ++perceptual) {
                    gemo::ImportCandidates c = yarns;
                    gemo::RecolorOptions options;
                    options.maxColors = colours;
                    options.perceptual = perceptual == 1;
                    const gemo::RecolorResult result = gemo::RecolorImage(sized, c, options);
                    figure[perceptual] = meanDifference(reference, result, c);
                }
                const bool lower = figure[1] < figure[0];
                alwaysLower = alwaysLower && lower;
                std::printf("%-14s %-26s %6d %9.2f %11.2f %6.0f%%\n", qPrintable(QFileInfo(path).fileName()), line, colours,
                            figure[0], figure[1], 100 * (figure[0] - figure[1]) / figure[0]);
            }
        }
    }
    if (!alwaysLower) std::printf("matching as the eye sees them was not lower on every row\n");
    return alwaysLower ? 0 : 1;
}
