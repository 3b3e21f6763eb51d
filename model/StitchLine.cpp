/*
 * Lists the squares that fill a line between two squares, starting with the start square itself. A
 * line with equal spans in both directions takes one square per row along the diagonal. A flatter
 * or steeper line goes to walkShallow, which fills a run of squares on the long axis for each step
 * on the short one. The start zone's third and the end zone's third on the long axis decide
 * whether the start square is listed a second time.
 */
#include "model/StitchLine.h"

#include <cstdlib>

#include "model/Rounding.h"

namespace gemo {

namespace {

// For zones 1 to 9, read row by row, zone 6 gives column third 3 and row third 2.
int columnThird(int zone) { return (zone - 1) % 3 + 1; }
int rowThird(int zone) { return (zone - 1) / 3 + 1; }

// Walks the long axis of a line flatter (or steeper) than a diagonal. `major`
// is the axis along which several squares are filled per step of `minor`.
template <typename Emit>
void walkShallow(int major0, int minor0, int major1, int minor1, int third0, int third1, Emit emit) {
    // Both spans count squares, ends included. For example, from (0,0) to (4,1) the spans are 5
    // and 2, so slope is 2.5. Row 0 then fills columns 0 to 2 and row 1 fills columns 2 to 4,
    // because round(4.5) is 4 under half-even rounding.
    const int dMajor = std::abs(major1 - major0) + 1;
    const int dMinor = std::abs(minor1 - minor0) + 1;
    const double slope = static_cast<double>(dMajor) / dMinor * (major1 < major0 ? -1 : 1);
    const int minorStep = minor1 >= minor0 ? 1 : -1;
    for (int m = minor0;; m += minorStep) {
        const int a = static_cast<int>(roundHalfEven(major0 + slope * std::abs(minor0 - m)));
        const int b = static_cast<int>(roundHalfEven(a + slope));
        const int step = a < b ? 1 : -1;
        for (int c = a;; c += step) {
            // The last run stops at the end square instead of overshooting it.
            if ((step > 0 && c > major1) || (step < 0 && c < major1)) break;
            if (c == major0 && m == minor0) {
                // The start square again: only when the end's zone lies further on.
                if ((step > 0 && third1 > third0) || (step < 0 && third1 < third0)) emit(c, m);
            } else {
                emit(c, m);
            }
            if (c == b) break;
        }
        if (m == minor1) break;
    }
}

}  // namespace

std::vector<SquareZone> stitchLineSquares(SquareZone from, SquareZone to) {
    std::vector<SquareZone> out{from};
    const int c0 = from.col, r0 = from.row, c1 = to.col, r1 = to.row;
    const int dx = std::abs(c1 - c0) + 1, dy = std::abs(r1 - r0) + 1;
    auto add = [&](int c, int r) { out.push_back({static_cast<int16_t>(c), static_cast<int16_t>(r), to.zone}); };
    // This case also covers from == to: the loop adds nothing, so only the start is returned.
    if (dx == dy) {
        const int rowStep = r1 >= r0 ? 1 : -1;
        int k = 0;
        for (int r = r0;; r += rowStep, ++k) {
            const int c = c1 >= c0 ? c0 + k : c0 - k;
            if (c != c0 || r != r0) add(c, r);
            if (r == r1) break;
        }
    } else if (dy < dx) {
        walkShallow(c0, r0, c1, r1, columnThird(from.zone), columnThird(to.zone), [&](int c, int r) { add(c, r); });
    } else {
        // For a steep line the axes are swapped, and the lambda swaps them back.
        walkShallow(r0, c0, r1, c1, rowThird(from.zone), rowThird(to.zone), [&](int r, int c) { add(c, r); });
    }
    return out;
}

}  // namespace gemo
