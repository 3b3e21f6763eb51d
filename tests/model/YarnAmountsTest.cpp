// Yarn amounts on small designs whose yarn is worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/Pattern.h"
#include "model/YarnAmounts.h"

using namespace gemo;

namespace {

// Allowances that keep the arithmetic plain: no waste, no tails, 1-inch knots.
YarnSettings bare() {
    YarnSettings s;
    s.tailInches = 0;
    s.wastePercent = 0;
    s.strandInches = 18;
    s.knotInches = 1;
    return s;
}

Pattern design(int16_t meshX, int16_t meshY) {
    Pattern p;
    p.Initialize(20, 20, meshX, meshY);
    p.Pal.ClearPalette();
    p.Pal.AddPaletteEntry(255, "Red", -1);
    p.Pal.AddPaletteEntry(65280, "Green", -1);
    p.Pal.AddPaletteEntry(16711680, "Blue", -1);
    return p;
}

// A back stitch from (x, y) to its right or lower neighbour.
void backStitch(Pattern& p, int16_t x, int16_t y, bool horizontal, uint8_t colour) {
    if (horizontal)
        p.SetStitch(x, y, 14, static_cast<int16_t>(x + 1), y, 13, colour, STITCH_HORZ);
    else
        p.SetStitch(x, y, 16, x, static_cast<int16_t>(y + 1), 11, colour, STITCH_VERT);
}

}  // namespace

TEST(YarnAmounts, EveryStitchKindTakesTwiceTheLengthItCovers) {
    struct Case {
        const char* kind;
        int16_t meshX, meshY;
        std::function<void(Pattern&)> place;
        int kindIndex;
        double inches;  // by hand: twice the hole-to-hole length
    };
    const Case cases[] = {
        {"tent", 10, 10, [](Pattern& p) { p.SetStitchByType(STITCH_TENT, 3, 3, 5, 1); }, 0, 2 * std::sqrt(0.02)},
        {"reverse tent", 5, 10, [](Pattern& p) { p.SetStitchByType(STITCH_RTENT, 3, 3, 5, 1); }, 1,
         2 * std::sqrt(0.04 + 0.01)},
        {"horizontal back", 8, 4, [](Pattern& p) { backStitch(p, 3, 3, true, 1); }, 2, 2 * 0.125},
        {"vertical back", 8, 4, [](Pattern& p) { backStitch(p, 3, 3, false, 1); }, 3, 2 * 0.25},
        {"Gobelin over 3 down 4", 10, 10,
         [](Pattern& p) {
             int16_t sx = 2, sy = 2, ex = 5, ey = 6;
             p.SetLongStitch(sx, sy, ex, ey, 1);
         },
         4, 2 * 0.5},
        {"French knot", 7, 7, [](Pattern& p) { p.SetStitchByType(STITCH_FKNOT, 3, 3, 5, 1); }, 5, 1.0},
    };
    for (const Case& c : cases) {
        Pattern p = design(c.meshX, c.meshY);
        c.place(p);
        const auto amounts = ComputeYarnAmounts(p, bare(), 8.7);
        ASSERT_EQ(amounts.size(), 1u) << c.kind;
        const YarnAmount& a = amounts[0];
        EXPECT_EQ(a.palIndex, 1) << c.kind;
        EXPECT_EQ(a.stitches, 1) << c.kind;
        for (int k = 0; k < 6; ++k) EXPECT_EQ(a.byKind[static_cast<size_t>(k)], k == c.kindIndex ? 1 : 0) << c.kind;
        EXPECT_NEAR(a.inches, c.inches, 1e-9) << c.kind;
        EXPECT_NEAR(a.yards, c.inches / 36, 1e-9) << c.kind;
        EXPECT_NEAR(a.metres, c.inches * 0.0254, 1e-9) << c.kind;
        EXPECT_EQ(a.skeins, 1) << c.kind;
    }
}

TEST(YarnAmounts, WasteTailsSkeinsAndColoursTogether) {
    Pattern p = design(10, 10);
    // Colour 1: a row of 100 horizontal back stitches, 20 inches of yarn.
    for (int16_t row = 1; row <= 10; ++row)
        for (int16_t x = 1; x <= 10; ++x) backStitch(p, x, row, true, 1);
    // Colour 3: two knots and a tent stitch, then the tent stitch erased.
    p.SetStitchByType(STITCH_FKNOT, 15, 15, 5, 3);
    p.SetStitchByType(STITCH_FKNOT, 17, 15, 5, 3);
    const int32_t erased = p.SetStitchByType(STITCH_TENT, 15, 18, 5, 3);
    ASSERT_GT(erased, 0);
    p.DeleteStitchByIndex(erased);
    // A stitch whose colour is not in the palette is nobody's yarn.
    p.SetStitch(1, 19, 14, 2, 19, 13, 9, STITCH_HORZ);

    YarnSettings s;
    s.wastePercent = 10;
    s.tailInches = 1.5;
    s.strandInches = 18;
    s.knotInches = 2;
    const auto amounts = ComputeYarnAmounts(p, s, 0.5);  // half-yard skeins
    ASSERT_EQ(amounts.size(), 2u);  // green has no stitches
    // 20 in x 1.1 = 22 in: two strands, four tails of 1.5 in: 28 in.
    EXPECT_EQ(amounts[0].palIndex, 1);
    EXPECT_EQ(amounts[0].stitches, 100);
    EXPECT_EQ(amounts[0].byKind[2], 100);
    EXPECT_NEAR(amounts[0].inches, 28, 1e-9);
    EXPECT_NEAR(amounts[0].yards, 28.0 / 36, 1e-9);
    EXPECT_EQ(amounts[0].skeins, 2);
    // 2 knots x 2 in x 1.1 = 4.4 in: one strand, two tails: 7.4 in.
    EXPECT_EQ(amounts[1].palIndex, 3);
    EXPECT_EQ(amounts[1].stitches, 2);
    EXPECT_EQ(amounts[1].byKind[5], 2);
    EXPECT_NEAR(amounts[1].inches, 7.4, 1e-9);
    EXPECT_EQ(amounts[1].skeins, 1);
}

TEST(YarnAmounts, WholeSkeinsAndDefaultSkeinLengths) {
    Pattern p = design(1, 1);
    // Exactly 18 yards: 324 back stitches of one inch, each taking two.
    for (int16_t row = 1; row <= 18; ++row)
        for (int16_t x = 1; x <= 18; ++x) backStitch(p, x, row, true, 2);
    const auto amounts = ComputeYarnAmounts(p, bare(), 9);
    ASSERT_EQ(amounts.size(), 1u);
    EXPECT_NEAR(amounts[0].yards, 18, 1e-9);
    EXPECT_EQ(amounts[0].skeins, 2) << "an exact fit needs no third skein";
    EXPECT_DOUBLE_EQ(DefaultSkeinYards("DMC Floss"), 8.7);
    EXPECT_DOUBLE_EQ(DefaultSkeinYards("Anchor FLOSS"), 8.7);
    EXPECT_DOUBLE_EQ(DefaultSkeinYards("Red Heart Super Saver"), 364);
    EXPECT_DOUBLE_EQ(DefaultSkeinYards(""), 364);
}
