/*
 * Layout arithmetic for the yarn list. Sizes and twip positions become row counts, scroll bar
 * settings and item numbers. All rounding is half to even. In style 1 the scroll values count rows
 * of five items rather than items.
 */
#include "yarneditor/YarnListModel.h"

#include <algorithm>

#include "catalogue/AvailColors.h"
#include "model/Rounding.h"

namespace gemo {

namespace {
int rounded(double v) { return static_cast<int>(roundHalfEven(v)); }
}  // namespace

std::vector<YarnItem> buildYarnItems(const AvailColors& catalogue) {
    std::vector<YarnItem> items;
    const int count = catalogue.GetFlossCount();
    // Catalogue indices run from 1 to the count. Yarns with an empty description are skipped, so
    // after the first gap the item number and catalogueIndex drift apart.
    for (int index = 1; index <= count; ++index) {
        std::string desc = catalogue.GetFlossDesc(index);
        if (desc.empty()) continue;
        items.push_back({catalogue.GetFlossRGB(index), std::move(desc), index});
    }
    return items;
}

int visibleRows(double heightTwips) { return rounded(heightTwips / kYarnRowTwips); }

YarnScrollRange scrollRangeFor(int style, int items, double heightTwips) {
    const int rows = visibleRows(heightTwips);
    YarnScrollRange range;
    if (style == StyleColoursOnly) {
        // Example: 12 items and 2 visible rows give 12 / 5 - 2 + 1 + 1 = 2, so values 1 and 2
        // reach the third, partly filled row of boxes.
        range.maximum = items / kBoxesPerRow - rows + 1 + (items % kBoxesPerRow != 0 ? 1 : 0);
        range.largeChange = rounded(heightTwips / kYarnRowTwips - 1);
    } else {
        range.maximum = items - rows + 1;
        range.largeChange = rows - 1;
    }
    range.enabled = range.maximum > 0;
    if (!range.enabled) range.maximum = 1;
    return range;
}

int scrollValueShowing(int style, int item, int current, double heightTwips) {
    if (item < 1) return current;
    const int rows = std::max(1, visibleRows(heightTwips));
    const int row = style == StyleColoursOnly ? (item - 1) / kBoxesPerRow + 1 : item;
    if (row < current) return row;
    if (row > current + rows - 1) return row - rows + 1;
    return current;
}

double boxWidthTwips(double surfaceWidthTwips, double scrollBarWidthTwips) {
    return (surfaceWidthTwips - scrollBarWidthTwips) / kBoxesPerRow;
}

int yarnItemAt(int style, double xTwips, double yTwips, int scrollValue, double boxWidth, int items) {
    if (yTwips < 0 || xTwips < 0) return 0;
    // Integer division gives the visible row, counting from 1: y = 700 twips gives 700 / 325 = 2,
    // which is the third visible row.
    const int row = rounded(yTwips) / kYarnRowTwips + 1;
    int item = 0;
    if (style == StyleColoursOnly) {
        const int width = rounded(boxWidth);
        if (width <= 0) return 0;
        const int column = rounded(xTwips) / width + 1;
        // Right of the fifth box lies no item; without this test a click
        // there would pick the first box of the next row.
        if (column > kBoxesPerRow) return 0;
        item = kBoxesPerRow * (scrollValue + row - 2) + column;
    } else {
        item = scrollValue + row - 1;
    }
    return item >= 1 && item <= items ? item : 0;
}

}  // namespace gemo
