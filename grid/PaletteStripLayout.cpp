/*
 * Maps palette entries to blocks laid out column by column: entry 1 sits at the top of the first
 * column, and each column's rows fill before the next column starts. Sizes are in twips; entries
 * count from 1, and 0 means none.
 */
#include "grid/PaletteStripLayout.h"

#include "model/Rounding.h"

namespace gemo {

int32_t PaletteBlockTwips(int16_t sizeIndex) {
    switch (sizeIndex) {
    case 0: return 300;
    case 1: return 400;
    default: return 500;
    }
}

// Rounds up, so a partly filled last column counts: 10 entries in 3 rows take 4 columns.
int PaletteStripLayout::columns() const { return entries <= 0 ? 0 : (entries + rows - 1) / rows; }

// Entry 5 in 3 rows lies in column 2, row 2.
PaletteStripLayout::Cell PaletteStripLayout::cellOf(int entry) const {
    return {(entry - 1) / rows + 1, (entry - 1) % rows + 1};
}

PaletteStripLayout::Box PaletteStripLayout::blockBox(int column, int row, int32_t px, int32_t py) const {
    return {block * column + px, block * row + py, block * (column + 1) - px, block * (row + 1) - py};
}

int PaletteStripLayout::entryAt(double xTwips, double yTwips) const {
    const auto rowHeight = static_cast<int32_t>(roundHalfEven(static_cast<double>(heightTwips()) / rows));
    if (block <= 0 || rowHeight <= 0) return 0;
    // Columns count from 1: with 400-twip blocks, a point 900 twips across falls in column 3.
    const int column = static_cast<int>(roundHalfEven(xTwips)) / block + 1;
    const int row = static_cast<int>(roundHalfEven(yTwips)) / rowHeight + 1;
    const int index = rows * (column - 1) + row;
    return index >= 1 && index <= entries ? index : 0;
}

int32_t PaletteScrollStep(int32_t stripLeft, int32_t stripWidth, int32_t holderWidth, int32_t block,
                          PaletteScroll direction) {
    // Towards the start, adds a block while the strip is scrolled. Towards the end, takes one off
    // while the strip's right end still lies past the room.
    if (direction == PaletteScroll::TowardsStart) return stripLeft < 0 ? stripLeft + block : stripLeft;
    return stripLeft + stripWidth > holderWidth ? stripLeft - block : stripLeft;
}

}  // namespace gemo
