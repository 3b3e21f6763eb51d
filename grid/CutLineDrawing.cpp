#include "grid/CutLineDrawing.h"

#include <QPainter>

#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "grid/PrintJobValues.h"
#include "grid/SegmentClip.h"
#include "model/Pattern.h"

namespace gemo {

namespace {

QPen cutLinePen(const DrawSurface& surface, const Pattern& pattern, const GridGeometry& geometry) {
    const DeviceInfo& device = surface.device();
    int width = geometry.StitchPenWidth(pattern, geometry.scaleFor(device.target), device.isPrinter, device.target);
    // A one-pixel cut line would vanish among the grid lines.
    if (width == 1) width = 2;
    if (width <= 1) return QPen(Qt::black, 0);
    return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawSegment(const CutLineRecord& c, DrawSurface& surface, const Pattern& pattern, GridGeometry& geometry,
                 int32_t xOffset, int32_t yOffset, int32_t originColumn, int32_t originRow) {
    const DeviceInfo& device = surface.device();
    const int meshX = pattern.GetPatternClothCountX(), meshY = pattern.GetPatternClothCountY();
    const TwipsPoint a =
        geometry.GridPointXY(c.StartX - originColumn, c.StartY - originRow, GP_TOPLEFT, xOffset, yOffset, device, meshX, meshY);
    const TwipsPoint b =
        geometry.GridPointXY(c.EndX - originColumn, c.EndY - originRow, GP_TOPLEFT, xOffset, yOffset, device, meshX, meshY);
    PixelSegment seg{TwipsToPixels(a.x, device.tppX), TwipsToPixels(a.y, device.tppY), TwipsToPixels(b.x, device.tppX),
                     TwipsToPixels(b.y, device.tppY)};
    if (device.target == DrawTarget::Printer) {
        const PixelRect& clip = printJobValues().PageClipRect;
        if (clip.isSet() && !ClipSegmentToRect(clip.left, clip.top, clip.right, clip.bottom, seg)) return;
    }
    surface.painter().drawLine(seg.x1, seg.y1, seg.x2, seg.y2);
}

}  // namespace

void DrawCutLine(const CutLineRecord& record, DrawSurface& surface, const Pattern& pattern, GridGeometry& geometry,
                 int32_t xOffset, int32_t yOffset, int32_t originColumn, int32_t originRow) {
    QPainter& painter = surface.painter();
    painter.save();
    painter.setPen(cutLinePen(surface, pattern, geometry));
    painter.setBrush(Qt::black);
    drawSegment(record, surface, pattern, geometry, xOffset, yOffset, originColumn, originRow);
    painter.restore();
}

void DrawAllCutLines(DrawSurface& surface, const Pattern& pattern, GridGeometry& geometry, int32_t xOffset,
                     int32_t yOffset, int32_t originColumn, int32_t originRow) {
    QPainter& painter = surface.painter();
    painter.save();
    painter.setPen(cutLinePen(surface, pattern, geometry));
    painter.setBrush(Qt::black);
    for (int32_t i = 1; i <= pattern.GetAutoOutlineCount(); ++i)
        drawSegment(pattern.cutLine(i), surface, pattern, geometry, xOffset, yOffset, originColumn, originRow);
    painter.restore();
}

}  // namespace gemo
