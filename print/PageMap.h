#pragma once
// A map of the pattern pages: a small picture of the whole print pattern with
// each page's rectangle drawn over it and numbered as the pages are numbered,
// so the sheets can be laid out side by side. It opens the detailed key when
// the pattern takes more than one page.
#include <cstdint>
#include <optional>
#include <vector>

#include "print/PageLayout.h"

namespace gemo {

class DrawSurface;
class Pattern;

// One page on the map: its squares and its rectangle in twips of the sheet.
struct PageMapRect {
    int page = 0;
    int16_t firstColumn = 1, firstRow = 1, lastColumn = 1, lastRow = 1;
    int32_t x = 0, y = 0, width = 0, height = 0;
};

struct PageMapLayout {
    // The whole print pattern on the map, in twips of the sheet.
    int32_t x = 0, y = 0, width = 0, height = 0;
    double squareWidth = 0, squareHeight = 0;  // one square on the map
    std::vector<PageMapRect> pages;            // in page order
};

// Lays the map out in the box (twips of the sheet), as large as the box
// allows with the canvas's proportions kept. Empty when the print pattern
// fits one page or not one square fits a page.
std::optional<PageMapLayout> LayoutPageMap(const Pattern& printPattern, Pattern& openPattern, PageLayout& layout,
                                           int32_t boxX, int32_t boxY, int32_t boxWidth, int32_t boxHeight);

// Draws the map: the stitched squares in their colours (or gray, or none,
// as stitches are printed), the pattern's outline and each page's rectangle
// with its number. `shiftX`, `shiftY` (twips) are taken off every position
// (the printer's unprintable offset).
void DrawPageMap(DrawSurface& surface, const PageMapLayout& map, const Pattern& printPattern, double shiftX,
                 double shiftY);

}  // namespace gemo
