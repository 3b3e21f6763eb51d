/*
 * Writes a pattern's export picture to a PNG or BMP file. The options fill an ExportRequest, and
 * the output's extension picks the format. The pattern is loaded and --area is checked against its
 * size. GridGeometry then gets the screen's twips per pixel. With --size the whole picture is
 * drawn in memory and shrunk to a thumbnail. Without it, WritePicture streams the picture in bands
 * of rows. A failed write removes the partly written file.
 */
#include "RenderCommand.h"
#include "ToolMessages.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTextStream>
#include <optional>

#include "grid/ExportPicture.h"
#include "grid/PictureFile.h"
#include "grid/GridGeometry.h"
#include "model/FileIO.h"
#include "model/Pattern.h"

namespace gemo::tool {

namespace {

constexpr const char* kUsage =
    "usage: gemo2-tool render [--zoom N] [--gray] [--no-grid] [--cut-lines] [--area L,T,R,B] "
    "[--size N] PATTERN OUT.png|OUT.bmp\n";

const ToolMessages messages("render", kUsage);

QTextStream& err() { return messages.err(); }
int usage(const QString& why = {}) { return messages.usage(why); }
int failure(const QString& text) { return messages.failure(text); }

// The text must have exactly four comma-separated whole numbers, and spaces around each are
// trimmed. "1, 1,20,20" passes, while "1,1,20" and "1,a,2,3" give nullopt. The range is checked
// only once the pattern is loaded.
std::optional<SquareRect> parseArea(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return std::nullopt;
    int32_t v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    return SquareRect{v[0], v[1], v[2], v[3]};
}

// The screen's ratio where there is a screen; 96 dpi (15 twips) otherwise.
double screenTwipsPerPixel(bool vertical) {
    // There may be no application, or only a QCoreApplication. Either way no screen is asked for,
    // and the 15-twip fallback applies.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const QScreen* screen = app ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return 15.0;
    // A screen at 96 logical dpi gives 1440 / 96 = 15 twips per pixel, and one at 144 dpi gives
    // 10.
    return 1440.0 / (vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX());
}

}  // namespace

int runRender(const QStringList& args) {
    ExportRequest request;
    QStringList files;
    int fitSize = 0;  // 0: the picture as drawn; else scaled down to fit N x N
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--gray")) {
            request.stitchMode = 2;
        } else if (a == QLatin1String("--no-grid")) {
            request.gridLines = false;
        } else if (a == QLatin1String("--cut-lines")) {
            request.cutLines = true;
        } else if (a == QLatin1String("--zoom") || a == QLatin1String("--area")) {
            if (i + 1 >= args.size()) return usage(a + " needs a value");
            const QString value = args[++i];
            if (a == QLatin1String("--zoom")) {
                bool ok = false;
                request.zoom = value.toInt(&ok);
                if (!ok || request.zoom < 0 || request.zoom > GridGeometry::kMaxZoom)
                    return usage(QStringLiteral("the zoom must be a whole number from 0 to 1000"));
            } else {
                request.selection = parseArea(value);
                if (!request.selection) return usage(QStringLiteral("--area takes four numbers L,T,R,B"));
            }
        } else if (a == QLatin1String("--size")) {
            bool ok = false;
            // Unlike --zoom and --area, a missing value here leaves ok false. That reports the
            // size message rather than a missing value.
            fitSize = i + 1 < args.size() ? args[++i].toInt(&ok) : 0;
            if (!ok || fitSize < 1 || fitSize > 4096)
                return usage(QStringLiteral("the size must be a whole number from 1 to 4096"));
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage(QStringLiteral("unknown option ") + a);
        } else {
            files << a;
        }
    }
    if (files.size() != 2) return usage();
    const QString out = files[1];
    // The extension is matched without case, so "OUT.PNG" gives PNG. Any other extension leaves
    // nullptr.
    const char* format = out.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)   ? "PNG"
                         : out.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? "BMP"
                                                                                     : nullptr;
    if (!format) return usage(QStringLiteral("the picture must be a .png or .bmp file"));

    const std::string source = files[0].toStdString();
    // A special file is refused with status 1 before Load is tried.
    if (isSpecialFile(source)) return failure(QString::fromStdString(notRegularFileText(source)));
    Pattern pattern;
    if (pattern.Load(source) != 0) return 1;  // Load has said why
    // The area is 1-based and inclusive. For a 20 x 20 pattern, "1,1,20,20" passes, but "0,1,5,5",
    // "5,1,4,9" and "1,1,21,20" give usage status 2.
    if (const auto& s = request.selection;
        s && (s->left < 1 || s->top < 1 || s->left > s->right || s->top > s->bottom ||
              s->right > pattern.GetPatternWidth() || s->bottom > pattern.GetPatternHeight()))
        return usage(QStringLiteral("--area must lie within the pattern's %1 x %2 squares")
                         .arg(pattern.GetPatternWidth())
                         .arg(pattern.GetPatternHeight()));

    GridGeometry geometry(pattern);
    // The horizontal and vertical ratios are set separately, because a screen's two dpi values can
    // differ.
    geometry.setScreenTwipsPerPixel(screenTwipsPerPixel(false), screenTwipsPerPixel(true));
    const QString noMemory =
        QStringLiteral("There is not enough Memory to export the current pattern at the current zoom level.");
    // Thumbnail path: the whole picture is drawn in memory, and a null image is reported as lack
    // of memory.
    if (fitSize > 0) {
        QImage picture = RenderExportPicture(pattern, geometry, request);
        if (picture.isNull()) return failure(noMemory);
        // Thumbnails: never larger than asked, never enlarged.
        if (picture.width() > fitSize || picture.height() > fitSize)
            picture = picture.scaled(fitSize, fitSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!picture.save(out, format)) return failure(QStringLiteral("cannot write ") + out);
        return 0;
    }
    // The picture as drawn goes to the file a band of rows at a time, so its
    // size is not bounded by memory.
    const QSize size = ExportPictureSize(pattern, geometry, request);
    // The product is taken in 64 bits, so 50000 x 50000 pixels does not overflow int before it is
    // compared with kMaxExportPixels.
    if (size.isEmpty() || static_cast<int64_t>(size.width()) * size.height() > kMaxExportPixels)
        return failure(noMemory);
    QFile file(out);
    // Truncate ensures that a shorter picture leaves none of an older file's bytes behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failure(QStringLiteral("cannot write ") + out + QStringLiteral(": ") + file.errorString());
    // The number of rows per band follows from the picture's width.
    const int rows = ExportBandRows(size.width());
    QString error;
    // WritePicture calls the lambda, which draws each band of rows into the sink it is given.
    const bool written = WritePicture(
        file, qstrcmp(format, "PNG") == 0 ? PictureFormat::Png : PictureFormat::Bmp, size,
        [&](const ExportBandSink& sink) { return RenderExportPictureInBands(pattern, geometry, request, rows, sink); },
        &error);
    // The file is closed before its error state is read, so an error while closing is also caught.
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        // No half-written picture is left behind.
        file.remove();
        return failure(QStringLiteral("cannot write ") + out + QStringLiteral(": ") + error);
    }
    return 0;
}

}  // namespace gemo::tool
