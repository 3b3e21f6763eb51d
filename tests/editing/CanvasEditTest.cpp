// The canvas grown and cut on each side (where stitches and cut lines go, what
// is lost and counted), cropping to the stitches, and replacing and swapping
// colours in the whole design or inside a rectangle.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "editing/CanvasEdit.h"
#include "model/Pattern.h"

using namespace gemo;

namespace {

// Live stitches in list order: removed records keep their slot with IsDeleted set, so they are
// left out here.
std::vector<StitchRecord> live(const Pattern& p) {
    std::vector<StitchRecord> out;
    for (const StitchRecord& s : p.stitches())
        if (s.IsDeleted == 0) out.push_back(s);
    return out;
}

// Cut lines are numbered from 1 up to GetAutoOutlineCount and collected in that order.
std::vector<CutLineRecord> cutLines(const Pattern& p) {
    std::vector<CutLineRecord> out;
    for (int32_t i = 1; i <= p.GetAutoOutlineCount(); ++i) out.push_back(p.cutLine(i));
    return out;
}

// A tent stitch stores its lower-left square first.
const StitchRecord kTent{2, 5, 12, 3, 4, 15, 1, 0, STITCH_TENT};
// A reverse tent across columns 8..9 and rows 2..3.
const StitchRecord kReverse{8, 2, 17, 9, 3, 10, 2, 0, STITCH_RTENT};
// A French knot in the corner square (1,1), with an end code of 0.
const StitchRecord kKnot{1, 1, 5, 1, 1, 0, 3, 0, STITCH_FKNOT};
// A horizontal back stitch on the bottom row, 8, reaching the last column, 10.
const StitchRecord kBack{9, 8, 14, 10, 8, 13, 1, 0, STITCH_HORZ};
// A long stitch down column 2, from row 2 to row 7.
const StitchRecord kGobelin{2, 2, 16, 2, 7, 11, 2, 0, STITCH_LONG};
// Cut lines run between square corners, which go from 1 to width + 1 and from 1 to height + 1.
// Corners 1..9 are therefore the full height of 8 rows.
const CutLineRecord kDown{4, 1, 4, 9};     // the whole left edge of column 4
const CutLineRecord kAcross{11, 3, 1, 3};  // merged lines are written from their far end
const CutLineRecord kShort{3, 2, 3, 3};

// A 10 x 8 design with the five stitches above, in this order, and three cut lines.
Pattern design() {
    Pattern p;
    p.Initialize(10, 8, 7, 7);
    for (const StitchRecord& s : {kTent, kReverse, kKnot, kBack, kGobelin})
        p.SetStitch(s.StartX, s.StartY, s.StartGP, s.EndX, s.EndY, s.EndGP, s.PalIndex, s.StitchType);
    for (const CutLineRecord& c : {kDown, kAcross, kShort}) p.logAutoOutlines(c.StartX, c.StartY, c.EndX, c.EndY);
    return p;
}

// Shifts both ends by the same amount; the corner codes, colour and type stay as they are.
StitchRecord moved(StitchRecord s, int dx, int dy) {
    s.StartX = static_cast<int16_t>(s.StartX + dx), s.EndX = static_cast<int16_t>(s.EndX + dx);
    s.StartY = static_cast<int16_t>(s.StartY + dy), s.EndY = static_cast<int16_t>(s.EndY + dy);
    return s;
}

// The margins are left, top, right and bottom, in squares: a positive margin grows that side and a
// negative one cuts it. Each expected loss is a stitch type, a palette entry and a count of
// stitches.
struct CanvasCase {
    const char* name;
    CanvasMargins margins;
    int width, height;
    std::vector<StitchRecord> stitches;  // in list order after the change
    std::vector<CutLineRecord> lines;
    std::vector<LostStitches> lost;
    int32_t linesRemoved, linesShortened;
};

class CanvasChangeTest : public ::testing::TestWithParam<CanvasCase> {};

TEST_P(CanvasChangeTest, StitchesAndCutLinesMoveWithTheirSquaresAndWhatFallsOffIsCountedThenGone) {
    const CanvasCase& c = GetParam();
    Pattern p = design();
    // The plan works out the new size, the losses and the cut-line changes before anything moves,
    // and ApplyCanvasChange carries it out.
    const CanvasPlan plan = PlanCanvasChange(p, c.margins);
    EXPECT_EQ(plan.width, c.width);
    EXPECT_EQ(plan.height, c.height);
    EXPECT_EQ(plan.lost, c.lost);
    int32_t total = 0;
    for (const LostStitches& l : c.lost) total += l.count;
    EXPECT_EQ(plan.lostTotal, total);
    EXPECT_EQ(plan.cutLinesRemoved, c.linesRemoved);
    EXPECT_EQ(plan.cutLinesShortened, c.linesShortened);
    // Planning changes nothing.
    EXPECT_EQ(live(p).size(), 5u);

    ApplyCanvasChange(p, plan);
    EXPECT_EQ(p.GetPatternWidth(), c.width);
    EXPECT_EQ(p.GetPatternHeight(), c.height);
    EXPECT_EQ(p.GetPatternClothCountX(), 7);
    EXPECT_EQ(live(p), c.stitches);
    EXPECT_EQ(cutLines(p), c.lines);
    EXPECT_TRUE(p.IsChanged());
    // The moved stitches are found where they now lie.
    for (const StitchRecord& s : c.stitches) EXPECT_GT(p.FindAStitchAt(s.StartX, s.StartY, s.EndX, s.EndY), 0);
    // What a save writes reads back as the same design.
    Pattern back;
    back.readFrom(p.bytesAsSaved());
    EXPECT_EQ(live(back), c.stitches);
    EXPECT_EQ(cutLines(back), c.lines);
}

// For example, cutting the first column shifts everything by -1. The knot in column 1 is lost,
// counted as one knot of colour 3. The cut line {11,3,1,3} would end at corner 0, is clipped to
// corner 1, and counts as shortened. A cut line that ends up wholly outside is counted as removed,
// as kShort at x = 3 is when three columns are cut.
INSTANTIATE_TEST_SUITE_P(
    Sides, CanvasChangeTest,
    ::testing::Values(
        CanvasCase{"GrowLeftAndTop", {2, 1, 0, 0}, 12, 9,
                   {moved(kTent, 2, 1), moved(kReverse, 2, 1), moved(kKnot, 2, 1), moved(kBack, 2, 1),
                    moved(kGobelin, 2, 1)},
                   {{6, 2, 6, 10}, {13, 4, 3, 4}, {5, 3, 5, 4}}, {}, 0, 0},
        CanvasCase{"GrowRightAndBottomMovesNothing", {0, 0, 3, 2}, 13, 10,
                   {kTent, kReverse, kKnot, kBack, kGobelin}, {kDown, kAcross, kShort}, {}, 0, 0},
        CanvasCase{"CutFirstColumn", {-1, 0, 0, 0}, 9, 8,
                   {moved(kTent, -1, 0), moved(kReverse, -1, 0), moved(kBack, -1, 0), moved(kGobelin, -1, 0)},
                   {{3, 1, 3, 9}, {10, 3, 1, 3}, {2, 2, 2, 3}}, {{STITCH_FKNOT, 3, 1}}, 0, 1},
        CanvasCase{"CutLastColumnAndRow", {0, 0, -1, -1}, 9, 7, {kTent, kReverse, kKnot, kGobelin},
                   {{4, 1, 4, 8}, {10, 3, 1, 3}, kShort}, {{STITCH_HORZ, 1, 1}}, 0, 2},
        CanvasCase{"CutThreeColumnsOnTheLeft", {-3, 0, 0, 0}, 7, 8, {moved(kReverse, -3, 0), moved(kBack, -3, 0)},
                   {{1, 1, 1, 9}, {8, 3, 1, 3}},
                   {{STITCH_TENT, 1, 1}, {STITCH_FKNOT, 3, 1}, {STITCH_LONG, 2, 1}}, 1, 1},
        CanvasCase{"GrowOneSideCutTheOther", {2, -2, -2, 0}, 10, 6,
                   {moved(kTent, 2, -2)}, {{6, 1, 6, 7}, {11, 1, 3, 1}},
                   {{STITCH_RTENT, 2, 1}, {STITCH_FKNOT, 3, 1}, {STITCH_HORZ, 1, 1}, {STITCH_LONG, 2, 1}}, 1, 2}),
    [](const ::testing::TestParamInfo<CanvasCase>& info) { return std::string(info.param.name); });

// Width is 10 plus the left and right margins. Cutting 5 and 5 leaves 0 and is refused, while 4
// and 5 leaves 1 and is allowed. A height of 0 is refused too. A width of exactly kMaxCanvasSide
// is allowed and one more is not. Only the refused plans are applied, to check that applying them
// leaves the size and all five stitches as they were.
TEST(CanvasChangeTest, SizesBeyondWhatADesignHoldsAreRefusedAndChangeNothing) {
    struct Case {
        CanvasMargins margins;
        bool refused;
    };
    for (const Case& c : {Case{{-5, 0, -5, 0}, true}, Case{{-4, 0, -5, 0}, false}, Case{{0, -8, 0, 0}, true},
                          Case{{0, 0, kMaxCanvasSide - 10, 0}, false}, Case{{1, 0, kMaxCanvasSide - 10, 0}, true},
                          Case{{0, 40000, 0, 0}, true}}) {
        Pattern p = design();
        const CanvasPlan plan = PlanCanvasChange(p, c.margins);
        EXPECT_EQ(plan.sizeRefused(), c.refused) << plan.width << " x " << plan.height;
        if (!c.refused) continue;
        ApplyCanvasChange(p, plan);
        EXPECT_EQ(p.GetPatternWidth(), 10);
        EXPECT_EQ(p.GetPatternHeight(), 8);
        EXPECT_EQ(live(p).size(), 5u);
    }
}

// Once the corner knot is gone, the extent covers every square any stitch touches, both ends of
// each included. The crop margins cut the empty first column and first row, so nothing is lost and
// every stitch moves by (-1, -1).
TEST(CanvasChangeTest, CroppingToTheStitchesKeepsEverySquareAStitchTakes) {
    Pattern p = design();
    p.DeleteStitch(1, 1, 5, -1, 1, 1, 0);  // the knot in the corner
    const std::optional<BoxRect> extent = StitchExtent(p);
    ASSERT_TRUE(extent);
    // Columns 2..10 (the back stitch ends on 10), rows 2..8 (the tent stitch's rows 4-5, the back stitch on 8).
    EXPECT_EQ(*extent, (BoxRect{2, 2, 10, 8}));
    const CanvasPlan plan = PlanCanvasChange(p, CropMargins(p, *extent));
    EXPECT_EQ(plan.lostTotal, 0);
    ApplyCanvasChange(p, plan);
    EXPECT_EQ(p.GetPatternWidth(), 9);
    EXPECT_EQ(p.GetPatternHeight(), 7);
    EXPECT_EQ(live(p), (std::vector<StitchRecord>{moved(kTent, -1, -1), moved(kReverse, -1, -1), moved(kBack, -1, -1),
                                                  moved(kGobelin, -1, -1)}));
    EXPECT_EQ(StitchExtent(p), (BoxRect{1, 1, 9, 7}));

    Pattern empty;
    empty.Initialize(5, 5, 7, 7);
    // A design with no live stitch has no extent.
    EXPECT_FALSE(StitchExtent(empty));
}

// A moved cut line is shifted and then tested against corners 1..w+1 and 1..h+1. A horizontal or
// vertical line is clipped to them and keeps the order of its ends. It is dropped when it lies
// wholly outside or clips to a single point. A slanted line is kept only if both of its ends fall
// inside.
TEST(CanvasChangeTest, CutLinesAlongGridLinesAreCutAtTheEdgeOthersStayWholeOrGo) {
    struct Case {
        CutLineRecord line;
        int dx, dy;
        std::optional<CutLineRecord> result;
    };
    // A canvas of 6 x 4 squares: corners 1..7 across, 1..5 down.
    for (const Case& c : {
             Case{{2, 2, 5, 2}, 0, 0, CutLineRecord{2, 2, 5, 2}},
             Case{{7, 1, 7, 5}, 0, 0, CutLineRecord{7, 1, 7, 5}},        // on the right edge
             Case{{8, 1, 8, 5}, 0, 0, std::nullopt},                      // beyond it
             Case{{5, 3, 10, 3}, 0, 0, CutLineRecord{5, 3, 7, 3}},
             Case{{10, 3, 5, 3}, 0, 0, CutLineRecord{7, 3, 5, 3}},       // the ends keep their order
             Case{{3, 0, 3, 9}, 0, 0, CutLineRecord{3, 1, 3, 5}},
             Case{{2, 2, 2, 6}, -1, -1, CutLineRecord{1, 1, 1, 5}},
             Case{{2, 2, 2, 6}, -2, 0, std::nullopt},
             Case{{8, 3, 12, 3}, 0, 0, std::nullopt},                     // cut to a point
             Case{{1, 1, 3, 3}, 1, 1, CutLineRecord{2, 2, 4, 4}},         // slanted and inside
             Case{{1, 1, 3, 3}, -1, 0, std::nullopt},                     // slanted and partly off
         }) {
        const std::optional<CutLineRecord> got = MovedCutLine(c.line, c.dx, c.dy, 6, 4);
        EXPECT_EQ(got.has_value(), c.result.has_value())
            << c.line.StartX << "," << c.line.StartY << "-" << c.line.EndX << "," << c.line.EndY;
        if (got && c.result) {
            EXPECT_EQ(*got, *c.result) << got->StartX << "," << got->StartY << "-" << got->EndX << "," << got->EndY;
        }
    }
}

// Both the count and the change must agree with the number of stitches whose entry actually
// differs afterwards, and the design is marked changed only when that number is above zero. With a
// box, a stitch counts as inside only when both of its squares are in it. The tent reaches row 5,
// outside rows 1..4, so the swap leaves it at 1. Swapping an entry with itself changes nothing.
TEST(ReplaceColourTest, StitchesOfOneEntryTakeAnotherEverywhereOrInsideTheBoxAndSwapExchangesThem) {
    struct Case {
        const char* name;
        uint8_t from, to;
        bool swap;
        std::optional<BoxRect> within;
        std::vector<uint8_t> colours;  // of the five stitches after
    };
    // Before: tent 1, reverse tent 2, knot 3, back stitch 1, Gobelin 2.
    for (const Case& c : {
             Case{"replace everywhere", 1, 3, false, std::nullopt, {3, 2, 3, 3, 2}},
             Case{"swap everywhere", 1, 2, true, std::nullopt, {2, 1, 3, 2, 1}},
             Case{"replace inside", 1, 4, false, BoxRect{1, 1, 5, 8}, {4, 2, 3, 1, 2}},
             Case{"swap inside", 2, 1, true, BoxRect{1, 1, 9, 4}, {1, 1, 3, 1, 2}},  // the Gobelin stitch reaches row 7
             Case{"an entry no stitch has", 5, 1, false, std::nullopt, {1, 2, 3, 1, 2}},
             Case{"the same entry", 2, 2, true, std::nullopt, {1, 2, 3, 1, 2}},
         }) {
        Pattern p = design();
        p.SetChanged(false);
        const int32_t expected = CountColourReplacements(p, c.from, c.to, c.swap, c.within);
        const int32_t changed = ReplaceColour(p, c.from, c.to, c.swap, c.within);
        EXPECT_EQ(changed, expected) << c.name;
        std::vector<uint8_t> colours;
        for (const StitchRecord& s : live(p)) colours.push_back(s.PalIndex);
        EXPECT_EQ(colours, c.colours) << c.name;
        int32_t differing = 0;
        const uint8_t before[] = {1, 2, 3, 1, 2};
        for (size_t i = 0; i < colours.size(); ++i) differing += colours[i] != before[i];
        EXPECT_EQ(changed, differing) << c.name;
        EXPECT_EQ(p.IsChanged(), changed > 0) << c.name;
    }
}

// The removed tent keeps entry 1, and the return value counts only the back stitch, which is live.
TEST(ReplaceColourTest, DeletedStitchesKeepTheirEntry) {
    Pattern p = design();
    ASSERT_TRUE(p.DeleteStitchByIndex(1));  // the tent stitch, colour 1
    EXPECT_EQ(ReplaceColour(p, 1, 2, false), 1);
    EXPECT_EQ(p.stitch(1).PalIndex, 1);
    EXPECT_EQ(p.stitch(4).PalIndex, 2);
}

}  // namespace
