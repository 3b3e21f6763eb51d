#include "editing/Shapes.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <set>
#include <utility>

#include "model/StitchRecord.h"

namespace gemo {

namespace {

int16_t i16(int64_t v) { return static_cast<int16_t>(v); }

// The squares of the ellipse inscribed in the box (x0, y0)-(x1, y1), a king's
// move apart, handed to `plot` (some more than once). Integer steps of the
// error of the ellipse equation, so every size is exact and the curve
// touches the four sides of the box, even and odd sizes alike.
template <typename Plot>
void ellipseOutline(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Plot plot) {
    int64_t a = std::abs(x1 - x0), b = std::abs(y1 - y0), b1 = b & 1;  // diameters
    int64_t dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;      // error increments
    int64_t err = dx + dy + b1 * a * a;                                // error of the first step
    if (x0 > x1) x0 = x1, x1 += a;
    if (y0 > y1) y0 = y1;
    y0 += (b + 1) / 2;  // the middle row (rows) the walk starts from
    y1 = y0 - b1;
    a *= 8 * a;
    b1 = 8 * b * b;
    do {
        plot(x1, y0);
        plot(x0, y0);
        plot(x0, y1);
        plot(x1, y1);
        const int64_t e2 = 2 * err;
        if (e2 <= dy) {
            ++y0, --y1;
            err += dy += a;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0, --x1;
            err += dx += b1;
        }
    } while (x0 <= x1);
    // A box one or two columns wide stops before the tips: finish them.
    while (y0 - y1 < b) {
        plot(x0 - 1, y0);
        plot(x1 + 1, y0++);
        plot(x0 - 1, y1);
        plot(x1 + 1, y1--);
    }
}

struct Box {
    int16_t left, top, right, bottom;
};
Box boxOf(Square a, Square b) {
    return {std::min(a.col, b.col), std::min(a.row, b.row), std::max(a.col, b.col), std::max(a.row, b.row)};
}

std::vector<Square> ellipseSquares(Square from, Square to) {
    const Box box = boxOf(from, to);
    std::vector<Square> out;
    std::vector<bool> rowTaken(static_cast<size_t>(box.bottom - box.top + 1), false);
    ellipseOutline(box.left, box.top, box.right, box.bottom, [&](int64_t x, int64_t y) {
        if (x < box.left || x > box.right || y < box.top || y > box.bottom) return;
        out.push_back({i16(x), i16(y)});
        rowTaken[static_cast<size_t>(y - box.top)] = true;
    });
    // The walk leaves the tips of a box one square wide short: they are its middle.
    for (size_t i = 0; i < rowTaken.size(); ++i)
        if (!rowTaken[i]) {
            const int16_t row = i16(box.top + static_cast<int64_t>(i));
            out.push_back({i16((box.left + box.right) / 2), row});
            out.push_back({i16((box.left + box.right + 1) / 2), row});
        }
    std::sort(out.begin(), out.end(), [](Square a, Square b) { return std::pair(a.row, a.col) < std::pair(b.row, b.col); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void sortRowMajor(std::vector<Square>& squares) {
    std::sort(squares.begin(), squares.end(),
              [](Square a, Square b) { return std::pair(a.row, a.col) < std::pair(b.row, b.col); });
    squares.erase(std::unique(squares.begin(), squares.end()), squares.end());
}

// The corners of the outline of a rectangle or ellipse: the right ends of
// its rows downwards, then the left ends upwards; no square twice in a row.
std::vector<Square> rowEnds(const std::vector<RowSpan>& rows) {
    std::vector<Square> v;
    auto add = [&v](Square s) {
        if (v.empty() || !(v.back() == s)) v.push_back(s);
    };
    for (const RowSpan& r : rows) add({r.last, r.row});
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) add({r->first, r->row});
    if (v.size() > 1 && v.front() == v.back()) v.pop_back();
    return v;
}

std::pair<int, int> direction(Square a, Square b) {
    const int dx = b.col - a.col, dy = b.row - a.row;
    const int g = std::max(std::gcd(dx, dy), 1);
    return {dx / g, dy / g};
}

// Adds the stitch between two squares once, whichever way round.
struct StitchList {
    std::vector<ShapeStitch> stitches;
    std::set<std::pair<Square, Square>> seen;
    void between(int16_t type, Square a, Square b) {
        if (a == b) return;
        if (!seen.insert(std::minmax(a, b)).second) return;
        stitches.push_back({type, a, b, 0});
    }
    // Back stitches from square to square along a row or a column.
    void backStitches(Square a, Square b) {
        while (!(a == b)) {
            Square next = a;
            if (a.col != b.col) next.col = i16(a.col + (b.col > a.col ? 1 : -1));
            else next.row = i16(a.row + (b.row > a.row ? 1 : -1));
            between(a.row == next.row ? STITCH_HORZ : STITCH_VERT, a, next);
            a = next;
        }
    }
};

bool inRows(const std::vector<RowSpan>& rows, Square s) {
    if (rows.empty() || s.row < rows.front().row || s.row > rows.back().row) return false;
    const RowSpan& r = rows[static_cast<size_t>(s.row - rows.front().row)];
    return s.col >= r.first && s.col <= r.last;
}

}  // namespace

Square constrainShapeEnd(ShapeKind kind, Square from, Square to) {
    const int dx = to.col - from.col, dy = to.row - from.row;
    const int ax = std::abs(dx), ay = std::abs(dy);
    if (kind == ShapeKind::Line) {
        // Nearer an axis than the diagonal: within 22.5 degrees of it (tan 22.5 = 0.41421...).
        if (int64_t{ay} * 100000 <= int64_t{ax} * 41421) return {to.col, from.row};
        if (int64_t{ax} * 100000 <= int64_t{ay} * 41421) return {from.col, to.row};
    }
    const int n = std::min(ax, ay);
    return {i16(from.col + (dx < 0 ? -n : n)), i16(from.row + (dy < 0 ? -n : n))};
}

std::vector<Square> lineSquares(Square from, Square to) {
    int x = from.col, y = from.row;
    const int dx = std::abs(to.col - x), dy = -std::abs(to.row - y);
    const int sx = x < to.col ? 1 : -1, sy = y < to.row ? 1 : -1;
    int err = dx + dy;
    std::vector<Square> out;
    out.reserve(static_cast<size_t>(std::max(dx, -dy)) + 1);
    for (;;) {
        out.push_back({i16(x), i16(y)});
        if (x == to.col && y == to.row) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
    return out;
}

std::vector<RowSpan> shapeRows(ShapeKind kind, Square from, Square to) {
    const Box box = boxOf(from, to);
    std::vector<RowSpan> rows;
    if (kind == ShapeKind::Line) return rows;
    for (int y = box.top; y <= box.bottom; ++y) rows.push_back({i16(y), box.right, box.left});
    if (kind == ShapeKind::Rectangle) {
        for (RowSpan& r : rows) r.first = box.left, r.last = box.right;
        return rows;
    }
    for (Square s : ellipseSquares(from, to)) {
        RowSpan& r = rows[static_cast<size_t>(s.row - box.top)];
        r.first = std::min(r.first, s.col);
        r.last = std::max(r.last, s.col);
    }
    return rows;
}

std::vector<Square> shapeSquares(ShapeKind kind, bool filled, Square from, Square to) {
    std::vector<Square> out;
    if (kind == ShapeKind::Line) {
        out = lineSquares(from, to);
    } else if (filled) {
        for (const RowSpan& r : shapeRows(kind, from, to))
            for (int x = r.first; x <= r.last; ++x) out.push_back({i16(x), r.row});
    } else if (kind == ShapeKind::Ellipse) {
        return ellipseSquares(from, to);
    } else {
        const Box b = boxOf(from, to);
        for (int x = b.left; x <= b.right; ++x) out.push_back({i16(x), b.top}), out.push_back({i16(x), b.bottom});
        for (int y = b.top; y <= b.bottom; ++y) out.push_back({b.left, i16(y)}), out.push_back({b.right, i16(y)});
    }
    sortRowMajor(out);
    return out;
}

std::vector<ShapeStitch> shapeStitches(ShapeKind kind, bool filled, int16_t type, int16_t zone, Square from,
                                       Square to) {
    StitchList list;
    switch (type) {
    case STITCH_TENT:
    case STITCH_RTENT:
    case STITCH_FKNOT:
        for (Square s : shapeSquares(kind, filled, from, to)) list.stitches.push_back({type, s, s, zone});
        break;
    case STITCH_HORZ:
    case STITCH_VERT:
        if (kind == ShapeKind::Line) {
            const std::vector<Square> path = lineSquares(from, to);
            for (size_t i = 1; i < path.size(); ++i) {
                // A diagonal step goes across first, then down or up.
                const Square corner{path[i].col, path[i - 1].row};
                list.backStitches(path[i - 1], corner);
                list.backStitches(corner, path[i]);
            }
        } else {
            const std::vector<RowSpan> rows = shapeRows(kind, from, to);
            const std::vector<Square> v = rowEnds(rows);
            for (size_t i = 0; i < v.size() && v.size() > 1; ++i) {
                const Square a = v[i], b = v[(i + 1) % v.size()];
                // From one row's end to the next row's: turn at the corner outside the
                // shape, so the stitches go round it and never back over themselves.
                Square corner{a.col, b.row};
                if (inRows(rows, corner)) corner = {b.col, a.row};
                list.backStitches(a, corner);
                list.backStitches(corner, b);
            }
        }
        break;
    case STITCH_LONG:
        if (kind == ShapeKind::Line) {
            list.between(STITCH_LONG, from, to);
        } else if (filled) {
            const std::vector<RowSpan> rows = shapeRows(kind, from, to);
            const bool oneColumn =
                std::all_of(rows.begin(), rows.end(), [](const RowSpan& r) { return r.first == r.last; });
            if (oneColumn && !rows.empty())
                list.between(STITCH_LONG, {rows.front().first, rows.front().row}, {rows.back().first, rows.back().row});
            else
                for (const RowSpan& r : rows) list.between(STITCH_LONG, {r.first, r.row}, {r.last, r.row});
        } else {
            const std::vector<Square> v = rowEnds(shapeRows(kind, from, to));
            const size_t n = v.size();
            // The corners where the outline turns; straight runs become one stitch.
            std::vector<Square> corners;
            for (size_t i = 0; i < n; ++i)
                if (n <= 2 || direction(v[(i + n - 1) % n], v[i]) != direction(v[i], v[(i + 1) % n]))
                    corners.push_back(v[i]);
            for (size_t i = 0; i < corners.size() && corners.size() > 1; ++i)
                list.between(STITCH_LONG, corners[i], corners[(i + 1) % corners.size()]);
        }
        break;
    default: break;
    }
    return std::move(list.stitches);
}

}  // namespace gemo
