#include "print/PatternPages.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>

#include "grid/CutLineDrawing.h"
#include "grid/DrawSurface.h"
#include "grid/ExportPicture.h"
#include "grid/GridGeometry.h"
#include "grid/GridLinesDrawing.h"
#include "grid/PrintJobValues.h"
#include "grid/RepaintSquares.h"
#include "grid/StitchDrawing.h"
#include "grid/StitchTiles.h"
#include "model/Cp1252.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"
#include "print/DetailedKey.h"
#include "print/InstructionsDocument.h"
#include "print/KeySwatch.h"
#include "print/PrintJob.h"
#include "print/TextMeasure.h"

namespace gemo {

namespace {

int32_t rounded(double v) { return static_cast<int32_t>(roundHalfEven(v)); }

QString fromAnsi(const std::string& s) { return QString::fromStdString(ansiToUtf8(s)); }

// Text whose top-left corner lies at (x, y) twips.
void drawTextAt(DrawSurface& surface, double x, double y, const QString& text) {
    QPainter& p = surface.painter();
    const QFontMetricsF m(p.font(), p.device());
    p.drawText(QPointF(x / surface.twipsPerPixelX(), y / surface.twipsPerPixelY() + m.ascent()), text);
}

// Pattern pages end where the job's pattern pages end; the rest are
// instructions pages.
bool renderInstructionsPage(DrawSurface& surface, QSizeF surfaceTwips, PageRenderContext& context, int page) {
    if (!context.instructions) return true;
    context.instructions->RenderPage(surface, surfaceTwips, page, context.layout.sheet());
    return true;
}

}  // namespace

void DrawColourKey(DrawSurface& surface, QSizeF surfaceTwips, PageRenderContext& context) {
    const bool printer = surface.deviceIsPrinter();
    const PrintJob& job = printJob();
    const Pattern& print = job.printPattern ? *job.printPattern : context.openPattern;
    const bool cutLines = options().PrintCutLines && print.GetAutoOutlineCount() > 0;
    const std::vector<KeyEntry> entries =
        context.layout.ColourKeyLayout(context.openPattern, surfaceTwips.height(), printer, cutLines);
    if (entries.empty()) return;
    QPainter& p = surface.painter();
    p.save();
    p.setFont(TextInfoFont(options()));
    const double tx = surface.twipsPerPixelX(), ty = surface.twipsPerPixelY();
    const FontTextMeasure measure(TextInfoFont(options()));
    const int16_t mode = options().PrintStitchesDisplayAs;
    for (const KeyEntry& e : entries) {
        if (e.palIndex == 0) {
            // The cut lines' entry: a piece of the printed line across the swatch.
            p.setPen(PrintedCutLinePen(surface, print, context.geometry));
            const double mid = (e.y + 150) / ty;
            p.drawLine(QPointF(e.x / tx, mid), QPointF((e.x + 300) / tx, mid));
            p.setPen(Qt::black);
            drawTextAt(surface, e.textX, e.y + 300 - measure.textHeight(e.text), fromAnsi(e.text));
            continue;
        }
        DrawKeySwatch(surface, QRectF(e.x / tx, e.y / ty, 300 / tx, 300 / ty), context.openPattern, e.palIndex, mode);
        p.setPen(Qt::black);
        drawTextAt(surface, e.textX, e.y + 300 - measure.textHeight(e.text), fromAnsi(e.text));
    }
    p.restore();
}

void DrawPageFooter(DrawSurface& surface, QSizeF surfaceTwips, PageRenderContext& context) {
    QPainter& p = surface.painter();
    p.save();
    p.setFont(TextInfoFont(options()));
    p.setPen(Qt::black);
    for (const auto& t : context.layout.FooterLayout(printJob().CurrentPrintPage, surfaceTwips.width(),
                                                     surfaceTwips.height(), surface.deviceIsPrinter()))
        drawTextAt(surface, t.x, t.y, fromAnsi(t.text));
    p.restore();
}

bool PageTooLargeToPrint(int page, PageRenderContext& context) {
    const PrintJob& job = printJob();
    const Pattern& print = job.printPattern ? *job.printPattern : context.openPattern;
    if (page > job.LastPatternPage || context.layout.SquareTooLarge(print, context.openPattern)) return false;
    constexpr int64_t kMaxItems = kMaxExportPixels * 4 / kPageBytesPerItem;
    const int64_t cutLines = options().PrintCutLines ? print.GetAutoOutlineCount() : 0;
    const bool stitches = options().PrintStitchesDisplayAs != -1;
    // The whole design fits: no page can hold more.
    if (cutLines + (stitches ? print.StitchCount() : 0) <= kMaxItems) return false;
    if (cutLines > kMaxItems) return true;
    if (!stitches) return false;
    const PageSquares squares = context.layout.GetPageSquares(page, false, print, context.openPattern);
    const SquareRect range{squares.firstColumn, squares.firstRow, squares.lastColumn, squares.lastRow};
    // The stitches RenderPrintPage draws: every one touching the page.
    const int64_t drawn = cutLines + static_cast<int64_t>(CachedStitchTiles(print).touching(print, range).size());
    return drawn > kMaxItems;
}

bool RenderPrintPage(DrawSurface& surface, QSizeF surfaceTwips, PageRenderContext& context,
                     const RenderProgress& progress) {
    PrintJob& job = printJob();
    const Pattern& print = job.printPattern ? *job.printPattern : context.openPattern;
    const int n = job.CurrentPrintPage;
    if (n > job.LastPatternPage) {
        // The detailed key's pages come first after the pattern pages.
        const int after = n - context.layout.PatternPageCount(print, context.openPattern);
        const int keyPages = context.detailedKey ? context.detailedKey->PageCount() : 0;
        if (after >= 1 && after <= keyPages) {
            context.detailedKey->RenderPage(surface, surfaceTwips, after, n, context.openPattern, print,
                                            context.geometry, context.layout);
            return true;
        }
        return renderInstructionsPage(surface, surfaceTwips, context, after - keyPages);
    }
    // A square larger than the page cannot be printed; the dialog says so.
    if (context.layout.SquareTooLarge(print, context.openPattern)) return true;

    const DeviceInfo& device = surface.device();
    GridGeometry& geometry = context.geometry;
    if (device.isPrinter) geometry.setPrinterTwipsPerPixel(device.tppX, device.tppY);
    const int meshX = print.GetPatternClothCountX(), meshY = print.GetPatternClothCountY();
    // The page's first square lies at the margin at the size squares are
    // drawn on this surface.
    const PageSquares page =
        context.layout.GetPageSquares(n, device.isPrinter, print, context.openPattern,
                                      geometry.exactSquareWidth(device, meshX, meshY),
                                      geometry.exactSquareHeight(device, meshX, meshY));
    const SquareRect range{page.firstColumn, page.firstRow, page.lastColumn, page.lastRow};

    const TwipsPoint a =
        geometry.GridPointXY(range.left, range.top, GP_TOPLEFT, page.originX, page.originY, device, meshX, meshY);
    const TwipsPoint b = geometry.GridPointXY(range.right, range.bottom, GP_BOTTOMRIGHT, page.originX, page.originY,
                                              device, meshX, meshY);
    PixelRect& clip = printJobValues().PageClipRect;
    clip = PixelRect{rounded(a.x / device.tppX), rounded(a.y / device.tppY), rounded(b.x / device.tppX),
                     rounded(b.y / device.tppY)};

    // A printed selection keeps the open pattern's numbering and bold lines.
    const int32_t dx = job.selection ? job.selection->left - 1 : 0;
    const int32_t dy = job.selection ? job.selection->top - 1 : 0;
    if (options().PrintGridLines) DrawGridLines(print, range, surface, geometry, page.originX, page.originY, dx, dy);

    {
        StitchBatch batch(surface);
        // The tiles answer in list order with every stitch whose squares
        // meet the page. A stitch crosses a bar, so those over a page join
        // (and those on the design's outer holes) lie partly off the page:
        // each page draws its part, cut at its squares.
        surface.painter().setClipRect(QRect(QPoint(clip.left, clip.top), QPoint(clip.right, clip.bottom)),
                                      Qt::IntersectClip);
        const std::vector<int32_t> hits = CachedStitchTiles(print).touching(print, range);
        const size_t total = hits.size();
        QElapsedTimer sinceCheck;
        sinceCheck.start();
        for (size_t i = 0; i < total; ++i) {
            DrawStitch(hits[i], surface, print, geometry, page.originX, page.originY, &batch);
            // Cancel is looked at a few times a second, not after every stitch.
            if (progress && (i & 255) == 0 && sinceCheck.elapsed() >= 40) {
                sinceCheck.restart();
                if (progress(static_cast<int>(i * 100 / std::max<size_t>(total, 1))) || job.PrintCancelled) {
                    job.PrintCancelled = true;
                    return false;
                }
            }
        }
    }
    if (progress && progress(100)) {
        job.PrintCancelled = true;
        return false;
    }
    if (options().PrintCutLines) DrawAllCutLines(surface, print, geometry, page.originX, page.originY);
    DrawColourKey(surface, surfaceTwips, context);
    DrawPageFooter(surface, surfaceTwips, context);
    clip.left = -1;
    return true;
}

}  // namespace gemo
