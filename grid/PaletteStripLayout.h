#pragma once
// The arithmetic of the palette strip under the grid: block sizes, where each
// palette entry sits, which entry a point picks, and scrolling. Entries fill
// the strip column by column. All lengths are twips.
#include <cstdint>

namespace gemo {

// Block size index 0 "Small" 300, 1 "Medium" 400, anything else "Large" 500.
int32_t PaletteBlockTwips(int16_t sizeIndex);

struct PaletteStripLayout {
    int entries = 0;
    int rows = 1;  // at least 1
    int32_t block = 300;

    int columns() const;  // enough for every entry: ceil(entries / rows)
    int32_t widthTwips() const { return block * columns(); }
    int32_t heightTwips() const { return block * rows; }

    struct Cell {
        int column, row;  // 1-based
        bool operator==(const Cell&) const = default;
    };
    Cell cellOf(int entry) const;

    // The block of the 0-based column and row, one pixel (px, py twips)
    // inside its cell on every side.
    struct Box {
        int32_t x1, y1, x2, y2;
        bool operator==(const Box&) const = default;
    };
    Box blockBox(int column, int row, int32_t px, int32_t py) const;
    // The 1-based entry of a block counted column by column (may exceed `entries`).
    int blockEntry(int column, int row) const { return column * rows + row + 1; }

    // The entry under a point of the strip, or 0 where there is none.
    int entryAt(double xTwips, double yTwips) const;
};

enum class PaletteScroll { TowardsStart, TowardsEnd };

// The strip's left edge inside its holder after one scroll step: one block
// towards the start while its left end is hidden, towards the end while its
// right end is; otherwise where it was.
int32_t PaletteScrollStep(int32_t stripLeft, int32_t stripWidth, int32_t holderWidth, int32_t block,
                          PaletteScroll direction);

}  // namespace gemo
