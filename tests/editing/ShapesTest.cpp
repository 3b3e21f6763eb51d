// Which squares a line, rectangle or ellipse covers, with and without Shift,
// and the stitches the shape tools lay on them in each stitch type.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "editing/Shapes.h"
#include "model/StitchRecord.h"

namespace {

using gemo::ShapeKind;
using gemo::ShapeStitch;
using gemo::Square;

// The squares drawn as rows of '#' and '.' over the box left..right, top..bottom.
std::vector<std::string> picture(const std::vector<Square>& squares, int left, int top, int right, int bottom) {
    // One string per row of the box, each as wide as the box and all dots at first; for the box
    // 1..5 by 1..4 that is four rows of five dots.
    std::vector<std::string> rows(static_cast<size_t>(bottom - top + 1), std::string(static_cast<size_t>(right - left + 1), '.'));
    for (Square s : squares) {
        // A square outside the box cannot be drawn, so it is appended as an extra row naming it;
        // the picture then no longer equals the expected one, and the failure message shows the
        // stray square.
        if (s.col < left || s.col > right || s.row < top || s.row > bottom) {
            rows.push_back("outside: " + std::to_string(s.col) + "," + std::to_string(s.row));
            continue;
        }
        // Row and column indices are offsets from the box's top-left corner: in a box with left 1
        // and top 1, square (3, 2) sets rows[1][2].
        rows[static_cast<size_t>(s.row - top)][static_cast<size_t>(s.col - left)] = '#';
    }
    return rows;
}

// Each case lists the squares in order from one end to the other, one king's move apart. For (1,
// 1) to (7, 3), the line is wider than it is tall, so it takes one square per column (seven in
// all) and climbs a row twice. Drawing the same line from the other end gives exactly the reversed
// list.
TEST(ShapesTest, LinesAreKingsMovesFromEndToEnd) {
    struct Case {
        Square from, to;
        std::vector<Square> expected;
    };
    const std::vector<Case> cases = {
        {{3, 4}, {3, 4}, {{3, 4}}},
        {{2, 5}, {5, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {{6, 7}, {6, 4}, {{6, 7}, {6, 6}, {6, 5}, {6, 4}}},
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {{1, 1}, {7, 3}, {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 3}}},
        {{7, 3}, {1, 1}, {{7, 3}, {6, 3}, {5, 2}, {4, 2}, {3, 2}, {2, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.col) + "," + std::to_string(c.from.row) + " to " +
                     std::to_string(c.to.col) + "," + std::to_string(c.to.row));
        // lineSquares is compared as a sequence, so both its order and its start at from are
        // checked.
        EXPECT_EQ(gemo::lineSquares(c.from, c.to), c.expected);
        // The line as a shape: the same squares, in rows.
        std::set<Square> a(c.expected.begin(), c.expected.end());
        const std::vector<Square> shape = gemo::shapeSquares(ShapeKind::Line, false, c.from, c.to);
        EXPECT_EQ(std::set<Square>(shape.begin(), shape.end()), a);
    }
}

// Every case starts at (10, 10). The expected ends show the shorter side of the box deciding the
// size of a square or circle: 17, 13 spans eight columns and four rows and becomes four by four,
// ending at 13, 13.
TEST(ShapesTest, ShiftMakesSquaresCirclesAndLinesOfFortyFiveDegrees) {
    struct Case {
        const char* name;
        ShapeKind kind;
        Square to, expected;  // from (10, 10)
    };
    // For lines, the expected ends snap to a row, a column or a 45-degree diagonal. From (10, 10)
    // to (14, 16), four columns and seven rows give the diagonal end 14, 14; an end already on a
    // diagonal stays where it is.
    const std::vector<Case> cases = {
        {"a wide box becomes its height square", ShapeKind::Rectangle, {17, 13}, {13, 13}},
        {"a tall box up and left", ShapeKind::Ellipse, {8, 2}, {8, 8}},
        {"no width: one square", ShapeKind::Rectangle, {10, 15}, {10, 10}},
        {"a nearly flat line is horizontal", ShapeKind::Line, {20, 13}, {20, 10}},
        {"a nearly upright line is vertical", ShapeKind::Line, {8, 1}, {10, 1}},
        {"a steep slant becomes the diagonal", ShapeKind::Line, {14, 16}, {14, 14}},
        {"a diagonal stays", ShapeKind::Line, {5, 15}, {5, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Square got = gemo::constrainShapeEnd(c.kind, {10, 10}, c.to);
        // The column and row are checked one at a time, so a failure shows which of them is off.
        EXPECT_EQ(got.col, c.expected.col);
        EXPECT_EQ(got.row, c.expected.row);
    }
}

TEST(ShapesTest, RectanglesAndEllipsesOnAFewBoxes) {
    struct Case {
        const char* name;
        ShapeKind kind;
        bool filled;
        Square from, to;
        std::vector<std::string> expected;  // the box of from and to
    };
    // The corners may be given in either order: the first outline goes from (5, 4) to (1, 1).
    // Seven-row ellipses are flat at the top and bottom and straight at the middle three rows.
    const std::vector<Case> cases = {
        {"rectangle outline", ShapeKind::Rectangle, false, {5, 4}, {1, 1}, {"#####", "#...#", "#...#", "#####"}},
        {"rectangle filled", ShapeKind::Rectangle, true, {1, 1}, {3, 2}, {"###", "###"}},
        {"one row", ShapeKind::Rectangle, false, {1, 1}, {4, 1}, {"####"}},
        {"ellipse outline", ShapeKind::Ellipse, false, {1, 1}, {9, 7},
         {"..#####..", ".#.....#.", "#.......#", "#.......#", "#.......#", ".#.....#.", "..#####.."}},
        {"ellipse filled", ShapeKind::Ellipse, true, {1, 1}, {9, 7},
         {"..#####..", ".#######.", "#########", "#########", "#########", ".#######.", "..#####.."}},
        {"an even circle", ShapeKind::Ellipse, false, {1, 1}, {6, 6},
         {"..##..", ".#..#.", "#....#", "#....#", ".#..#.", "..##.."}},
        {"two by two", ShapeKind::Ellipse, false, {1, 1}, {2, 2}, {"##", "##"}},
        {"one column", ShapeKind::Ellipse, false, {1, 1}, {1, 4}, {"#", "#", "#", "#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box is taken from the minimum and maximum of both corners, because from may be the
        // bottom-right corner.
        const int left = std::min(c.from.col, c.to.col), top = std::min(c.from.row, c.to.row);
        const int right = std::max(c.from.col, c.to.col), bottom = std::max(c.from.row, c.to.row);
        EXPECT_EQ(picture(gemo::shapeSquares(c.kind, c.filled, c.from, c.to), left, top, right, bottom), c.expected);
    }
}

// Every ellipse from 1 x 1 to 16 x 16: its rows are whole and mirror each
// other, it touches the four sides of its box, and its outline is closed.
TEST(ShapesTest, EllipsesOfEverySizeTouchTheirBoxAndAreSymmetric) {
    // All 256 sizes are tried. From stays at (3, 3) and to is placed at 2 + w, 2 + h, so the box
    // is exactly w columns by h rows.
    for (int w = 1; w <= 16; ++w)
        for (int h = 1; h <= 16; ++h) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            const Square from{3, 3}, to{static_cast<int16_t>(2 + w), static_cast<int16_t>(2 + h)};
            const std::vector<gemo::RowSpan> rows = gemo::shapeRows(ShapeKind::Ellipse, from, to);
            // shapeRows must give one span per row of the box, none skipped.
            ASSERT_EQ(rows.size(), static_cast<size_t>(h));
            int left = 1000, right = -1000;
            for (size_t i = 0; i < rows.size(); ++i) {
                const gemo::RowSpan& r = rows[i];
                ASSERT_LE(r.first, r.last) << "row " << r.row;
                // Equal gaps on the left and right of each row make the ellipse symmetric from
                // side to side.
                EXPECT_EQ(r.first - from.col, to.col - r.last) << "row " << r.row;
                const gemo::RowSpan& mirror = rows[rows.size() - 1 - i];
                // Row i and the row at the same distance from the bottom must start in the same
                // column, making the ellipse symmetric from top to bottom.
                EXPECT_EQ(r.first, mirror.first) << "row " << r.row;
                left = std::min<int>(left, r.first), right = std::max<int>(right, r.last);
            }
            // The widest rows must reach both the left and the right side of the box.
            EXPECT_EQ(left, from.col);
            EXPECT_EQ(right, to.col);
            // Each square of the outline has a neighbour on it (a king's move away) unless it is alone.
            const std::vector<Square> outline = gemo::shapeSquares(ShapeKind::Ellipse, false, from, to);
            const std::set<Square> on(outline.begin(), outline.end());
            // A 1 x 1 ellipse is one square with no neighbour, so the neighbour check is skipped.
            if (on.size() > 1)
                for (Square s : outline) {
                    int neighbours = 0;
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy)
                            if ((dx || dy) && on.count({static_cast<int16_t>(s.col + dx), static_cast<int16_t>(s.row + dy)}))
                                ++neighbours;
                    EXPECT_GE(neighbours, 1) << s.col << "," << s.row;
                }
            // Back stitches along the outline close: every square has an even number of stitch ends
            // (a narrow ellipse's tips are one square wide: the stitches go up and down them).
            if (w < 4 || h < 4) continue;
            // ends counts, for each square, how many stitch ends lie on it. In a closed loop each
            // square is entered and left the same number of times, so every count is even.
            std::map<Square, int> ends;
            for (const ShapeStitch& st : gemo::shapeStitches(ShapeKind::Ellipse, false, gemo::STITCH_VERT, 5, from, to)) {
                // Each back stitch spans exactly one unit step, across or down, never a diagonal.
                EXPECT_EQ(std::abs(st.at.col - st.to.col) + std::abs(st.at.row - st.to.row), 1);
                ++ends[st.at], ++ends[st.to];
            }
            for (const auto& [s, n] : ends) EXPECT_EQ(n % 2, 0) << s.col << "," << s.row;
        }
}

// Stitches placed at a zone inside a square (knots and tents here) print as type@square/zone, and
// those between two squares print as type:from-to. The type printed is the stitch's own, so back
// stitches show 3 when they run across and 4 when they run down, whichever back-stitch type was
// asked for.
std::string text(const ShapeStitch& s) {
    auto sq = [](Square q) { return std::to_string(q.col) + "," + std::to_string(q.row); };
    if (s.zone != 0) return std::to_string(s.type) + "@" + sq(s.at) + "/" + std::to_string(s.zone);
    return std::to_string(s.type) + ":" + sq(s.at) + "-" + sq(s.to);
}

// Each case lists the exact set of stitches, with no extras or duplicates allowed. A filled
// rectangle in back stitches is laid as its outline only, and Gobelin shapes are laid as one long
// stitch per side or per row.
TEST(ShapesTest, EachStitchTypeLaysItsOwnStitches) {
    struct Case {
        const char* name;
        ShapeKind kind;
        bool filled;
        int16_t type;
        Square from, to;
        std::set<std::string> expected;
    };
    using gemo::STITCH_HORZ, gemo::STITCH_VERT, gemo::STITCH_LONG, gemo::STITCH_TENT, gemo::STITCH_FKNOT;
    // A rectangle's outline gives each side's back stitches running in one direction around it;
    // for example the bottom side runs from right to left (3,4 to 2,4).
    const std::vector<Case> cases = {
        {"tents in every square of the outline, at the press zone", ShapeKind::Rectangle, false, STITCH_TENT, {2, 2},
         {4, 4},
         {"1@2,2/9", "1@3,2/9", "1@4,2/9", "1@2,3/9", "1@4,3/9", "1@2,4/9", "1@3,4/9", "1@4,4/9"}},
        {"knots along a line", ShapeKind::Line, false, STITCH_FKNOT, {2, 2}, {4, 2}, {"8@2,2/9", "8@3,2/9", "8@4,2/9"}},
        {"back stitches round a rectangle", ShapeKind::Rectangle, false, STITCH_VERT, {4, 4}, {2, 2},
         {"3:2,2-3,2", "3:3,2-4,2", "3:3,4-2,4", "3:4,4-3,4", "4:4,2-4,3", "4:4,3-4,4", "4:2,4-2,3", "4:2,3-2,2"}},
        {"a filled rectangle in back stitches is its outline", ShapeKind::Rectangle, true, STITCH_HORZ, {2, 2}, {3, 3},
         {"3:2,2-3,2", "3:3,3-2,3", "4:3,2-3,3", "4:2,3-2,2"}},
        {"a slanting line in back stitches: across, then down", ShapeKind::Line, false, STITCH_HORZ, {2, 2}, {4, 4},
         {"3:2,2-3,2", "4:3,2-3,3", "3:3,3-4,3", "4:4,3-4,4"}},
        {"a Gobelin line is one stitch", ShapeKind::Line, false, STITCH_LONG, {2, 3}, {9, 6}, {"5:2,3-9,6"}},
        {"a Gobelin rectangle outline: one stitch a side", ShapeKind::Rectangle, false, STITCH_LONG, {2, 2}, {6, 5},
         {"5:6,2-6,5", "5:6,5-2,5", "5:2,5-2,2", "5:2,2-6,2"}},
        {"a filled Gobelin rectangle: one stitch a row", ShapeKind::Rectangle, true, STITCH_LONG, {2, 2}, {6, 4},
         {"5:2,2-6,2", "5:2,3-6,3", "5:2,4-6,4"}},
        {"a filled Gobelin column", ShapeKind::Ellipse, true, STITCH_LONG, {3, 2}, {3, 7}, {"5:3,2-3,7"}},
        {"a Gobelin ellipse outline: straight sides through the ends of its rows", ShapeKind::Ellipse, false,
         STITCH_LONG, {1, 1}, {9, 7},
         {"5:7,1-9,3", "5:9,3-9,5", "5:9,5-7,7", "5:7,7-3,7", "5:3,7-1,5", "5:1,5-1,3", "5:1,3-3,1", "5:3,1-7,1"}},
        {"a custom stitch lays nothing", ShapeKind::Rectangle, true, gemo::STITCH_CUSTOM, {2, 2}, {4, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::string> got;
        // Zone 9 is passed for every case; it appears in the strings of the tent and knot cases,
        // where each stitch is placed at that zone.
        for (const ShapeStitch& s : gemo::shapeStitches(c.kind, c.filled, c.type, 9, c.from, c.to))
            EXPECT_TRUE(got.insert(text(s)).second) << "twice: " << text(s);
        // The sets are compared as a whole, so the order in which the stitches are laid does not
        // matter.
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
