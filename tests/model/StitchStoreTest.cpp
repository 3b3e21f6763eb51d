// The stitch list: replacement, deletion, purging, the whole-design
// operations and the colour operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/Pattern.h"

using namespace gemo;

namespace {

// Defaults to 30 x 30. The last two Initialize arguments are the cloth counts, as the resize test
// reads back through GetPatternClothCountX.
Pattern design(int16_t w = 30, int16_t h = 30) {
    Pattern p;
    p.Initialize(w, h, 7, 7);
    return p;
}

// Deleted stitches stay in the list, flagged, until a purge. This counts only those still live.
int32_t liveCount(const Pattern& p) {
    int32_t n = 0;
    for (const StitchRecord& s : p.stitches()) n += s.IsDeleted == 0;
    return n;
}

// The list as a scan would see it: first live stitch with these squares.
int32_t scanFind(const Pattern& p, int16_t sx, int16_t sy, int16_t ex, int16_t ey) {
    // The reference for FindAStitchAt: a linear walk from slot 1 that returns the first live
    // stitch whose start and end match in the given order, or -1 when none does.
    for (int32_t i = 1; i <= p.StitchCount(); ++i) {
        const StitchRecord& s = p.stitch(i);
        if (s.IsDeleted == 0 && s.StartX == sx && s.StartY == sy && s.EndX == ex && s.EndY == ey) return i;
    }
    return -1;
}

}  // namespace

// Replacement goes by squares alone. A French knot stored on the crossing (5,5)-(6,6) flags the
// reverse tent in slot 1 as deleted and is appended in slot 2. The list keeps both records until
// the purge compacts it to one.
TEST(StitchStore, StoringOverTheSameSquaresReplacesWhateverTheKind) {
    Pattern p = design();
    p.SetStitchByType(STITCH_RTENT, 5, 5, 9, 1);       // (5,5)-(6,6)
    int32_t knot = p.SetStitchByType(STITCH_FKNOT, 5, 5, 9, 2);  // knot at the same crossing
    EXPECT_EQ(knot, 2);
    EXPECT_EQ(p.StitchCount(), 2);
    EXPECT_TRUE(p.IsStitchDeleted(1));
    EXPECT_FALSE(p.IsStitchDeleted(2));
    // The lookup skips the flagged slot 1 and returns the live knot.
    EXPECT_EQ(p.FindAStitchAt(5, 5, 6, 6), 2);
    p.PurgeDeletedStitches();
    EXPECT_EQ(p.StitchCount(), 1);
    EXPECT_EQ(p.LoadStitchStitchType(1), STITCH_FKNOT);
    EXPECT_FALSE(p.IsStitchDeleted(0));
    // Slots 0 and 99 lie outside the list of one and report not deleted rather than failing.
    EXPECT_FALSE(p.IsStitchDeleted(99));
}

