/*
 * Lays the print pattern out as a scaled map in a box and then paints it. LayoutPageMap asks
 * PageLayout for the page count and page 1's squares, and cuts the pattern into page rectangles in
 * the order pages print: down each strip of columns, then across. DrawPageMap takes that layout
 * and draws the stitches as coloured cells, then each page's outline and number, converting twips
 * to device pixels after taking off the shift.
 */
#include "print/PageMap.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "grid/DrawSurface.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"
#include "print/TextMeasure.h"

namespace gemo {

namespace {

int32_t rounded(double v) { return static_cast<int32_t>(roundHalfEven(v)); }

// The map shows at most this many cells across or down; a larger pattern
// gives each cell a square block of squares, coloured by the stitch stored
// last in it.
constexpr int32_t kMapCells = 256;

}  // namespace

std::optional<PageMapLayout> LayoutPageMap(const Pattern& printPattern, Pattern& openPattern, PageLayout& layout,
                                           int32_t boxX, int32_t boxY, int32_t boxWidth, int32_t boxHeight) {
    const int32_t pw = printPattern.GetPatternWidth(), ph = printPattern.GetPatternHeight();
    // An empty pattern or box gives no map, and so does a pattern whose square is too large for a
    // page.
    if (pw < 1 || ph < 1 || boxWidth < 1 || boxHeight < 1) return std::nullopt;
    if (layout.SquareTooLarge(printPattern, openPattern)) return std::nullopt;
    const int32_t count = layout.PatternPageCount(printPattern, openPattern);
    // One page needs no map. kMaxPages is also what PatternPageCount returns when not one square
    // fits, so that count gives no map either.
    if (count <= 1 || count >= PageLayout::kMaxPages) return std::nullopt;
    // Every page holds as many squares as the first (the last of a strip
    // only what remains); pages run down each strip of columns, then across.
    const PageSquares first = layout.GetPageSquares(1, false, printPattern, openPattern);
    // The largest page, page 1, fixes the step between strips; max(1, …) keeps both loops
    // advancing.
    const int32_t cols = std::max(1, first.lastColumn - first.firstColumn + 1);
    const int32_t rows = std::max(1, first.lastRow - first.firstRow + 1);

    PageMapLayout map;
    const double sw = layout.SquareWidth(), sh = layout.SquareHeight(printPattern);
    // The smaller ratio keeps proportions: a 12000 x 6000 twip pattern in a 6000 x 6000 box gives
    // scale 0.5, a 6000 x 3000 map.
    const double scale = std::min(boxWidth / (pw * sw), boxHeight / (ph * sh));
    map.squareWidth = sw * scale;
    map.squareHeight = sh * scale;
    map.width = rounded(pw * map.squareWidth);
    map.height = rounded(ph * map.squareHeight);
    // Centred across the box, flush with its top.
    map.x = boxX + (boxWidth - map.width) / 2;
    map.y = boxY;
    int page = 0;
    // With pw 100 and cols 40, the strips start at columns 1, 41 and 81, and the last strip holds
    // 81..100. Within each strip, page numbers climb down the rows first.
    for (int32_t c0 = 1; c0 <= pw; c0 += cols)
        for (int32_t r0 = 1; r0 <= ph; r0 += rows) {
            PageMapRect r;
            r.page = ++page;
            r.firstColumn = static_cast<int16_t>(c0);
            r.firstRow = static_cast<int16_t>(r0);
            r.lastColumn = static_cast<int16_t>(std::min(c0 + cols - 1, pw));
            r.lastRow = static_cast<int16_t>(std::min(r0 + rows - 1, ph));
            r.x = map.x + rounded((c0 - 1) * map.squareWidth);
            r.y = map.y + rounded((r0 - 1) * map.squareHeight);
            // Each right and bottom edge comes from the same rounding as the next page's left and
            // top edge, so neighbouring rectangles meet without gaps or overlap.
            r.width = map.x + rounded(r.lastColumn * map.squareWidth) - r.x;
            r.height = map.y + rounded(r.lastRow * map.squareHeight) - r.y;
            map.pages.push_back(r);
        }
    return map;
}

void DrawPageMap(DrawSurface& surface, const PageMapLayout& map, const Pattern& printPattern, double shiftX,
                 double shiftY) {
    QPainter& p = surface.painter();
    p.save();
    const double tx = surface.twipsPerPixelX(), ty = surface.twipsPerPixelY();
    auto px = [&](double x) { return (x - shiftX) / tx; };
    auto py = [&](double y) { return (y - shiftY) / ty; };

    // The stitched squares, a cell at a time.
    const int16_t mode = options().PrintStitchesDisplayAs;
    const int32_t pw = printPattern.GetPatternWidth(), ph = printPattern.GetPatternHeight();
    if (mode != -1 && pw > 0 && ph > 0) {
        // Block is the number of squares per cell side, rounded up: a 600-square side gives block
        // 3, so 200 cells across.
        const int32_t block = std::max<int32_t>(1, (std::max(pw, ph) + kMapCells - 1) / kMapCells);
        const int32_t across = (pw + block - 1) / block, down = (ph + block - 1) / block;
        std::vector<uint8_t> cells(static_cast<size_t>(across) * static_cast<size_t>(down), 0);
        const int entries = printPattern.Pal.GetEntriesCount();
        for (const StitchRecord& s : printPattern.stitches()) {
            // Deleted stitches and those outside the palette leave their cell empty (0).
            if (s.IsDeleted != 0 || s.PalIndex < 1 || s.PalIndex > entries) continue;
            // A stitch belongs to the square at the lesser of its two ends, clamped into the
            // pattern.
            const int32_t c = std::clamp<int32_t>(std::max<int32_t>(std::min(s.StartX, s.EndX), 1), 1, pw);
            const int32_t r = std::clamp<int32_t>(std::max<int32_t>(std::min(s.StartY, s.EndY), 1), 1, ph);
            // A later stitch in the list overwrites the cell, so the last one stored sets its
            // colour.
            cells[static_cast<size_t>((r - 1) / block) * static_cast<size_t>(across) +
                  static_cast<size_t>((c - 1) / block)] = s.PalIndex;
        }
        p.setPen(Qt::NoPen);
        for (int32_t row = 0; row < down; ++row) {
            const double y0 = map.y + row * block * map.squareHeight;
            const double y1 = map.y + std::min<int32_t>((row + 1) * block, ph) * map.squareHeight;
            for (int32_t col = 0; col < across;) {
                const uint8_t pal = cells[static_cast<size_t>(row) * static_cast<size_t>(across) + static_cast<size_t>(col)];
                int32_t end = col + 1;
                // Runs of equal cells in a row are merged and filled as one rectangle.
                while (end < across &&
                       cells[static_cast<size_t>(row) * static_cast<size_t>(across) + static_cast<size_t>(end)] == pal)
                    ++end;
                if (pal != 0) {
                    // Mode 1 prints colours; any other mode except -1 prints gray.
                    const int32_t rgb =
                        mode == 1 ? printPattern.Pal.GetFlossRGB(pal) : printPattern.Pal.GetFlossGrayScaleRGB(pal);
                    const double x0 = map.x + col * block * map.squareWidth;
                    const double x1 = map.x + std::min<int32_t>(end * block, pw) * map.squareWidth;
                    p.fillRect(QRectF(QPointF(px(x0), py(y0)), QPointF(px(x1), py(y1))), toQColor(rgb));
                }
                col = end;
            }
        }
    }

    // The pages over it, each numbered in its middle.
    p.setBrush(Qt::NoBrush);
    // Page outlines are 15 twips and the pattern's outline 30, each at least one pixel wide.
    p.setPen(QPen(Qt::black, std::max(1.0, 15 / tx)));
    for (const PageMapRect& r : map.pages) p.drawRect(QRectF(px(r.x), py(r.y), r.width / tx, r.height / ty));
    p.setPen(QPen(Qt::black, std::max(1.0, 30 / tx)));
    p.drawRect(QRectF(px(map.x), py(map.y), map.width / tx, map.height / ty));
    QFont font = TextInfoFont(options());
    font.setBold(true);
    p.setPen(Qt::black);
    for (const PageMapRect& r : map.pages) {
        const QString number = QString::number(r.page);
        // As large as the text-info font, smaller where the page is small.
        QFont f = font;
        const QRectF box(px(r.x), py(r.y), r.width / tx, r.height / ty);
        QFontMetricsF m(f, p.device());
        // The number may take 80% of its box's width and height; fit below 1 scales the font down.
        const double fit = std::min(box.width() * 0.8 / std::max(1.0, m.horizontalAdvance(number)),
                                    box.height() * 0.8 / std::max(1.0, m.height()));
        if (fit < 1) {
            f.setPointSizeF(f.pointSizeF() * fit);
            // Numbers that would fall under 3 points are left out.
            if (f.pointSizeF() < 3) continue;
        }
        p.setFont(f);
        p.drawText(box, Qt::AlignCenter, number);
    }
    p.restore();
}

}  // namespace gemo
