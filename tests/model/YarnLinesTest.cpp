// The yarn lines' usual skeins: the shipped table beside the catalogue, a
// palette's 10-character manufacturer description found again as its line,
// and the yarn amounts counted in that line's skeins.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "catalogue/AvailColors.h"
#include "model/BinaryIO.h"
#include "model/Pattern.h"
#include "model/YarnAmounts.h"
#include "model/YarnLines.h"
#include "support/MessageRecorder.h"

using namespace gemo;

namespace {

std::string shippedFolder() {
    const std::string catalogue = GEMO2_SHIPPED_CATALOGUE;
    return catalogue.substr(0, catalogue.rfind('/'));
}

class YarnLinesTest : public ::testing::Test {
protected:
    void SetUp() override { setYarnLinesFile(shippedFolder() + "/YarnLines.txt"); }
    void TearDown() override { setYarnLinesFile(std::string()); }
};

}  // namespace

TEST_F(YarnLinesTest, APalettesDescriptionFindsItsLineAndSkein) {
    struct Case {
        const char* manuDesc;  // as a palette holds it
        const char* line;
        double yards, metres;
        bool fromLabel;
    };
    const Case cases[] = {
        {"Red Heart ", "Red Heart Super Saver", 364, 333, true},
        {"Red Heart Super Saver", "Red Heart Super Saver", 364, 333, true},
        {"Caron One ", "Caron One Pound", 812, 742, true},
        {"DMC Tapest", "DMC Tapestry Wool", 8.7, 8, true},
        // Floss lines have no skein of their own: the usual floss skein.
        {"DMC Floss ", "DMC Floss", 8.7, 8.7 * 0.9144, false},
        {"Anchor Flo", "Anchor Floss", 8.7, 8.7 * 0.9144, false},
        {"Big Twist ", "Big Twist Value", 364, 364 * 0.9144, false},
        // A palette of an older file names no line of the table: as before.
        {"Needloft  ", "Needloft", 364, 364 * 0.9144, false},
    };
    for (const Case& c : cases) {
        const LineSkein s = SkeinOfLine(c.manuDesc);
        EXPECT_EQ(s.lineName, c.line) << c.manuDesc;
        EXPECT_DOUBLE_EQ(s.yards, c.yards) << c.manuDesc;
        EXPECT_NEAR(s.metres, c.metres, 1e-9) << c.manuDesc;
        EXPECT_EQ(s.fromLabel, c.fromLabel) << c.manuDesc;
    }
    EXPECT_EQ(SkeinSourceText(SkeinOfLine("Red Heart ")), "Red Heart Super Saver is sold in skeins of 364 yd (333 m).");
    EXPECT_EQ(SkeinSourceText(SkeinOfLine("DMC Floss")),
              "No usual skein length is known for DMC Floss; the usual length of a floss skein, 8.7 yd, is used.");
}

TEST_F(YarnLinesTest, TwoLinesBeginningAlikeAreNeitherFoundByTheirFirstTenCharacters) {
    const std::vector<YarnLine> lines = ParseYarnLines(
        "# comment\n"
        "a.csv|Paternayan Persian|8|7.3\n"
        "b.csv|Paternayan Tapestry|40|36.6\n"
        "c.csv|Wool|12|\n"        // one unit only: not taken
        "d.csv|Soft Cotton|x|3\n"  // not a number: not taken
        "e.csv|Floss Six||\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(FindYarnLine(lines, "Paternayan"), nullptr);
    ASSERT_NE(FindYarnLine(lines, "Paternayan Tapestry"), nullptr);
    EXPECT_DOUBLE_EQ(FindYarnLine(lines, "Paternayan Tapestry")->yards, 40);
    ASSERT_NE(FindYarnLine(lines, "Floss Six "), nullptr);
    EXPECT_EQ(FindYarnLine(lines, "Floss Six ")->yards, 0);
    EXPECT_EQ(FindYarnLine(lines, "Wool"), nullptr);
    EXPECT_EQ(FindYarnLine(lines, "   "), nullptr);
}

TEST_F(YarnLinesTest, EveryShippedLineHasARowThatItsPaletteFindsAgain) {
    testsupport::MessageRecorder quiet;
    AvailColors catalogue;
    ASSERT_TRUE(catalogue.Initialize(GEMO2_SHIPPED_CATALOGUE));
    const std::vector<YarnLine>& lines = ShippedYarnLines();
    ASSERT_EQ(lines.size(), catalogue.manufacturerNames().size());
    std::set<std::string> firstTen;
    for (const std::string& padded : catalogue.manufacturerNames()) {
        const std::string name = trimSpaces(padded);
        Palette p;
        p.SetManuDesc(1, name);  // the 10 characters a palette keeps
        const LineSkein s = SkeinOfPalette(p);
        EXPECT_EQ(s.lineName, name);
        EXPECT_TRUE(firstTen.insert(padOrCut(name, 10)).second) << name;
        // Floss is sold by the skein of the weight; the others as labelled,
        // metres and yards telling the same length to a metre.
        const bool floss = name.find("Floss") != std::string::npos;
        const YarnLine* line = FindYarnLine(lines, name);
        ASSERT_NE(line, nullptr) << name;
        if (floss) EXPECT_EQ(line->yards, 0) << name;
        if (line->yards > 0) EXPECT_NEAR(line->metres, line->yards * 0.9144, 1) << name;
    }
}

TEST_F(YarnLinesTest, TheDefaultAmountsCountInTheLinesSkeins) {
    Pattern p;
    p.Initialize(200, 200, 7, 7);
    p.Pal.ClearPalette();
    p.Pal.AddPaletteEntry(255, "Red", -1);
    // 40000 tent stitches: some 576 yd with the built-in allowances.
    for (int16_t x = 1; x <= 200; ++x)
        for (int16_t y = 1; y <= 200; ++y) p.SetStitchByType(STITCH_TENT, x, y, 5, 1);
    struct Case {
        const char* manuDesc;
        double skeinYards;
        int32_t skeins;
    };
    for (const Case& c : {Case{"Caron One ", 812, 1}, Case{"Lion Brand", 170, 4}, Case{"Needloft", 364, 2}}) {
        p.Pal.SetManuDesc(1, c.manuDesc);
        double yards = 0;
        const std::vector<YarnAmount> a = ComputeDefaultYarnAmounts(p, &yards);
        EXPECT_DOUBLE_EQ(yards, c.skeinYards) << c.manuDesc;
        ASSERT_EQ(a.size(), 1u);
        EXPECT_GT(a[0].yards, 364) << "the design needs more than one skein of 364 yd";
        EXPECT_LT(a[0].yards, 680);
        EXPECT_EQ(a[0].skeins, c.skeins) << c.manuDesc;
    }
}