// Thousands of random edits are made, and after each one FindAStitchAt must agree with a plain
// scan. Probed squares run from 0 to 13, one beyond each edge of the 12 x 12 design. The fixed
// seed 7 makes any failure repeat.
TEST(StitchStore, IndexAgreesWithAListScanUnderRandomEditing) {
    std::mt19937 rng(7);
    Pattern p = design(12, 12);
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int step = 0; step < 4000; ++step) {
        // Ops 0-4 place a clicked stitch and 5-6 a long stitch; 7-8 erase. Op 9 purges a quarter
        // of the time, resizes a quarter of the time and moves the rest.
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
            // New sizes of 9 to 14 both cut stitches off and open new room.
            p.Resize(static_cast<int16_t>(rnd(9, 14)), static_cast<int16_t>(rnd(9, 14)), 7, 7);
        } else {
            p.MoveArea(static_cast<int16_t>(rnd(-1, 1)), static_cast<int16_t>(rnd(-1, 1)));
        }
        for (int k = 0; k < 5; ++k) {
            auto a = static_cast<int16_t>(rnd(0, 13)), b = static_cast<int16_t>(rnd(0, 13));
            auto c = static_cast<int16_t>(rnd(0, 13)), d = static_cast<int16_t>(rnd(0, 13));
            // ASSERT stops at the first step whose edit broke the lookup.
            ASSERT_EQ(p.FindAStitchAt(a, b, c, d), scanFind(p, a, b, c, d));
        }
        for (int32_t i = 1; i <= p.StitchCount(); ++i) {
            const StitchRecord& s = p.stitch(i);
            if (s.IsDeleted == 0) {
                // Because a scan returns the first match, each live stitch being found at its own
                // slot also means no two live stitches share the same ends in the same order.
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
    // The purge keeps relative order: the stitches of colours 1 and 3 end up in slots 1 and 2.
    p.PurgeDeletedStitches();
    ASSERT_EQ(p.StitchCount(), 2);
    EXPECT_EQ(p.LoadStitchPaletteIndex(1), 1);
    EXPECT_EQ(p.LoadStitchPaletteIndex(2), 3);

    // A move flags every slot without counting deletions, so on a design with
    // no deletions the old records stay in the list, flagged.
    Pattern fresh = design();
    fresh.SetStitchByType(STITCH_TENT, 5, 5, 5, 1);
    // The tent from zone 5 at (5,5) spans (4,5)-(5,4). Moving it by (2,1) gives a new record
    // starting at (6,6), appended in slot 2.
    fresh.MoveArea(2, 1);
    EXPECT_EQ(fresh.StitchCount(), 2);
    EXPECT_TRUE(fresh.IsStitchDeleted(1));
    EXPECT_EQ(fresh.stitch(2).StartX, 6);
    EXPECT_EQ(fresh.stitch(2).StartY, 6);
}

// Each stitch with an end beyond the new 30 x 30 size goes. (29,10)-(30,10) and the knot on
// (30,30) sit on the edge and stay. The list comes back purged, two records rather than five, in
// their old order.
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

// Flag 2 centres both ways, 1 only across, 0 only down. The stitched columns 1-10 are 10 wide on
// 30, so the left edge becomes (30-10)/2+1 = 11. Rows 2-5 are 4 high on 20, so the top becomes
// (20-4)/2+1 = 9.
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
        // The rectangle stays 10 columns wide inclusive: centring shifts the stitches without
        // stretching them.
        EXPECT_EQ(r - l, 9);
    }
    Pattern empty = design(30, 20);
    int16_t l, t, r, b;
    empty.GetPatternRect(l, t, r, b);
    // With no stitches the rectangle comes back inverted, width and height then 0 and 0, so a
    // caller must check left <= right before using it.
    EXPECT_EQ((std::array<int16_t, 4>{l, t, r, b}), (std::array<int16_t, 4>{30, 20, 0, 0}));
}

