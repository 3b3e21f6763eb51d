#pragma once
// Where a key moves the current item of a list of `count` items (1-based)
// shown `perRow` to a row (1 for a plain list), `page` items to a page.
// Up and Down move a row, Left and Right an item (grids only), Home, End,
// Page Up and Page Down as in any list; Space and Enter stay on the item.
// Empty for a key such lists leave to others.
#include <Qt>
#include <algorithm>
#include <optional>

namespace gemo {

inline std::optional<int> listKeyTarget(int key, int from, int count, int perRow, int page) {
    const bool grid = perRow > 1;
    switch (key) {
    case Qt::Key_Up: return from - perRow >= 1 ? from - perRow : from;
    case Qt::Key_Down: return std::min(from + perRow, count);
    case Qt::Key_Left: return grid ? std::optional<int>(std::max(from - 1, 1)) : std::nullopt;
    case Qt::Key_Right: return grid ? std::optional<int>(std::min(from + 1, count)) : std::nullopt;
    case Qt::Key_Home: return 1;
    case Qt::Key_End: return count;
    case Qt::Key_PageUp: return std::max(from - page, 1);
    case Qt::Key_PageDown: return std::min(from + page, count);
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: return from;
    default: return std::nullopt;
    }
}

}  // namespace gemo
