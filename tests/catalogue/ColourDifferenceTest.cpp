// CIEDE2000 against the published test pairs of Sharma, Wu and Dalal (2005),
// the CIELAB conversion at known points, and re-matching a palette to a line.
#include <gtest/gtest.h>

#include "catalogue/AvailColors.h"
#include "catalogue/ColourDifference.h"
#include "catalogue/PaletteMatch.h"
#include "model/Colour.h"
#include "model/Palette.h"

namespace {

using gemo::Lab;

// One published test pair: two CIELAB colours and the CIEDE2000 difference between them, given to
// four decimals.
struct Pair {
    Lab x, y;
    double deltaE;
};

// L1 a1 b1, L2 a2 b2, published difference (four decimals).
const Pair kSharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

// Each pair is checked in both argument orders, because the published difference is the same
// whichever colour comes first. The tolerance of 0.00005 is half a unit in the fourth decimal, so
// the result must round to the published value.
TEST(ColourDifference, MatchesThePublishedCiede2000PairsBothWays) {
    int n = 0;
    for (const Pair& p : kSharmaPairs) {
        ++n;
        EXPECT_NEAR(gemo::DeltaE2000(p.x, p.y), p.deltaE, 0.00005) << "pair " << n;
        EXPECT_NEAR(gemo::DeltaE2000(p.y, p.x), p.deltaE, 0.00005) << "pair " << n << " reversed";
    }
    // The loop counts the rows, so a table that lost or gained a row fails here rather than
    // passing on fewer checks.
    EXPECT_EQ(n, 34);
}

// A colour value keeps red in its low byte, green in the next and blue in the third: 0x123456
// gives red 0x56, green 0x34 and blue 0x12. The static_asserts require these to be constant
// expressions. RGB(0, 255, 0) is 255 shifted into the green byte, 255 × 256 = 65280.
TEST(ColourComponents, SplitAColourValueIntoRedGreenAndBlue) {
    static_assert(gemo::RedOf(0x123456) == 0x56);
    static_assert(gemo::GreenOf(0x123456) == 0x34);
    static_assert(gemo::BlueOf(0x123456) == 0x12);
    EXPECT_EQ(gemo::RGB(0, 255, 0), 65280);
}

// Expected D65 values for white, black, the red and blue primaries and mid grey, each to within
// 0.01. Greys must come out with a and b of zero.
TEST(ColourDifference, ConvertsSrgbToCielabUnderD65) {
    struct Case {
        int32_t colour;
        Lab lab;
    };
    const Case cases[] = {
        {gemo::RGB(255, 255, 255), {100.0, 0.0, 0.0}},
        {gemo::RGB(0, 0, 0), {0.0, 0.0, 0.0}},
        {gemo::RGB(255, 0, 0), {53.2408, 80.0925, 67.2032}},
        {gemo::RGB(0, 0, 255), {32.2970, 79.1875, -107.8602}},
        {gemo::RGB(128, 128, 128), {53.5850, 0.0, 0.0}},
        {-1, {0.0, 0.0, 0.0}},  // drawn as black
    };
    // Each of L, a and b is compared on its own, and the colour value is streamed with every check
    // so that a failure names its input.
    for (const Case& c : cases) {
        const Lab lab = gemo::LabOf(c.colour);
        EXPECT_NEAR(lab.L, c.lab.L, 0.01) << c.colour;
        EXPECT_NEAR(lab.a, c.lab.a, 0.01) << c.colour;
        EXPECT_NEAR(lab.b, c.lab.b, 0.01) << c.colour;
    }
}

// The entry without a description is skipped, so four yarns remain. Numbering keeps its place, so
// Navy, the third entry added, has index 3. Matching runs once per palette entry, in palette
// order. Scarlet Twin has exactly Scarlet's colour, and the earlier entry must win the tie.
TEST(PaletteMatch, GivesEachColourTheClosestYarnOfTheLine) {
    gemo::AvailColors catalogue;
    const int16_t other = catalogue.AddManufacturer("Other Line");
    // The entries added next land in this line: the line listed below holds them.
    catalogue.SetActiveManufacturer(other);
    catalogue.AddEntry("Scarlet", 200, 20, 30);
    catalogue.AddEntry("", 0, 0, 0);  // no description: never offered
    catalogue.AddEntry("Navy", 20, 30, 120);
    catalogue.AddEntry("Snow", 250, 250, 250);
    catalogue.AddEntry("Scarlet Twin", 200, 20, 30);  // equal: the earlier one wins
    // Only the yarns of the given line are returned, in the order they were added.
    const auto yarns = gemo::YarnsOfLine(catalogue, other);
    ASSERT_EQ(yarns.size(), 4u);
    EXPECT_EQ(yarns[1].index, 3);  // numbered within the line, gaps kept

    gemo::Palette pal;
    pal.ClearPalette();
    pal.AddPaletteEntry(gemo::RGB(255, 0, 0), "Red", gemo::RGB(80, 80, 80));
    pal.AddPaletteEntry(gemo::RGB(0, 0, 0), "Black", -1);  // black is nearer navy than snow
    pal.AddPaletteEntry(gemo::RGB(240, 240, 255), "Ice", -1);
    // Each match keeps the palette entry's old description next to the yarn that was chosen for
    // it.
    const auto matches = gemo::MatchPaletteToLine(pal, yarns);
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].yarn.description, "Scarlet");
    EXPECT_EQ(matches[0].oldDescription, "Red");
    EXPECT_EQ(matches[1].yarn.description, "Navy");
    EXPECT_EQ(matches[2].yarn.description, "Snow");

    // Applying the match replaces each entry's colour and short description. Palette entries are
    // numbered from 1, so entry 1 is the former Red.
    gemo::ApplyPaletteMatch(pal, matches);
    EXPECT_EQ(pal.GetFlossRGB(1), gemo::RGB(200, 20, 30));
    EXPECT_EQ(pal.GetFlossShortDesc(1), "Scarlet");
    EXPECT_EQ(pal.GetFlossGrayScaleRGB(1), gemo::RGB(80, 80, 80));  // gray values stay
    EXPECT_EQ(pal.GetFlossShortDesc(3), "Snow");

    EXPECT_TRUE(gemo::MatchPaletteToLine(pal, gemo::YarnsOfLine(catalogue, 99)).empty());
}

}  // namespace
