// The stitch list: replacement, deletion, purging, the whole-design
// operations and the colour operations.
#include <gtest/gtest.h>

#include <random>

#include "model/Pattern.h"

using namespace gemo;

namespace {

Pattern design(int16_t w = 30, int16_t h = 30) {
    Pattern p;
    p.Initialize(w, h, 7, 7);
    return p;
}

int32_t liveCount(const Pattern& p) {
    int32_t n = 0;
    for (const StitchRecord& s : p.stitches()) n += s.IsDeleted == 0;
    return n;
}

// The list as a scan would see it: first live stitch with these squares.
int32_t scanFind(const Pattern& p, int16_t sx, int16_t sy, int16_t ex, int16_t ey) {
    for (int32_t i = 1; i <= p.StitchCount(); ++i) {
        const StitchRecord& s = p.stitch(i);
        if (s.IsDeleted == 0 && s.StartX == sx && s.StartY == sy && s.EndX == ex && s.EndY == ey) return i;
    }
    return -1;
}

}  // namespace

TEST(StitchStore, StoringOverTheSameSquaresReplacesWhateverTheKind) {
    Pattern p = design();
    p.SetStitchByType(STITCH_RTENT, 5, 5, 9, 1);       // (5,5)-(6,6)
    int32_t knot = p.SetStitchByType(STITCH_FKNOT, 5, 5, 9, 2);  // knot at the same crossing
    EXPECT_EQ(knot, 2);
    EXPECT_EQ(p.StitchCount(), 2);
    EXPECT_TRUE(p.IsStitchDeleted(1));
    EXPECT_FALSE(p.IsStitchDeleted(2));
    EXPECT_EQ(p.FindAStitchAt(5, 5, 6, 6), 2);
    p.PurgeDeletedStitches();
    EXPECT_EQ(p.StitchCount(), 1);
    EXPECT_EQ(p.LoadStitchStitchType(1), STITCH_FKNOT);
    EXPECT_FALSE(p.IsStitchDeleted(0));
    EXPECT_FALSE(p.IsStitchDeleted(99));
}

TEST(StitchStore, IndexAgreesWithAListScanUnderRandomEditing) {
    std::mt19937 rng(7);
    Pattern p = design(12, 12);
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int step = 0; step < 4000; ++step) {
        const int op = rnd(0, 9);
        const auto x = static_cast<int16_t>(rnd(1, 12)), y = static_cast<int16_t>(rnd(1, 12));
        if (op < 5) {
            const int16_t kinds[] = {1, 2, 3, 4, 8};
            p.SetStitchByType(kinds[rnd(0, 4)], x, y, static_cast<int16_t>(rnd(1, 9)), static_cast<uint8_t>(rnd(1, 20)));
        } else if (op < 7) {
            int16_t ex = static_cast<int16_t>(rnd(1, 12)), ey = static_cast<int16_t>(rnd(1, 12));
            int16_t sx = x, sy = y;
            p.SetLongStitch(sx, sy, ex, ey, 1);
        } else if (op < 9) {
            const int16_t kinds[] = {1, 2, 3, 4, 8};
            p.DeleteStitch(x, y, static_cast<int16_t>(rnd(1, 9)), kinds[rnd(0, 4)]);
        } else if (rnd(0, 3) == 0) {
            p.PurgeDeletedStitches();
        } else if (rnd(0, 2) == 0) {
            p.Resize(static_cast<int16_t>(rnd(9, 14)), static_cast<int16_t>(rnd(9, 14)), 7, 7);
        } else {
            p.MoveArea(static_cast<int16_t>(rnd(-1, 1)), static_cast<int16_t>(rnd(-1, 1)));
        }
        for (int k = 0; k < 5; ++k) {
            auto a = static_cast<int16_t>(rnd(0, 13)), b = static_cast<int16_t>(rnd(0, 13));
            auto c = static_cast<int16_t>(rnd(0, 13)), d = static_cast<int16_t>(rnd(0, 13));
            ASSERT_EQ(p.FindAStitchAt(a, b, c, d), scanFind(p, a, b, c, d));
        }
        for (int32_t i = 1; i <= p.StitchCount(); ++i) {
            const StitchRecord& s = p.stitch(i);
            if (s.IsDeleted == 0) {
                ASSERT_EQ(p.FindAStitchAt(s.StartX, s.StartY, s.EndX, s.EndY), i);
            }
        }
    }
}

