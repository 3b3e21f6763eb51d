#include "grid/ExportPicture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "grid/CutLineDrawing.h"
#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "grid/GridLinesDrawing.h"
#include "grid/StitchDrawing.h"
#include "grid/StitchTiles.h"
#include "grid/RepaintSquares.h"
#include "model/Options.h"
#include "model/Pattern.h"

namespace gemo {

namespace {

struct Frame {
    SquareRect range;
    int32_t xOffset = 0, yOffset = 0;
    QSize size;
};

Frame frameFor(const Pattern& pattern, GridGeometry& geometry, const ExportRequest& request) {
    Frame f;
    f.range = request.selection.value_or(SquareRect{1, 1, pattern.GetPatternWidth(), pattern.GetPatternHeight()});
    const int32_t zoom = request.zoom == 0 ? 100 : request.zoom;
    geometry.setExportZoom(static_cast<int16_t>(zoom));
    geometry.setExportStitchMode(request.stitchMode);
    const double scale = zoom / 100.0;
    const int16_t normal = geometry.NormalGridLineWidth(scale), bold = geometry.BoldGridLineWidth(scale);

    const DeviceInfo device = geometry.screenDevice(DrawTarget::Export);
    const int meshX = pattern.GetPatternClothCountX(), meshY = pattern.GetPatternClothCountY();
    const TwipsPoint p0 = geometry.GridPointXY(f.range.left, f.range.top, GP_TOPLEFT, 0, 0, device, meshX, meshY);
    const TwipsPoint p1 =
        geometry.GridPointXY(f.range.right + 1, f.range.bottom + 1, GP_TOPLEFT, 0, 0, device, meshX, meshY);
    if (request.selection) f.xOffset = -p0.x, f.yOffset = -p0.y;

    // The closing lines on the right and at the bottom are bold when the grid
    // makes them so (every tenth line from the pattern's border).
    const int16_t rightLine = f.range.right % 10 == 0 ? bold : normal;
    const int16_t bottomLine = f.range.bottom % 10 == 0 ? bold : normal;
    const double widthTwips = p1.x - p0.x + rightLine * device.tppX + 1;
    const double heightTwips = p1.y - p0.y + bottomLine * device.tppY + 1;
    f.size = QSize(TwipsToPixels(widthTwips, device.tppX), TwipsToPixels(heightTwips, device.tppY));
    return f;
}

}  // namespace

QSize ExportPictureSize(const Pattern& pattern, GridGeometry& geometry, const ExportRequest& request) {
    return frameFor(pattern, geometry, request).size;
}

int ExportBandRows(int width) {
    constexpr int64_t kBandBytes = int64_t{16} << 20;
    return static_cast<int>(std::clamp<int64_t>(kBandBytes / (4 * std::max<int64_t>(width, 1)), 1, 1 << 20));
}

bool RenderExportPictureInBands(const Pattern& pattern, GridGeometry& geometry, const ExportRequest& request,
                                int bandRows, const ExportBandSink& sink) {
    const Frame f = frameFor(pattern, geometry, request);
    if (f.size.width() <= 0 || f.size.height() <= 0) return false;
    // Refused before anything is drawn: drawing the grid alone would take
    // minutes.
    if (static_cast<int64_t>(f.size.width()) * f.size.height() > kMaxExportPixels) return false;
    bandRows = std::clamp(bandRows, 1, f.size.height());

    const DeviceInfo device = geometry.screenDevice(DrawTarget::Export);
    const int meshX = pattern.GetPatternClothCountX(), meshY = pattern.GetPatternClothCountY();
    // The picture row where each square row of the range starts, and one past
    // the last: a band draws the stitches of the rows it meets.
    std::vector<int32_t> rowTop;
    rowTop.reserve(static_cast<size_t>(f.range.bottom - f.range.top) + 2);
    for (int32_t r = f.range.top; r <= f.range.bottom + 1; ++r)
        rowTop.push_back(TwipsToPixels(
            geometry.GridPointXY(f.range.left, r, GP_TOPLEFT, f.xOffset, f.yOffset, device, meshX, meshY).y,
            device.tppY));
    // Glyphs reach past their squares: knots into the neighbouring holes,
    // outlines and wide pens beyond their ends.
    const int32_t squareRows = std::max<int32_t>(1, rowTop.size() > 1 ? rowTop[1] - rowTop[0] : 1);
    const int32_t reach =
        2 * squareRows + 8 +
        std::abs(geometry.StitchPenWidth(pattern, geometry.scaleFor(DrawTarget::Export), false, DrawTarget::Export));

    const QColor back = toQColor(options().ClothColor);
    StitchTiles& tiles = CachedStitchTiles(pattern);
    for (int top = 0; top < f.size.height(); top += bandRows) {
        const int rows = std::min(bandRows, f.size.height() - top);
        QImage band(f.size.width(), rows, QImage::Format_RGB32);
        if (band.isNull()) return false;
        band.fill(back);
        {
            ImageSurface surface(band, device, back, QPoint(0, top));
            if (request.gridLines) DrawGridLines(pattern, f.range, surface, geometry, f.xOffset, f.yOffset);
            // The square rows whose stitches may reach the band.
            const auto first = std::upper_bound(rowTop.begin(), rowTop.end(), top - reach);
            const auto last = std::lower_bound(rowTop.begin(), rowTop.end(), top + rows + reach);
            SquareRect rowsMet = f.range;
            rowsMet.top = std::max<int32_t>(f.range.top, f.range.top + static_cast<int32_t>(first - rowTop.begin()) - 2);
            rowsMet.bottom =
                std::min<int32_t>(f.range.bottom, f.range.top + static_cast<int32_t>(last - rowTop.begin()) + 1);
            if (rowsMet.top <= rowsMet.bottom) {
                StitchBatch batch(surface);
                for (int32_t slot : tiles.touching(pattern, rowsMet)) {
                    const StitchRecord& s = pattern.stitch(slot);
                    // A selection shows only the stitches with both ends
                    // inside it, Gobelin stitches too.
                    if (request.selection &&
                        (s.StartX < f.range.left || s.StartX > f.range.right || s.EndX < f.range.left ||
                         s.EndX > f.range.right || s.StartY < f.range.top || s.StartY > f.range.bottom ||
                         s.EndY < f.range.top || s.EndY > f.range.bottom))
                        continue;
                    DrawStitch(slot, surface, pattern, geometry, f.xOffset, f.yOffset, &batch);
                }
            }
            if (request.cutLines) DrawAllCutLines(surface, pattern, geometry, f.xOffset, f.yOffset);
        }
        if (!sink(band, top)) return false;
    }
    return true;
}

QImage RenderExportPicture(const Pattern& pattern, GridGeometry& geometry, const ExportRequest& request) {
    const Frame f = frameFor(pattern, geometry, request);
    if (f.size.width() <= 0 || f.size.height() <= 0) return {};
    // Refused before anything is allocated or drawn: the system would grant
    // the memory lazily and drawing the grid alone would take minutes.
    if (static_cast<int64_t>(f.size.width()) * f.size.height() > kMaxExportPixels) return {};
    // The whole picture is one band.
    QImage image;
    RenderExportPictureInBands(pattern, geometry, request, f.size.height(), [&image](const QImage& band, int) {
        image = band;
        return true;
    });
    return image;
}

}  // namespace gemo
