#pragma once
// A whole print job onto a paged device (a printer or a PDF file): each page
// rendered through RenderPrintPage, a new sheet between pages.
#include <QPageSize>
#include <functional>
#include <vector>

#include "app/PdfTarget.h"
#include "print/PageLayout.h"
#include "print/PatternPages.h"

class QPageLayout;
class QPagedPaintDevice;
class QPdfWriter;

namespace gemo {

class InstructionsDocument;

// The sheet of a device's page layout, in twips.
SheetSize SheetOf(const QPageLayout& layout);

// A PDF file behaves like a printer with a quarter-inch unprintable border
// (kPdfBorderInches), at the reference resolution.
void PreparePdfWriter(QPdfWriter& writer, QPageSize::PageSizeId paper);

// The job's page numbers in print order: pattern pages first .. lastPattern,
// then, with instructions, every instructions page once (numbers after the
// pattern pages).
// With a detailed key, its pages come between the two (numbers after the
// pattern pages, the instructions pages' after them).
std::vector<int> JobPages(int first, int lastPatternPage, int patternPageCount, int instructionsPages,
                          bool withInstructions, int keyPages = 0);

// TooLarge: a page would need more memory than a page may take
// (PageTooLargeToPrint); nothing was printed.
enum class PrintOutcome { Done, Cancelled, Failed, TooLarge };

// What the user is told when a page is too large to print.
inline constexpr const char* kNotEnoughMemoryToPrint =
    "There is not enough Memory to print the current pattern at the current print size.  Please enter fewer grid "
    "squares per inch, so the pattern is printed on more pages.";

// Prints the pages; `beforePage` is told each page number before it is
// rendered (the progress window's caption). Every page is checked with
// PageTooLargeToPrint before the device is started.
PrintOutcome PrintPages(QPagedPaintDevice& device, const std::vector<int>& pages, PageRenderContext& context,
                        const RenderProgress& progress = {}, const std::function<void(int)>& beforePage = {});

// Instructions pages from .. to (1-based) alone, as File → Print
// Instructions prints them.
PrintOutcome PrintInstructionsPages(QPagedPaintDevice& device, const InstructionsDocument& document, int from,
                                    int to);

}  // namespace gemo
