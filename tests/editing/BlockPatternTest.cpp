// Block patterns: lifting a rectangle, dropping it (nothing outside the
// design), erasing an area, merging the block's palette, and flip and
// rotate with the worked examples and French knots through every transform.
#include <gtest/gtest.h>

#include <vector>

#include "editing/BlockPattern.h"
#include "editing/BlockTransform.h"
#include "model/Pattern.h"

using namespace gemo;

namespace {

// A blank design of w × h squares with cloth counts of 7 on both axes.
Pattern blank(int16_t w, int16_t h) {
    Pattern p;
    p.Initialize(w, h, 7, 7);
    return p;
}

// Removed stitches keep their slot in the list with IsDeleted set until it is purged. Comparing
// the raw list would see them, so this keeps only live records, in list order.
std::vector<StitchRecord> live(const Pattern& p) {
    std::vector<StitchRecord> out;
    for (const StitchRecord& s : p.stitches())
        if (s.IsDeleted == 0) out.push_back(s);
    return out;
}

// The box {5, 5, 8, 8} has inclusive corners, so the block is 4 × 4. Lifting moves every stitch by
// one less than the box's left and top: the tent at (5,6)-(6,5) becomes (1,2)-(2,1). A stitch is
// taken only if both of its squares lie in the box. The long stitch ending at (14,9) and the knot
// at column 4 stay behind. Lifting copies and does not remove, so the source count is unchanged.
TEST(BlockPatternTest, LiftTakesOnlyStitchesWithBothSquaresInsideAndLeavesTheSource) {
    Pattern p = blank(20, 20);
    p.SetStitch(5, 6, 12, 6, 5, 15, 3, STITCH_TENT);     // inside
    p.SetStitch(7, 7, 14, 9, 7, 13, 2, STITCH_LONG);     // one end outside
    p.SetStitch(4, 4, 5, 4, 4, 0, 4, STITCH_FKNOT);      // left of the box
    const int32_t before = p.StitchCount();
    const auto block = LiftBlock(p, {5, 5, 8, 8}, p);
    EXPECT_EQ(block->GetPatternWidth(), 4);
    EXPECT_EQ(block->GetPatternHeight(), 4);
    EXPECT_EQ(block->Pal.GetEntriesCount(), p.Pal.GetEntriesCount());
    EXPECT_EQ(live(*block), (std::vector<StitchRecord>{{1, 2, 12, 2, 1, 15, 3, 0, STITCH_TENT}}));
    EXPECT_EQ(p.StitchCount(), before);
    // The optional last argument gives every lifted stitch that palette entry instead of its own.
    const auto recoloured = LiftBlock(p, {5, 5, 8, 8}, p, uint8_t{9});
    EXPECT_EQ(live(*recoloured)[0].PalIndex, 9);
}

// Dropping at (5,5) puts block square (1,1) on design square (5,5). The back stitch lands on the
// design's back stitch at (5,5)-(6,5) and replaces it, taking colour 2 instead of 7. The knot
// moves from (3,3) to (7,7). The return value counts only the stitches that were placed.
TEST(BlockPatternTest, DropReplacesStitchesAndStoresNothingOutsideTheDesign) {
    Pattern block = blank(3, 3);
    block.SetStitch(1, 1, 14, 2, 1, 13, 2, STITCH_HORZ);
    block.SetStitch(3, 3, 5, 3, 3, 0, 3, STITCH_FKNOT);
    Pattern p = blank(10, 10);
    p.SetStitch(5, 5, 14, 6, 5, 13, 7, STITCH_HORZ);
    EXPECT_EQ(DropBlock(block, p, 5, 5), 2);
    EXPECT_EQ(live(p), (std::vector<StitchRecord>{{5, 5, 14, 6, 5, 13, 2, 0, STITCH_HORZ},
                                                  {7, 7, 5, 7, 7, 0, 3, 0, STITCH_FKNOT}}));
    // Reaching past the right and bottom edges: the knot at (11, 11) stays out.
    EXPECT_EQ(DropBlock(block, p, 9, 9), 1);
    for (const StitchRecord& s : live(p)) {
        EXPECT_LE(s.EndX, 10);
        EXPECT_LE(s.EndY, 10);
    }
    // And past the left and top edges.
    EXPECT_EQ(DropBlock(block, p, -1, -1), 1);
    for (const StitchRecord& s : live(p)) {
        EXPECT_GE(s.StartX, 1);
        EXPECT_GE(s.StartY, 1);
    }
}

// EraseArea removes only the stitches with both squares inside the box, and returns the area to
// repaint. That area is the box grown by one square on every side and clamped to the design's
// 1..10. So {1,1,3,3} gives {1,1,4,4}, and {5,5,10,10} gives {4,4,10,10}.
TEST(BlockPatternTest, EraseAreaKeepsStitchesWithAnEndOutsideAndGrowsTheRepaintInsideTheDesign) {
    Pattern p = blank(10, 10);
    p.SetStitch(2, 2, 14, 3, 2, 13, 1, STITCH_HORZ);  // inside
    p.SetStitch(3, 3, 14, 4, 3, 13, 1, STITCH_HORZ);  // one end outside
    EXPECT_EQ(EraseArea(p, {1, 1, 3, 3}), (BoxRect{1, 1, 4, 4}));
    EXPECT_EQ(live(p), (std::vector<StitchRecord>{{3, 3, 14, 4, 3, 13, 1, 0, STITCH_HORZ}}));
    EXPECT_EQ(EraseArea(p, {5, 5, 10, 10}), (BoxRect{4, 4, 10, 10}));
}

// The block's colours are looked up in the design's palette by colour value. A colour that is
// missing is appended while there is room, and its description comes with it. The block's stitches
// are then renumbered to the design's entries, and the block takes the design's palette.
TEST(BlockPatternTest, MergeAddsMissingColoursAndAtAHundredUsesTheClosest) {
    Pattern block = blank(2, 2);
    block.Pal.ClearPalette();
    block.Pal.AddPaletteEntry(0x0000FF, "red", -1);
    block.Pal.AddPaletteEntry(0x00FF00, "green", -1);
    block.SetStitch(1, 1, 5, 1, 1, 0, 1, STITCH_FKNOT);
    block.SetStitch(2, 2, 5, 2, 2, 0, 2, STITCH_FKNOT);
    {
        SCOPED_TRACE("room in the palette: green is found, red is added");
        Pattern b = block;
        Pattern p = blank(5, 5);
        p.Pal.ClearPalette();
        p.Pal.AddPaletteEntry(0xFFFFFF, "white", -1);
        p.Pal.AddPaletteEntry(0x00FF00, "green", -1);
        MergeBlockPalette(b, p);
        ASSERT_EQ(p.Pal.GetEntriesCount(), 3);
        EXPECT_EQ(p.Pal.GetFlossRGB(3), 0x0000FF);
        EXPECT_EQ(p.Pal.GetFlossShortDesc(3), "red");
        EXPECT_EQ(live(b)[0].PalIndex, 3);
        EXPECT_EQ(live(b)[1].PalIndex, 2);
        EXPECT_EQ(b.Pal.GetEntriesCount(), 3);  // the block now speaks the design's palette
    }
    {
        // Red 0x0000FF and green 0x00FF00 are nearest the dark red and dark green at entries 99
        // and 100, not the greys. After the first merge the block holds the design's palette, so a
        // second merge finds both colours as they are.
        SCOPED_TRACE("a full palette of 100 colours: the closest ones, kept for the next paste");
        Pattern b = block;
        Pattern p = blank(5, 5);
        p.Pal.ClearPalette();
        for (int i = 0; i < 98; ++i) p.Pal.AddPaletteEntry(0x101010 + i, "grey", -1);
        p.Pal.AddPaletteEntry(0x0000F0, "dark red", -1);     // 99
        p.Pal.AddPaletteEntry(0x00F000, "dark green", -1);   // 100
        MergeBlockPalette(b, p);
        EXPECT_EQ(p.Pal.GetEntriesCount(), 100);
        EXPECT_EQ(live(b)[0].PalIndex, 99);
        EXPECT_EQ(live(b)[1].PalIndex, 100);
        // Pasting the same block again changes nothing more.
        MergeBlockPalette(b, p);
        EXPECT_EQ(p.Pal.GetEntriesCount(), 100);
        EXPECT_EQ(live(b)[0].PalIndex, 99);
        EXPECT_EQ(live(b)[1].PalIndex, 100);
    }
}

// The 3 × 4 box at columns 5..7 and rows 5..8 becomes 4 × 3 under a quarter turn: columns 4..7 and
// rows 6..8 around the same centre. A half turn or a flip keeps the box as it is.
TEST(BlockTransformTest, QuarterTurnsPlaceTheBoxAroundItsCentre) {
    EXPECT_EQ(TransformedBox({5, 5, 7, 8}, ROTATE_90), (BoxRect{4, 6, 7, 8}));
    EXPECT_EQ(TransformedBox({5, 5, 7, 8}, ROTATE_270), (BoxRect{4, 6, 7, 8}));
    EXPECT_EQ(TransformedBox({5, 5, 7, 8}, ROTATE_180), (BoxRect{5, 5, 7, 8}));
    EXPECT_EQ(TransformedBox({5, 5, 7, 8}, FLIP_VERTICAL), (BoxRect{5, 5, 7, 8}));
    // Near the edge the new box is not held inside the design.
    EXPECT_EQ(TransformedBox({1, 1, 1, 4}, ROTATE_90), (BoxRect{0, 2, 3, 2}));
}

// Each case transforms a one-stitch block and compares the whole record, both corner codes and the
// stitch type included. For example, a horizontal back stitch at (1,1)-(2,1) with codes 14 and 13
// turns a quarter and becomes a vertical one at (1,1)-(1,2) with codes 16 and 11. Flipping a tent
// gives a reverse tent, which has the other diagonal.
TEST(BlockTransformTest, LineStitchesTakeTheKindAndGpCodesOfTheirNewDirection) {
    const Pattern current = blank(30, 30);
    struct Case {
        const char* name;
        int16_t kind, w, h;
        StitchRecord in;
        StitchRecord out;
    };
    const std::vector<Case> cases = {
        {"the rotated Gobelin stitch", ROTATE_90, 3, 2, {1, 1, 17, 3, 2, 10, 4, 0, STITCH_LONG},
         {1, 3, 12, 2, 1, 15, 4, 0, STITCH_LONG}},
        {"tent flipped becomes reverse tent", FLIP_HORIZONTAL, 2, 2, {1, 2, 12, 2, 1, 15, 1, 0, STITCH_TENT},
         {1, 1, 17, 2, 2, 10, 1, 0, STITCH_RTENT}},
        {"reverse tent turned becomes tent", ROTATE_270, 2, 2, {1, 1, 17, 2, 2, 10, 1, 0, STITCH_RTENT},
         {1, 2, 12, 2, 1, 15, 1, 0, STITCH_TENT}},
        {"tent half turned stays tent", ROTATE_180, 2, 2, {1, 2, 12, 2, 1, 15, 1, 0, STITCH_TENT},
         {1, 2, 12, 2, 1, 15, 1, 0, STITCH_TENT}},
        {"horizontal back stitch turned is vertical", ROTATE_90, 2, 1, {1, 1, 14, 2, 1, 13, 1, 0, STITCH_HORZ},
         {1, 1, 16, 1, 2, 11, 1, 0, STITCH_VERT}},
        {"vertical back stitch flipped stays vertical", FLIP_VERTICAL, 1, 3, {1, 1, 16, 1, 2, 11, 1, 0, STITCH_VERT},
         {1, 2, 16, 1, 3, 11, 1, 0, STITCH_VERT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern block = blank(c.w, c.h);
        block.SetStitch(c.in.StartX, c.in.StartY, c.in.StartGP, c.in.EndX, c.in.EndY, c.in.EndGP, c.in.PalIndex,
                        c.in.StitchType);
        const bool quarter = c.kind == ROTATE_90 || c.kind == ROTATE_270;
        // The size passed is that of the result, so a quarter turn swaps the block's width and
        // height.
        const auto out = TransformBlock(block, c.kind, quarter ? c.h : c.w, quarter ? c.w : c.h, current);
        EXPECT_EQ(live(*out), std::vector<StitchRecord>{c.out});
    }
}

// Each flip and the half turn undo themselves, and ROTATE_270 undoes ROTATE_90. The sizes passed
// alternate with the turn: 3 × 4 after the first quarter turn, then 4 × 3 back.
TEST(BlockTransformTest, FlippingTwiceGivesTheFirstStitchesBack) {
    const Pattern current = blank(30, 30);
    Pattern block = blank(4, 3);
    block.SetStitch(1, 2, 12, 2, 1, 15, 1, STITCH_TENT);
    block.SetStitch(1, 1, 17, 4, 3, 10, 2, STITCH_LONG);
    for (int16_t kind : {FLIP_HORIZONTAL, FLIP_VERTICAL, ROTATE_180}) {
        SCOPED_TRACE(kind);
        const auto once = TransformBlock(block, kind, 4, 3, current);
        const auto twice = TransformBlock(*once, kind, 4, 3, current);
        EXPECT_EQ(live(*twice), live(block));
    }
    const auto a = TransformBlock(block, ROTATE_90, 3, 4, current);
    const auto b = TransformBlock(*a, ROTATE_270, 4, 3, current);
    EXPECT_EQ(live(*b), live(block));
}

// The point a knot sits on, in half squares: twice the midpoint of its squares.
std::pair<int, int> knotPoint(const StitchRecord& s) { return {s.StartX + s.EndX, s.StartY + s.EndY}; }

// A knot is placed in each of the nine zones of square (3,2) and is checked after each of the five
// transforms. Squares 1..W map to W+1-x, so a point doubled into half squares maps to 2(W+1)-px.
// For example, a knot on square (3,2) alone has the point (6,4). In the 4 × 5 result of ROTATE_90
// it goes to (2·5-4, 6) = (6,6).
TEST(BlockTransformTest, FrenchKnotsStayKnotsOnTheirMappedPointThroughEveryTransform) {
    const Pattern current = blank(30, 30);
    const int16_t w = 5, h = 4;
    for (int16_t kind : {ROTATE_90, ROTATE_180, ROTATE_270, FLIP_VERTICAL, FLIP_HORIZONTAL}) {
        for (int16_t zone = 1; zone <= 9; ++zone) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " zone " << zone);
            Pattern block = blank(w, h);
            block.SetStitchByType(STITCH_FKNOT, 3, 2, zone, 1);
            const StitchRecord before = live(block).at(0);
            const bool quarter = kind == ROTATE_90 || kind == ROTATE_270;
            const int16_t W = quarter ? h : w, H = quarter ? w : h;
            const auto out = TransformBlock(block, kind, W, H, current);
            ASSERT_EQ(live(*out).size(), 1u);
            const StitchRecord after = live(*out)[0];
            EXPECT_EQ(after.StitchType, STITCH_FKNOT);
            // The point maps as the squares do: (x, y) in half squares.
            auto [px, py] = knotPoint(before);
            int ex = px, ey = py;
            switch (kind) {
            case ROTATE_90: ex = 2 * (W + 1) - py, ey = px; break;
            case ROTATE_180: ex = 2 * (W + 1) - px, ey = 2 * (H + 1) - py; break;
            case ROTATE_270: ex = py, ey = 2 * (H + 1) - px; break;
            case FLIP_VERTICAL: ey = 2 * (H + 1) - py; break;
            case FLIP_HORIZONTAL: ex = 2 * (W + 1) - px; break;
            }
            EXPECT_EQ(knotPoint(after), std::make_pair(ex, ey));
            // The record is the one a click on that point gives: it round-trips
            // through four quarter turns or two flips exactly.
            EXPECT_EQ(after.EndGP, 0);
            // A quarter turn needs three more turns of the same kind to make four, with the sizes
            // alternating between w × h and W × H. A flip needs one more.
            const auto back = quarter ? TransformBlock(*TransformBlock(*TransformBlock(*out, kind, w, h, current), kind, W, H, current), kind, w, h, current)
                                      : TransformBlock(*out, kind, W, H, current);
            EXPECT_EQ(live(*back), std::vector<StitchRecord>{before});
        }
    }
}

}  // namespace
