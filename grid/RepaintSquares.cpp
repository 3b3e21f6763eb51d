/*
 * RepaintSquares narrows a request with SquaresToRepaint and turns the squares into a pixel box
 * with SquaresToPixels. It clears the box when asked, then draws grid lines, stitches and cut
 * lines over it, clipping to the box for a partial request. Stitches come from the given tiles or
 * from CachedStitchTiles, which keeps tiles for four patterns and reuses the one least recently
 * asked for. The stamped drawing path is tried first, and the stitch-by-stitch painter is the
 * fallback.
 */
#include "grid/RepaintSquares.h"

#include <algorithm>
#include <array>

#include <QPainter>
#include <QRect>

#include "grid/CutLineDrawing.h"
#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "grid/GridLinesDrawing.h"
#include "grid/StampedStitches.h"
#include "grid/StitchDrawing.h"
#include "grid/StitchTiles.h"
#include "model/Options.h"
#include "model/Pattern.h"

namespace gemo {

// Patterns are told apart by address alone. Each call moves the clock forward, so the slot with
// the smallest lastUse is the least recently used; unused slots keep 0 and are taken first.
StitchTiles& CachedStitchTiles(const Pattern& pattern) {
    // The open pattern, a block pattern and an editor pattern may take turns.
    struct Slot {
        const Pattern* pattern = nullptr;
        uint64_t lastUse = 0;
        StitchTiles tiles;
    };
    static std::array<Slot, 4> entries;
    static uint64_t clock = 0;
    ++clock;
    for (Slot& s : entries) {
        if (s.pattern == &pattern) {
            s.lastUse = clock;
            return s.tiles;
        }
    }
    Slot& oldest = *std::min_element(entries.begin(), entries.end(),
                                     [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
    oldest.pattern = &pattern;
    oldest.lastUse = clock;
    // The slot held another pattern's tiles, so they are dropped instead of reused.
    oldest.tiles = StitchTiles();
    return oldest.tiles;
}

PixelBox SquaresToPixels(const SquareRect& squares, const DrawSurface& surface, GridGeometry& geometry, int meshX,
                         int meshY) {
    const DeviceInfo& device = surface.device();
    // The top-left corner of the first square and the bottom-right corner of the last, each axis
    // turned into pixels with its own twips per pixel.
    const TwipsPoint a = geometry.GridPointXY(squares.left, squares.top, GP_TOPLEFT, 0, 0, device, meshX, meshY);
    const TwipsPoint b =
        geometry.GridPointXY(squares.right, squares.bottom, GP_BOTTOMRIGHT, 0, 0, device, meshX, meshY);
    return {TwipsToPixels(a.x, device.tppX), TwipsToPixels(a.y, device.tppY), TwipsToPixels(b.x, device.tppX),
            TwipsToPixels(b.y, device.tppY)};
}

SquareRect SquaresToRepaint(const Pattern& pattern, const GridGeometry& geometry, const SquareRect& request) {
    SquareRect range = geometry.GetVisibleSquares();
    if (request.left != -1) {
        range.left = std::max(range.left, request.left);
        range.top = std::max(range.top, request.top);
        range.right = std::min(range.right, request.right);
        range.bottom = std::min(range.bottom, request.bottom);
    }
    // Clamped to 1..width and 1..height. A request outside the view or the design leaves left >
    // right or top > bottom, which RepaintSquares treats as nothing to draw.
    range.left = std::max(range.left, 1);
    range.top = std::max(range.top, 1);
    range.right = std::min<int32_t>(range.right, pattern.GetPatternWidth());
    range.bottom = std::min<int32_t>(range.bottom, pattern.GetPatternHeight());
    return range;
}

SquareRect RepaintSquares(DrawSurface& surface, const Pattern& pattern, GridGeometry& geometry,
                          const SquareRect& request, bool clearFirst, StitchTiles* tiles) {
    if (request.isZero()) return {};
    const SquareRect range = SquaresToRepaint(pattern, geometry, request);
    if (range.left > range.right || range.top > range.bottom) return {};

    const int meshX = pattern.GetPatternClothCountX(), meshY = pattern.GetPatternClothCountY();
    const PixelBox box = SquaresToPixels(range, surface, geometry, meshX, meshY);
    QPainter& painter = surface.painter();
    if (clearFirst)
        painter.fillRect(box.left, box.top, box.right - box.left + 1, box.bottom - box.top + 1, surface.backColor());

    // A part of the grid is drawn as the whole grid draws it: the squares
    // around it are drawn too, since their lines and glyphs reach in and the
    // order of drawing decides the crossings, and nothing outside the part's
    // pixels is touched, since those are right already.
    SquareRect drawn = range;
    const bool part = request.left != -1;
    if (part) {
        painter.save();
        painter.setClipRect(QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)), Qt::IntersectClip);
        // The neighbouring squares widen only what is drawn, clamped to the design; the clip keeps
        // their pixels unchanged.
        drawn.left = std::max(drawn.left - 1, 1);
        drawn.top = std::max(drawn.top - 1, 1);
        drawn.right = std::min<int32_t>(drawn.right + 1, pattern.GetPatternWidth());
        drawn.bottom = std::min<int32_t>(drawn.bottom + 1, pattern.GetPatternHeight());
    }
    if (options().GridlinesVisible) DrawGridLines(pattern, drawn, surface, geometry);
    {
        StitchBatch batch(surface);
        StitchTiles& index = tiles ? *tiles : CachedStitchTiles(pattern);
        const std::vector<int32_t>& visible = index.touching(pattern, drawn);
        // When the stamped path declines, every visible stitch is drawn by DrawStitch in list
        // order, through the same batch.
        if (!DrawStitchesStamped(visible, drawn, surface, pattern, geometry, batch))
            for (int32_t slot : visible) DrawStitch(slot, surface, pattern, geometry, 0, 0, &batch);
    }
    DrawAllCutLines(surface, pattern, geometry);
    // Undoes the clip set after save, so the caller's painter state is left as it was.
    if (part) painter.restore();
    // The squares of the request, not the widened neighbours.
    return range;
}

}  // namespace gemo