// After StartRunOfStitches the run rectangle grows to cover each stored stitch. The tent from zone
// 5 at (8,8) spans (7,8)-(8,7) and the horizontal stitch spans (12,3)-(13,3), giving 7, 3, 13, 8.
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
    // The cut line (1,18)-(20,20) still widens the run after being undone. It adds one square on
    // each side, held within the 20 x 20 design, so the result is (1,17)-(20,20).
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
    // With outline 0, any square a stitch passes over counts. The vertical stitch covers column 2
    // only, rows 2-8. The slant (4,10)-(10,12) rises one row per three columns, so it covers
    // (7,11) but not (7,10). For the horizontal stitch (15,5)-(16,5), outline 3 matches (16,5) and
    // not (15,5), outline 4 matches (15,5), and 99 matches nothing.
    const Case cases[] = {
        {2, 5, 0, true},   {3, 5, 0, false},  {2, 9, 0, false}, {4, 10, 0, true},  {7, 11, 0, true},
        {7, 10, 0, false}, {10, 12, 0, true}, {15, 5, 0, true}, {15, 5, 3, false}, {16, 5, 3, true},
        {15, 5, 4, true},  {15, 5, 99, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(p.IsStitchAt(k.x, k.y, k.outline), k.covered) << k.x << "," << k.y << " type " << k.outline;
}

// Each call passes the last index found and gets the next Gobelin stitch with an end on the
// square, wrapping from the last back to the first. (1,1)-(5,5) counts through its end square, the
// knot is skipped, and a square with no such stitch gives 0.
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

// Removing colour 2 takes the palette from 20 entries to 19. Its stitch is flagged deleted, the
// colour 3 stitch is renumbered 2 and the colour 1 stitch keeps 1. Entry 2 is now the entry that
// was third.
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
    // Even with no stitches one entry survives, and it is the first.
    Pattern empty = design();
    empty.ClearUnusedPaletteColors();
    ASSERT_EQ(empty.Pal.GetEntriesCount(), 1);
    EXPECT_EQ(empty.Pal.GetFlossShortDesc(1), "Black");

    Pattern p = design();
    // The used colours 4 and 17 are packed into entries 1 and 2, and their stitches renumbered to
    // match.
    p.SetStitchByType(STITCH_FKNOT, 5, 5, 5, 4);
    p.SetStitchByType(STITCH_FKNOT, 6, 5, 5, 17);
    p.ClearUnusedPaletteColors();
    ASSERT_EQ(p.Pal.GetEntriesCount(), 2);
    EXPECT_EQ(p.Pal.GetFlossShortDesc(1), "Green");
    EXPECT_EQ(p.Pal.GetFlossShortDesc(2), "Walnut");
    EXPECT_EQ(p.LoadStitchPaletteIndex(1), 1);
    EXPECT_EQ(p.LoadStitchPaletteIndex(2), 2);
    EXPECT_EQ(p.GetPaletteStitchCount(2), 1);
    // Only two entries remain, so entry 3 reports no stitches.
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
    // Colour 25 lies past the palette's 20 entries, and FixStitches resets it to 1.
    p.FixStitches();
    EXPECT_EQ(p.LoadStitchPaletteIndex(3), 1);
    // MapPalette takes a table indexed by old colour. This one is the identity except that 3
    // becomes 7.
    std::vector<uint8_t> map(256);
    for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<uint8_t>(i);
    map[3] = 7;
    p.MapPalette(map);
    EXPECT_EQ(p.LoadStitchPaletteIndex(1), 7);
    // ChangeColor moves every colour 7 stitch to 9, and here that includes the stitch that was
    // colour 3 before the mapping.
    p.ChangeColor(7, 9);
    EXPECT_EQ(p.LoadStitchPaletteIndex(2), 9);
    // None of the colour operations deleted anything.
    EXPECT_EQ(liveCount(p), 3);
}

TEST(StitchStore, ErasingMarksTheDesignChanged) {
    Pattern p = design();
    p.SetStitchByType(STITCH_FKNOT, 5, 5, 5, 1);
    p.SetChanged(false);
    // An erase that finds nothing returns false and leaves the changed flag clear; only a real
    // deletion sets it.
    EXPECT_FALSE(p.DeleteStitch(6, 6, 5, STITCH_FKNOT));
    EXPECT_FALSE(p.IsChanged());
    EXPECT_TRUE(p.DeleteStitch(5, 5, 5, STITCH_FKNOT));
    EXPECT_TRUE(p.IsChanged());
}

