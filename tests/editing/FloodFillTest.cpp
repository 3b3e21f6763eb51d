// The flood fill's area on small drawn designs (holes, diagonals of tent
// stitches, cut lines, the edges of the design, squares holding several
// stitches) and the stitches it lays there, cut lines included.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "editing/FloodFill.h"
#include "model/Pattern.h"

namespace {

using gemo::Square;

// A design drawn as rows of characters: '.' an empty square, a letter a French
// knot in the middle of the square in colour 1 ('a'), 2 ('b') and so on.
gemo::Pattern drawn(const std::vector<std::string>& rows) {
    gemo::Pattern p;
    p.Initialize(static_cast<int16_t>(rows.front().size()), static_cast<int16_t>(rows.size()), 7, 7);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] != '.')
                p.SetStitch(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1), 5, static_cast<int16_t>(x + 1),
                            static_cast<int16_t>(y + 1), 0, static_cast<uint8_t>(rows[y][x] - 'a' + 1),
                            gemo::STITCH_FKNOT);
    return p;
}

std::vector<std::string> areaPicture(const gemo::FillArea& area) {
    std::vector<std::string> rows;
    for (int16_t y = 1; y <= area.height(); ++y) {
        std::string row;
        for (int16_t x = 1; x <= area.width(); ++x) row += area.contains({x, y}) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(FloodFillTest, TheAreaIsTheConnectedSquaresOfTheClickedColour) {
    struct Cut {
        int16_t x1, y1, x2, y2;
    };
    struct Case {
        const char* name;
        std::vector<std::string> design;
        std::vector<Cut> cuts;
        Square click;
        bool stopAtCutLines;
        std::vector<std::string> expected;
        std::function<void(gemo::Pattern&)> more = nullptr;
    };
    const std::vector<std::string> ring = {"......", ".aaaa.", ".a..a.", ".aaaa.", "......"};
    const std::vector<Case> cases = {
        {"outside a ring: the hole stays", ring, {}, {1, 1}, true,
         {"######", "#....#", "#....#", "#....#", "######"}},
        {"inside the ring: only the hole", ring, {}, {3, 3}, true,
         {"......", "......", "..##..", "......", "......"}},
        {"on the ring: the ring", ring, {}, {2, 2}, true,
         {"......", ".####.", ".#..#.", ".####.", "......"}},
        {"another colour bounds it too", {"..b.", "..b.", "aab."}, {}, {1, 3}, true, {"....", "....", "##.."}},
        {"only left, right, up and down: a slanting gap does not join", {"a.a", ".a.", "a.a"}, {}, {2, 1}, true,
         {".#.", "...", "..."}},
        {"from the corner to the edges of the design", {"...", "...", "..."}, {}, {1, 1}, true,
         {"###", "###", "###"}},
        {"outside the design: nothing", {"..", ".."}, {}, {3, 1}, true, {"..", ".."}},
        {"a cut line across the middle stops it", {"....", "....", "....", "...."}, {{1, 3, 5, 3}}, {2, 1}, true,
         {"####", "####", "....", "...."}},
        {"unless it is not to stop at cut lines", {"....", "....", "....", "...."}, {{1, 3, 5, 3}}, {2, 1}, false,
         {"####", "####", "####", "####"}},
        {"a cut line with a gap lets it through", {"....", "....", "...."}, {{1, 2, 4, 2}}, {1, 1}, true,
         {"####", "####", "####"}},
        {"cut lines round a piece, drawn either way", {".....", ".....", ".....", "....."},
         {{2, 2, 4, 2}, {4, 4, 4, 2}, {4, 4, 2, 4}, {2, 2, 2, 4}}, {2, 2}, true,
         {".....", ".##..", ".##..", "....."}},
        {"a cut line on the design's border bounds nothing more", {"...", "..."}, {{1, 1, 4, 1}, {1, 1, 1, 3}},
         {1, 1}, true, {"###", "###"}},
        {"a diagonal of tent stitches parts the design", {".....", ".....", ".....", ".....", "....."}, {}, {5, 1},
         true, {"....#", "...##", "..###", ".####", "#####"},
         [](gemo::Pattern& p) {
             // Tents from (1, 4) up to (4, 1): each lies on the squares at its two ends.
             for (int16_t x = 2; x <= 4; ++x) p.SetStitchByType(gemo::STITCH_TENT, x, static_cast<int16_t>(6 - x), 1, 1);
         }},
        {"a Gobelin stitch colours every square it passes", {".....", ".....", "....."}, {}, {1, 1}, true,
         {"#####", ".....", "....."},
         [](gemo::Pattern& p) {
             int16_t sx = 1, sy = 2, ex = 5, ey = 2;
             p.SetLongStitch(sx, sy, ex, ey, 1);
         }},
        {"the stitch drawn last decides a square's colour", {"aaa", "...", "..."}, {}, {2, 1}, true,
         {".#.", ".#.", "..."},
         [](gemo::Pattern& p) {
             // A vertical back stitch in colour 2 over the knot of (2, 1) and down to (2, 2).
             p.SetStitch(2, 1, 16, 2, 2, 11, 2, gemo::STITCH_VERT);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gemo::Pattern p = drawn(c.design);
        for (const Cut& cut : c.cuts) p.logAutoOutlines(cut.x1, cut.y1, cut.x2, cut.y2);
        if (c.more) c.more(p);
        EXPECT_EQ(areaPicture(gemo::fillArea(p, c.click, c.stopAtCutLines)), c.expected);
    }
}

std::string text(const gemo::StitchRecord& r) {
    return std::to_string(r.StitchType) + ":" + std::to_string(r.StartX) + "," + std::to_string(r.StartY) + "-" +
           std::to_string(r.EndX) + "," + std::to_string(r.EndY) + ":c" + std::to_string(r.PalIndex);
}

// A 4 x 3 design with a cut line down from the top-left corner of (3, 1) to
// that of (3, 3): the area goes round its end along the bottom row.
TEST(FloodFillTest, StitchesKeepInsideTheAreaAndNeverCrossACutLine) {
    struct Case {
        const char* name;
        int16_t type;
        bool stopAtCutLines;
        std::set<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"knots in every square", gemo::STITCH_FKNOT, true,
         {"8:1,1-1,1:c3", "8:2,1-2,1:c3", "8:3,1-3,1:c3", "8:4,1-4,1:c3", "8:1,2-1,2:c3", "8:2,2-2,2:c3",
          "8:3,2-3,2:c3", "8:4,2-4,2:c3", "8:1,3-1,3:c3", "8:2,3-2,3:c3", "8:3,3-3,3:c3", "8:4,3-4,3:c3"}},
        {"horizontal back stitches, not across the cut", gemo::STITCH_HORZ, true,
         {"3:1,1-2,1:c3", "3:3,1-4,1:c3", "3:1,2-2,2:c3", "3:3,2-4,2:c3", "3:1,3-2,3:c3", "3:2,3-3,3:c3",
          "3:3,3-4,3:c3"}},
        {"all of them when cut lines do not stop it", gemo::STITCH_HORZ, false,
         {"3:1,1-2,1:c3", "3:2,1-3,1:c3", "3:3,1-4,1:c3", "3:1,2-2,2:c3", "3:2,2-3,2:c3", "3:3,2-4,2:c3",
          "3:1,3-2,3:c3", "3:2,3-3,3:c3", "3:3,3-4,3:c3"}},
        {"tent stitches: none over the crossing the cut runs through, one past its end", gemo::STITCH_TENT, true,
         {"1:1,2-2,1:c3", "1:3,2-4,1:c3", "1:1,3-2,2:c3", "1:2,3-3,2:c3", "1:3,3-4,2:c3"}},
        {"reverse tents likewise", gemo::STITCH_RTENT, true,
         {"2:1,1-2,2:c3", "2:3,1-4,2:c3", "2:1,2-2,3:c3", "2:2,2-3,3:c3", "2:3,2-4,3:c3"}},
        {"Gobelin rows parted by the cut", gemo::STITCH_LONG, true,
         {"3:1,1-2,1:c3", "3:3,1-4,1:c3", "3:1,2-2,2:c3", "3:3,2-4,2:c3", "5:1,3-4,3:c3"}},
        {"a custom stitch lays nothing", gemo::STITCH_CUSTOM, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gemo::Pattern p = drawn({"....", "....", "...."});
        p.logAutoOutlines(3, 1, 3, 3);
        std::set<std::string> got;
        for (const gemo::StitchRecord& r : gemo::fillStitches(gemo::fillArea(p, {1, 1}, c.stopAtCutLines), c.type, 3))
            got.insert(text(r));
        EXPECT_EQ(got, c.expected);
    }
}

// Filling a filled area again with another colour recolours exactly the
// stitches the first fill laid: no stitch more, none left over.
TEST(FloodFillTest, FillingAFilledAreaAgainRecoloursItsStitches) {
    for (int16_t type : {gemo::STITCH_TENT, gemo::STITCH_RTENT, gemo::STITCH_HORZ, gemo::STITCH_VERT,
                         gemo::STITCH_FKNOT, gemo::STITCH_LONG}) {
        SCOPED_TRACE("type " + std::to_string(type));
        gemo::Pattern p = drawn({"........", ".aaaaaa.", ".a....a.", ".a....a.", ".aaaaaa.", "........"});
        // A tent stitch lies on the squares at its ends: a corner square of
        // the hole stays empty, so the second fill starts in the middle.
        const int32_t first = gemo::FloodFill(p, {4, 4}, type, 2, true);
        EXPECT_GT(first, 0);
        const int32_t again = gemo::FloodFill(p, {4, 4}, type, 3, true);
        EXPECT_EQ(again, first);
        p.PurgeDeletedStitches();
        int colour2 = 0, colour3 = 0;
        for (const gemo::StitchRecord& r : p.stitches()) {
            colour2 += r.PalIndex == 2;
            colour3 += r.PalIndex == 3;
        }
        EXPECT_EQ(colour2, 0);
        EXPECT_EQ(colour3, first);
    }
}

TEST(FloodFillTest, TheColourOfASquare) {
    gemo::Pattern p = drawn({"a..", "...", "..."});
    p.SetStitchByType(gemo::STITCH_TENT, 3, 3, 4, 2);  // from (2, 3) up to (3, 2)
    EXPECT_EQ(gemo::squareColourAt(p, {1, 1}), 1);
    EXPECT_EQ(gemo::squareColourAt(p, {2, 3}), 2);
    EXPECT_EQ(gemo::squareColourAt(p, {3, 2}), 2);
    EXPECT_EQ(gemo::squareColourAt(p, {3, 3}), 255);  // the tent crosses its corner only
    EXPECT_EQ(gemo::squareColourAt(p, {0, 1}), 255);
    EXPECT_EQ(gemo::squareColours(p), (std::vector<uint8_t>{1, 255, 255, 255, 255, 2, 255, 2, 255}));
}

}  // namespace