TEST(StitchStore, PurgeKeepsOrderAndDoesNothingBeforeAnyDeletion) {
    Pattern p = design();
    p.SetStitchByType(STITCH_TENT, 5, 5, 5, 1);
    p.SetStitchByType(STITCH_TENT, 7, 5, 5, 2);
    p.SetStitchByType(STITCH_TENT, 9, 5, 5, 3);
    p.DeleteStitchByIndex(2);
    p.PurgeDeletedStitches();
    ASSERT_EQ(p.StitchCount(), 2);
    EXPECT_EQ(p.LoadStitchPaletteIndex(1), 1);
    EXPECT_EQ(p.LoadStitchPaletteIndex(2), 3);

    // A move flags every slot without counting deletions, so on a design with
    // no deletions the old records stay in the list, flagged.
    Pattern fresh = design();
    fresh.SetStitchByType(STITCH_TENT, 5, 5, 5, 1);
    fresh.MoveArea(2, 1);
    EXPECT_EQ(fresh.StitchCount(), 2);
    EXPECT_TRUE(fresh.IsStitchDeleted(1));
    EXPECT_EQ(fresh.stitch(2).StartX, 6);
    EXPECT_EQ(fresh.stitch(2).StartY, 6);
}

TEST(StitchStore, ResizeDropsExactlyTheStitchesBeyondTheNewSize) {
    Pattern p = design(50, 50);
    p.SetStitchByType(STITCH_HORZ, 30, 10, 3, 1);   // (30,10)-(31,10): goes
    p.SetStitchByType(STITCH_HORZ, 29, 10, 3, 1);   // (29,10)-(30,10): stays
    p.SetStitchByType(STITCH_VERT, 10, 30, 8, 1);   // (10,30)-(10,31): goes
    p.SetStitchByType(STITCH_FKNOT, 30, 30, 5, 1);  // (30,30): stays
    p.SetStitchByType(STITCH_FKNOT, 45, 2, 5, 1);   // goes
    p.Resize(30, 30, 10, 10);
    ASSERT_EQ(p.StitchCount(), 2);
    EXPECT_EQ(p.stitch(1).StartX, 29);
    EXPECT_EQ(p.stitch(2).StartX, 30);
    EXPECT_EQ(p.GetPatternWidth(), 30);
    EXPECT_EQ(p.GetPatternClothCountX(), 10);
}

TEST(StitchStore, CenterMovesTheStitchedAreaToTheMiddle) {
    struct Case {
        int16_t flag;
        int16_t left, top;
    };
    // Stitches span columns 1-10 and rows 2-5 of a 30 x 20 design.
    for (const Case& c : {Case{2, 11, 9}, Case{1, 11, 2}, Case{0, 1, 9}}) {
        Pattern p = design(30, 20);
        int16_t sx = 1, sy = 2, ex = 10, ey = 2;
        p.SetLongStitch(sx, sy, ex, ey, 1);
        p.SetStitchByType(STITCH_FKNOT, 4, 5, 5, 1);
        p.Center(c.flag);
        int16_t l, t, r, b;
        p.GetPatternRect(l, t, r, b);
        EXPECT_EQ(l, c.left) << c.flag;
        EXPECT_EQ(t, c.top) << c.flag;
        EXPECT_EQ(r - l, 9);
    }
    Pattern empty = design(30, 20);
    int16_t l, t, r, b;
    empty.GetPatternRect(l, t, r, b);
    EXPECT_EQ((std::array<int16_t, 4>{l, t, r, b}), (std::array<int16_t, 4>{30, 20, 0, 0}));
}

TEST(StitchStore, RunRectangleWidensByStitchesAndByCutLinesWithAMargin) {
    Pattern p = design(20, 20);
    p.StartRunOfStitches();
    p.SetStitchByType(STITCH_TENT, 8, 8, 5, 1);   // (7,8)-(8,7)
    p.SetStitchByType(STITCH_HORZ, 12, 3, 9, 1);  // (12,3)-(13,3)
    EXPECT_EQ((std::array<int, 4>{p.GetStitchRunRectLeft(), p.GetStitchRunRectTop(), p.GetStitchRunRectRight(),
                                  p.GetStitchRunRectBottom()}),
              (std::array<int, 4>{7, 3, 13, 8}));
    p.StartRunOfStitches();
    p.logAutoOutlines(1, 18, 20, 20);
    p.UndoCutLine();
    EXPECT_EQ(p.GetAutoOutlineCount(), 0);
    EXPECT_EQ((std::array<int, 4>{p.GetStitchRunRectLeft(), p.GetStitchRunRectTop(), p.GetStitchRunRectRight(),
                                  p.GetStitchRunRectBottom()}),
              (std::array<int, 4>{1, 17, 20, 20}));
}