namespace {

// Records what the pattern reports, in order.
struct ReportLog : StitchChangeRecorder {
    std::vector<std::pair<StitchRecord, int32_t>> reports;
    void RecordStitchChange(const StitchRecord& record, bool added, int32_t slot) override {
        StitchRecord r = record;
        // IsDeleted is reused to carry the added flag, 1 for added and 0 for removed, so two logs
        // compare with one vector ==.
        r.IsDeleted = added ? 1 : 0;
        reports.emplace_back(r, slot);
    }
};

// What a design holds as far as anyone can ask: the list, the stitch found on
// each stitch's squares and their reverse, the run rectangle and the bytes.
void expectSameDesign(const Pattern& a, const Pattern& b) {
    // The list is checked first with ASSERT, since the lookups below walk a's list and compare
    // slot for slot.
    ASSERT_EQ(a.stitches(), b.stitches());
    for (const StitchRecord& s : a.stitches()) {
        ASSERT_EQ(a.FindAStitchAt(s.StartX, s.StartY, s.EndX, s.EndY), b.FindAStitchAt(s.StartX, s.StartY, s.EndX, s.EndY));
        // The lookup is sensitive to end order, so the reversed ends must agree as well.
        ASSERT_EQ(a.FindAStitchAt(s.EndX, s.EndY, s.StartX, s.StartY), b.FindAStitchAt(s.EndX, s.EndY, s.StartX, s.StartY));
    }
    EXPECT_EQ(a.GetStitchRunRectLeft(), b.GetStitchRunRectLeft());
    EXPECT_EQ(a.GetStitchRunRectTop(), b.GetStitchRunRectTop());
    EXPECT_EQ(a.GetStitchRunRectRight(), b.GetStitchRunRectRight());
    EXPECT_EQ(a.GetStitchRunRectBottom(), b.GetStitchRunRectBottom());
    EXPECT_EQ(a.IsChanged(), b.IsChanged());
    EXPECT_TRUE(a.bytesAsSaved() == b.bytesAsSaved());
}

// Records on few squares, so many land on squares already taken (both ways
// round), with one-step Gobelin stitches and squares outside the design.
std::vector<StitchRecord> crowdedRecords(std::mt19937& rng, int n) {
    // Squares run from -1 to 8 on an 8 x 8 design, and each end differs from the start by at most
    // one per axis. That yields zero-length stitches, one-step stitches and ends outside the
    // design.
    auto any = [&](int lo, int hi) { return static_cast<int16_t>(std::uniform_int_distribution<int>(lo, hi)(rng)); };
    std::vector<StitchRecord> records;
    for (int i = 0; i < n; ++i) {
        StitchRecord r;
        r.StartX = any(-1, 8), r.StartY = any(-1, 8);
        r.EndX = static_cast<int16_t>(r.StartX + any(-1, 1)), r.EndY = static_cast<int16_t>(r.StartY + any(-1, 1));
        r.StartGP = any(0, 17), r.EndGP = any(0, 17);
        r.PalIndex = static_cast<uint8_t>(any(1, 9));
        const int16_t kinds[] = {STITCH_TENT, STITCH_RTENT, STITCH_HORZ, STITCH_VERT, STITCH_LONG, STITCH_FKNOT};
        r.StitchType = kinds[any(0, 5)];
        r.IsDeleted = any(-1, 0);  // ignored: every record is stored live
        records.push_back(r);
    }
    return records;
}

}  // namespace

