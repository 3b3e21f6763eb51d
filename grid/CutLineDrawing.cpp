/*
 * Draws the pattern's cut lines: each record's two square corners become grid points, then pixels,
 * joined by one straight line. Both public procedures set the pen from cutLinePen between a
 * painter save and restore, so the caller's pen and brush come back unchanged. On the printer
 * target the pen comes from PrintedCutLinePen, whose colour is picked against the palette, and
 * each line is clipped to the page's clip rectangle when one is set.
 */
#include "grid/CutLineDrawing.h"

#include <QPainter>
#include <algorithm>
#include <limits>
#include <vector>

#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "grid/PrintJobValues.h"
#include "grid/SegmentClip.h"
#include "model/Pattern.h"

namespace gemo {

namespace {

QPen cutLinePen(const DrawSurface& surface, const Pattern& pattern, const GridGeometry& geometry) {
    const DeviceInfo& device = surface.device();
    // The printer target takes the dashed coloured pen; every other target draws black lines.
    if (device.target == DrawTarget::Printer) return PrintedCutLinePen(surface, pattern, geometry);
    int width = geometry.StitchPenWidth(pattern, geometry.scaleFor(device.target), device.isPrinter, device.target);
    // A one-pixel cut line would vanish among the grid lines.
    if (width == 1) width = 2;
    // After the widening above, this only catches widths of zero or less, which get Qt's cosmetic
    // pen, one device pixel wide at any scale.
    if (width <= 1) return QPen(Qt::black, 0);
    return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawSegment(const CutLineRecord& c, DrawSurface& surface, const Pattern& pattern, GridGeometry& geometry,
                 int32_t xOffset, int32_t yOffset, int32_t originColumn, int32_t originRow) {
    const DeviceInfo& device = surface.device();
    const int meshX = pattern.GetPatternClothCountX(), meshY = pattern.GetPatternClothCountY();
    // Both ends are top-left corners of the record's squares, counted from the origin column and
    // row.
    const TwipsPoint a =
        geometry.GridPointXY(c.StartX - originColumn, c.StartY - originRow, GP_TOPLEFT, xOffset, yOffset, device, meshX, meshY);
    const TwipsPoint b =
        geometry.GridPointXY(c.EndX - originColumn, c.EndY - originRow, GP_TOPLEFT, xOffset, yOffset, device, meshX, meshY);
    PixelSegment seg{TwipsToPixels(a.x, device.tppX), TwipsToPixels(a.y, device.tppY), TwipsToPixels(b.x, device.tppX),
                     TwipsToPixels(b.y, device.tppY)};
    if (device.target == DrawTarget::Printer) {
        const PixelRect& clip = printJobValues().PageClipRect;
        // When ClipSegmentToRect answers false the segment is skipped.
        if (clip.isSet() && !ClipSegmentToRect(clip.left, clip.top, clip.right, clip.bottom, seg)) return;
    }
    surface.painter().drawLine(seg.x1, seg.y1, seg.x2, seg.y2);
}

// Strong colours, light enough never to pass for black, in order of choice.
constexpr QRgb kPrintedCutLineColours[] = {qRgb(255, 0, 255), qRgb(0, 190, 255), qRgb(255, 0, 0),
                                           qRgb(0, 180, 0), qRgb(255, 140, 0)};

// Squared distance in RGB space, at most 3 × 255² = 195075, so it fits an int; magenta against
// black gives 255² + 0 + 255² = 130050.
int distanceSquared(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

}  // namespace

QColor PrintedCutLineColour(const Pattern& pattern) {
    std::vector<QRgb> yarns;
    // Palette entries are numbered from 1; each adds both its yarn colour and its gray-scale
    // colour as colours to keep away from.
    for (int i = 1; i <= pattern.Pal.GetEntriesCount(); ++i) {
        yarns.push_back(toQColor(pattern.Pal.GetFlossRGB(i)).rgb());
        yarns.push_back(toQColor(pattern.Pal.GetFlossGrayScaleRGB(i)).rgb());
    }
    QRgb best = kPrintedCutLineColours[0];
    int bestDistance = -1;
    // Chooses the candidate whose nearest yarn is farthest away. The strict > keeps the earlier
    // candidate on a tie, and with an empty palette every nearest stays at the int maximum, so
    // magenta, the first, wins.
    for (const QRgb candidate : kPrintedCutLineColours) {
        int nearest = std::numeric_limits<int>::max();
        for (const QRgb yarn : yarns) nearest = std::min(nearest, distanceSquared(candidate, yarn));
        if (nearest > bestDistance) best = candidate, bestDistance = nearest;
    }
    return QColor::fromRgb(best);
}

QPen PrintedCutLinePen(const DrawSurface& surface, const Pattern& pattern, const GridGeometry& geometry) {
    const DeviceInfo& device = surface.device();
    // A quarter of a stitch's width: thin beside any stitch it runs over,
    // yet never thinner than two pixels so the dashes show.
    const int stitch = geometry.StitchPenWidth(pattern, geometry.scaleFor(device.target), device.isPrinter, device.target);
    // A stitch pen of 12 pixels gives 3; one of 6 gives 1, raised to 2. Flat caps end each dash
    // square.
    QPen pen(PrintedCutLineColour(pattern), std::max(2, stitch / 4), Qt::DashLine, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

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
    // Cut lines are numbered 1 to GetAutoOutlineCount(); all share the one pen chosen above.
    for (int32_t i = 1; i <= pattern.GetAutoOutlineCount(); ++i)
        drawSegment(pattern.cutLine(i), surface, pattern, geometry, xOffset, yOffset, originColumn, originRow);
    painter.restore();
}

}  // namespace gemo