TEST(StitchStore, IsStitchAtFollowsStitchKindsAndOutlineTypes) {
    Pattern p = design(20, 20);
    int16_t a = 2, b = 2, c = 2, d = 8;
    p.SetLongStitch(a, b, c, d, 1);  // vertical Gobelin column 2, rows 2-8
    a = 4, b = 10, c = 10, d = 12;
    p.SetLongStitch(a, b, c, d, 1);  // slanted, slope -1/3
    p.SetStitchByType(STITCH_HORZ, 15, 5, 9, 1);  // (15,5)-(16,5)
    struct Case {
        int16_t x, y, outline;
        bool covered;
    };
    const Case cases[] = {
        {2, 5, 0, true},   {3, 5, 0, false},  {2, 9, 0, false}, {4, 10, 0, true},  {7, 11, 0, true},
        {7, 10, 0, false}, {10, 12, 0, true}, {15, 5, 0, true}, {15, 5, 3, false}, {16, 5, 3, true},
        {15, 5, 4, true},  {15, 5, 99, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(p.IsStitchAt(k.x, k.y, k.outline), k.covered) << k.x << "," << k.y << " type " << k.outline;
}

TEST(StitchStore, FindALongStitchCyclesThroughTheGobelinStitchesAtASquare) {
    Pattern p = design(20, 20);
    auto longStitch = [&](int16_t sx, int16_t sy, int16_t ex, int16_t ey) { return p.SetLongStitch(sx, sy, ex, ey, 1); };
    int32_t first = longStitch(5, 5, 9, 5);
    p.SetStitchByType(STITCH_FKNOT, 5, 5, 5, 1);  // not a Gobelin stitch
    int32_t second = longStitch(1, 1, 5, 5);
    int32_t third = longStitch(5, 5, 5, 12);
    EXPECT_EQ(p.FindALongStitch(5, 5, 0, 0), first);
    EXPECT_EQ(p.FindALongStitch(5, 5, 0, first), second);
    EXPECT_EQ(p.FindALongStitch(5, 5, 0, second), third);
    EXPECT_EQ(p.FindALongStitch(5, 5, 0, third), first);
    EXPECT_EQ(p.FindALongStitch(6, 6, 0, 0), 0);
}

TEST(StitchColours, RemoveColorDeletesItsStitchesAndRenumbersLaterOnes) {
    Pattern p = design();
    p.SetStitchByType(STITCH_FKNOT, 5, 5, 5, 2);
    p.SetStitchByType(STITCH_FKNOT, 6, 5, 5, 3);
    p.SetStitchByType(STITCH_FKNOT, 7, 5, 5, 1);
    p.RemoveColor(2);
    EXPECT_EQ(p.Pal.GetEntriesCount(), 19);
    EXPECT_TRUE(p.IsStitchDeleted(1));
    EXPECT_EQ(p.LoadStitchPaletteIndex(2), 2);
    EXPECT_EQ(p.LoadStitchPaletteIndex(3), 1);
    EXPECT_EQ(p.Pal.GetFlossShortDesc(2), "Red");
}

TEST(StitchColours, ClearUnusedKeepsUsedColoursAndAtLeastOne) {
    Pattern empty = design();
    empty.ClearUnusedPaletteColors();
    ASSERT_EQ(empty.Pal.GetEntriesCount(), 1);
    EXPECT_EQ(empty.Pal.GetFlossShortDesc(1), "Black");

    Pattern p = design();
    p.SetStitchByType(STITCH_FKNOT, 5, 5, 5, 4);
    p.SetStitchByType(STITCH_FKNOT, 6, 5, 5, 17);
    p.ClearUnusedPaletteColors();
    ASSERT_EQ(p.Pal.GetEntriesCount(), 2);
    EXPECT_EQ(p.Pal.GetFlossShortDesc(1), "Green");
    EXPECT_EQ(p.Pal.GetFlossShortDesc(2), "Walnut");
    EXPECT_EQ(p.LoadStitchPaletteIndex(1), 1);
    EXPECT_EQ(p.LoadStitchPaletteIndex(2), 2);
    EXPECT_EQ(p.GetPaletteStitchCount(2), 1);
    EXPECT_EQ(p.GetPaletteStitchCount(3), 0);
}

TEST(StitchColours, CountsMapsAndFixes) {
    Pattern p = design();
    p.SetStitchByType(STITCH_FKNOT, 5, 5, 5, 3);
    p.SetStitchByType(STITCH_FKNOT, 6, 5, 5, 3);
    p.SetStitchByType(STITCH_FKNOT, 7, 5, 5, 25);
    p.CountStitches();
    EXPECT_EQ(p.GetColorCount(0, 3), 2);
    EXPECT_EQ(p.GetColorCount(2, 3), 2);
    EXPECT_EQ(p.GetColorCount(1, 3), 0);
    p.FixStitches();
    EXPECT_EQ(p.LoadStitchPaletteIndex(3), 1);
    std::vector<uint8_t> map(256);
    for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<uint8_t>(i);
    map[3] = 7;
    p.MapPalette(map);
    EXPECT_EQ(p.LoadStitchPaletteIndex(1), 7);
    p.ChangeColor(7, 9);
    EXPECT_EQ(p.LoadStitchPaletteIndex(2), 9);
    EXPECT_EQ(liveCount(p), 3);
}

TEST(StitchStore, ErasingMarksTheDesignChanged) {
    Pattern p = design();
    p.SetStitchByType(STITCH_FKNOT, 5, 5, 5, 1);
    p.SetChanged(false);
    EXPECT_FALSE(p.DeleteStitch(6, 6, 5, STITCH_FKNOT));
    EXPECT_FALSE(p.IsChanged());
    EXPECT_TRUE(p.DeleteStitch(5, 5, 5, STITCH_FKNOT));
    EXPECT_TRUE(p.IsChanged());
}
