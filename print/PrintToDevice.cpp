/*
 * Prints a list of page numbers onto a printer or PDF writer through one QPainter, turning each Qt
 * page layout into a twip sheet for the renderer. JobPages builds the page order and PrintPages
 * renders it while sharing the PrintJob's cancel flag with the progress window. PreparePdfWriter
 * sets a PDF writer's layout before it is handed to the same functions.
 */
#include "print/PrintToDevice.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "grid/DrawSurface.h"
#include "grid/PrintJobValues.h"
#include "print/InstructionsDocument.h"
#include "print/PrintJob.h"
#include "print/TextMeasure.h"

namespace gemo {

// One point is 20 twips, so an A4 width of 595.28 pt becomes about 11906 twips. width and height
// cover the whole sheet; the scale sizes cover only the paintable area inside the margins.
SheetSize SheetOf(const QPageLayout& layout) {
    const QRectF full = layout.fullRectPoints();
    const QRectF paint = layout.paintRectPoints();
    SheetSize s;
    s.width = full.width() * 20;
    s.height = full.height() * 20;
    s.scaleWidth = paint.width() * 20;
    s.scaleHeight = paint.height() * 20;
    return s;
}

void PreparePdfWriter(QPdfWriter& writer, QPageSize::PageSizeId paper) {
    writer.setResolution(kReferenceDpi);
    // Inches to points: a quarter-inch border is 0.25 × 72 = 18 points on each side.
    const double border = kPdfBorderInches * 72;
    writer.setPageLayout(QPageLayout(QPageSize(paper), QPageLayout::Portrait,
                                     QMarginsF(border, border, border, border), QPageLayout::Point));
    writer.setCreator(QStringLiteral("Gemo2"));
}

// With first 2, last 3, five pattern pages, one key page and two instructions pages this gives 2,
// 3, 6, 7, 8. When first is after last, only key and instructions pages remain.
std::vector<int> JobPages(int first, int lastPatternPage, int patternPageCount, int instructionsPages,
                          bool withInstructions, int keyPages) {
    std::vector<int> pages;
    for (int i = first; i <= lastPatternPage; ++i) pages.push_back(i);
    for (int i = 1; i <= keyPages; ++i) pages.push_back(patternPageCount + i);
    if (withInstructions)
        for (int i = 1; i <= instructionsPages; ++i) pages.push_back(patternPageCount + keyPages + i);
    return pages;
}

PrintOutcome PrintPages(QPagedPaintDevice& device, const std::vector<int>& pages, PageRenderContext& context,
                        const RenderProgress& progress, const std::function<void(int)>& beforePage) {
    // The key's stitches are counted once for the job, not for every page.
    const KeyCountsHeld counts(context.layout);
    // Every page is checked before the painter starts, so TooLarge leaves the device without any
    // page drawn.
    for (int page : pages)
        if (PageTooLargeToPrint(page, context)) return PrintOutcome::TooLarge;
    QPainter painter;
    if (!painter.begin(&device)) return PrintOutcome::Failed;
    PageSurface surface(device, painter);
    const SheetSize sheet = SheetOf(device.pageLayout());
    const QSizeF sheetTwips(sheet.width, sheet.height);
    PrintJob& job = printJob();
    // Cleared here so that a cancel left over from an earlier job does not stop this one.
    job.PrintCancelled = false;
    bool firstPage = true;
    for (int page : pages) {
        // The device already holds one page when painting starts, so a new sheet is needed only
        // between pages.
        if (!firstPage) device.newPage();
        firstPage = false;
        job.CurrentPrintPage = static_cast<int16_t>(page);
        if (beforePage) beforePage(page);
        // Rendering stops when the renderer reports failure or when Cancel set the job's flag
        // during the page; the painter is ended either way.
        if (!RenderPrintPage(surface, sheetTwips, context, progress) || job.PrintCancelled) {
            printJobValues().PageClipRect.left = -1;
            painter.end();
            return PrintOutcome::Cancelled;
        }
    }
    painter.end();
    return PrintOutcome::Done;
}

PrintOutcome PrintInstructionsPages(QPagedPaintDevice& device, const InstructionsDocument& document, int from,
                                    int to) {
    QPainter painter;
    if (!painter.begin(&device)) return PrintOutcome::Failed;
    PageSurface surface(device, painter);
    const SheetSize sheet = SheetOf(device.pageLayout());
    // The range is clamped to the pages that exist: from 0 and to 10 on a three-page document
    // print pages 1 to 3. An empty range begins and ends the painter without drawing anything.
    for (int k = std::max(1, from); k <= std::min<int>(to, document.PageCount()); ++k) {
        if (k > std::max(1, from)) device.newPage();
        document.RenderPage(surface, QSizeF(sheet.width, sheet.height), k, sheet);
    }
    painter.end();
    return PrintOutcome::Done;
}

}  // namespace gemo
