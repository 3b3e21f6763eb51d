#include "grid/ExportPicture.h"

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

QImage RenderExportPicture(const Pattern& pattern, GridGeometry& geometry, const ExportRequest& request) {
    const Frame f = frameFor(pattern, geometry, request);
    if (f.size.width() <= 0 || f.size.height() <= 0) return {};
    // Refused before anything is allocated or drawn: the system would grant
    // the memory lazily and drawing the grid alone would take minutes.
    if (static_cast<int64_t>(f.size.width()) * f.size.height() > kMaxExportPixels) return {};
    QImage image(f.size, QImage::Format_RGB32);
    if (image.isNull()) return image;
    const QColor back = toQColor(options().ClothColor);
    image.fill(back);

    ImageSurface surface(image, geometry.screenDevice(DrawTarget::Export), back);
    if (request.gridLines) DrawGridLines(pattern, f.range, surface, geometry, f.xOffset, f.yOffset);
    {
        StitchBatch batch(surface);
        // Only stitches with both ends inside the range, Gobelin stitches too.
        for (int32_t slot : CachedStitchTiles(pattern).touching(pattern, f.range)) {
            const StitchRecord& s = pattern.stitch(slot);
            if (s.StartX < f.range.left || s.StartX > f.range.right || s.EndX < f.range.left ||
                s.EndX > f.range.right || s.StartY < f.range.top || s.StartY > f.range.bottom ||
                s.EndY < f.range.top || s.EndY > f.range.bottom)
                continue;
            DrawStitch(slot, surface, pattern, geometry, f.xOffset, f.yOffset, &batch);
        }
    }
    if (request.cutLines) DrawAllCutLines(surface, pattern, geometry, f.xOffset, f.yOffset);
    return image;
}

}  // namespace gemo
