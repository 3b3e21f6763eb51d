#pragma once
// Renders one page of a print job onto any surface: a pattern page (grid,
// numbers, stitches, cut lines, colour key, footer lines, page number) or an
// instructions page. The printer page, the preview page and the viewer's
// picture all come through here.
#include <QSizeF>
#include <functional>

#include "print/PageLayout.h"

namespace gemo {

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
};

// Renders printJob().CurrentPrintPage onto the surface. `surfaceTwips` is the
// surface's own size (the sheet's on the printer). Returns false when the
// page was cancelled (printJob().PrintCancelled is then set).
bool RenderPrintPage(DrawSurface& surface, QSizeF surfaceTwips, PageRenderContext& context,
                     const RenderProgress& progress = {});

// The colour key and the footer lines with the page number (part of a
// pattern page).
void DrawColourKey(DrawSurface& surface, QSizeF surfaceTwips, PageRenderContext& context);
void DrawPageFooter(DrawSurface& surface, QSizeF surfaceTwips, PageRenderContext& context);

}  // namespace gemo
