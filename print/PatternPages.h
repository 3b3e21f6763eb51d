#pragma once
// Renders one page of a print job onto any surface: a pattern page (grid,
// numbers, stitches, cut lines, colour key, footer lines, page number) or an
// instructions page. The printer page, the preview page and the viewer's
// picture all come through here.
#include <QSizeF>
#include <cstdint>
#include <functional>

#include "print/PageLayout.h"

namespace gemo {

class DetailedKey;
class DrawSurface;
class GridGeometry;
class InstructionsDocument;
class Pattern;

// Told how far the page is (0-100) now and then; answers true when the
// user has cancelled (it may let pending events run to find out).
using RenderProgress = std::function<bool(int percent)>;

struct PageRenderContext {
    Pattern& openPattern;
    GridGeometry& geometry;  // over the open pattern
    PageLayout& layout;
    const InstructionsDocument* instructions = nullptr;
    // The detailed key's pages, between the pattern pages and the
    // instructions pages; none when it is not printed.
    const DetailedKey* detailedKey = nullptr;
};

// Renders printJob().CurrentPrintPage onto the surface. `surfaceTwips` is the
// surface's own size (the sheet's on the printer). Returns false when the
// page was cancelled (printJob().PrintCancelled is then set).
bool RenderPrintPage(DrawSurface& surface, QSizeF surfaceTwips, PageRenderContext& context,
                     const RenderProgress& progress = {});

// A paged device (a printer, a PDF file) holds a page's whole drawing until
// the page ends: some 200 to 500 bytes for each stitch drawn with its
// outline (knots the most), in a buffer that grows by doubling. A pattern
// page is refused when its stitches and cut lines at kPageBytesPerItem each
// would pass the limit of the export picture, kMaxExportPixels at four bytes
// each (a gigabyte): about a million of them. Fewer squares per inch spread
// the design over more pages. Instructions pages are never refused.
inline constexpr int64_t kPageBytesPerItem = 1024;
bool PageTooLargeToPrint(int page, PageRenderContext& context);

// The colour key and the footer lines with the page number (part of a
// pattern page).
void DrawColourKey(DrawSurface& surface, QSizeF surfaceTwips, PageRenderContext& context);
void DrawPageFooter(DrawSurface& surface, QSizeF surfaceTwips, PageRenderContext& context);

}  // namespace gemo