// Storing a list at once (a turned block) is storing it stitch by stitch.
TEST(StitchStore, StoringAListAtOnceIsStoringItStitchByStitch) {
    // All four combinations draw from one generator, so each gets its own records.
    std::mt19937 rng(7);
    for (bool emptyFirst : {true, false}) {
        for (bool recorded : {false, true}) {
            SCOPED_TRACE(std::string(emptyFirst ? "empty design" : "design with stitches") +
                         (recorded ? ", recorded" : ""));
            const std::vector<StitchRecord> records = crowdedRecords(rng, 600);
            Pattern one = design(8, 8), all = design(8, 8);
            ReportLog oneLog, allLog;
            if (recorded) one.setRecorder(&oneLog), all.setRecorder(&allLog);
            if (!emptyFirst)
                for (Pattern* p : {&one, &all}) p->SetStitchByType(STITCH_TENT, 3, 3, 5, 1);
            // Flag and run are reset after the setup stitch, so only the effects of storing the
            // list are compared.
            for (Pattern* p : {&one, &all}) p->SetChanged(false), p->StartRunOfStitches();
            for (const StitchRecord& r : records)
                one.SetStitch(r.StartX, r.StartY, r.StartGP, r.EndX, r.EndY, r.EndGP, r.PalIndex, r.StitchType);
            all.storeStitches(records);
            expectSameDesign(one, all);
            EXPECT_EQ(oneLog.reports, allLog.reports);
            // Both go on alike: the index the list was given works as one built stitch by stitch.
            for (const StitchRecord& r : crowdedRecords(rng, 200)) {
                for (Pattern* p : {&one, &all}) {
                    // Colours 3, 6 and 9, about a third of the records, erase instead of store.
                    if (r.PalIndex % 3 == 0) p->DeleteStitch(r.StartX, r.StartY, r.StartGP, -1, r.EndX, r.EndY, r.EndGP);
                    else p->SetStitch(r.StartX, r.StartY, r.StartGP, r.EndX, r.EndY, r.EndGP, r.PalIndex, r.StitchType);
                }
            }
            // Both are purged and compared again, so compacting the list must also agree.
            one.PurgeDeletedStitches();
            all.PurgeDeletedStitches();
            expectSameDesign(one, all);
        }
    }
}

// Erasing a rectangle at once is erasing its stitches one by one, whether it
// holds every live stitch or some of them.
TEST(StitchStore, DeletingARectangleIsDeletingItsStitchesOneByOne) {
    struct Case {
        const char* name;
        int16_t left, top, right, bottom;
    };
    // A stitch counts as inside only when both ends lie within the inclusive bounds, as the
    // reference loop below tests.
    const Case cases[] = {
        {"every live stitch", -5, -5, 20, 20},
        {"the design's squares (some stitches reach outside)", 1, 1, 8, 8},
        {"a part", 2, 3, 6, 5},
        {"nothing", 30, 30, 40, 40},
    };
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern one = design(8, 8);
        for (const StitchRecord& r : crowdedRecords(rng, 300))
            one.SetStitch(r.StartX, r.StartY, r.StartGP, r.EndX, r.EndY, r.EndGP, r.PalIndex, r.StitchType);
        // Every fifth slot is flagged beforehand, so the range also holds deleted records that
        // must be neither deleted nor reported again.
        for (int32_t i = 1; i <= one.StitchCount(); i += 5)
            if (!one.IsStitchDeleted(i)) one.DeleteStitchByIndex(i);
        one.SetChanged(false);
        one.StartRunOfStitches();
        // The copy is made after setup so both start identical. Recorders are attached afterwards,
        // so the setup goes unlogged.
        Pattern all = one;
        ReportLog oneLog, allLog;
        one.setRecorder(&oneLog), all.setRecorder(&allLog);
        // The reference deletes in slot order, which fixes the order of reports that the bulk
        // delete must match.
        for (int32_t i = 1; i <= one.StitchCount(); ++i) {
            const StitchRecord& s = one.stitch(i);
            if (s.IsDeleted == 0 && c.left <= std::min(s.StartX, s.EndX) && std::max(s.StartX, s.EndX) <= c.right &&
                c.top <= std::min(s.StartY, s.EndY) && std::max(s.StartY, s.EndY) <= c.bottom)
                one.DeleteStitchByIndex(i);
        }
        all.DeleteStitchesWithin(c.left, c.top, c.right, c.bottom);
        expectSameDesign(one, all);
        EXPECT_EQ(oneLog.reports, allLog.reports);
        // What is drawn after it is found the same way.
        for (const StitchRecord& r : crowdedRecords(rng, 100))
            for (Pattern* p : {&one, &all})
                p->SetStitch(r.StartX, r.StartY, r.StartGP, r.EndX, r.EndY, r.EndGP, r.PalIndex, r.StitchType);
        expectSameDesign(one, all);
        // The logs are declared after the patterns and are destroyed first. Detaching leaves
        // neither pattern pointing at a dead log.
        one.setRecorder(nullptr), all.setRecorder(nullptr);
    }
}
