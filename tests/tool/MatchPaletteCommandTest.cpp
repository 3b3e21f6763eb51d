// gemo2-tool match-palette: re-matching a pattern's palette to another yarn
// line and saving the result; its failures.
#include <gtest/gtest.h>

#include <sstream>

#include "MatchPaletteCommand.h"
#include "catalogue/AvailColors.h"
#include "model/BinaryIO.h"
#include "model/Colour.h"
#include "model/Pattern.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

using namespace gemo;
using testsupport::TempDir;
using testsupport::ToolRun;

namespace {

// Passes defaultCatalogue as runMatchPalette's second argument; when a case gives --catalogue,
// that path is used instead.
ToolRun matchPalette(const std::vector<std::string>& args, const std::string& defaultCatalogue = {}) {
    return testsupport::runTool(
        [&](const auto& a, std::ostream& out, std::ostream& err) {
            return tool::runMatchPalette(a, defaultCatalogue, out, err);
        },
        args);
}

// Line 1 "Wool" with a red and a blue; line 2 "Empty" with one yarn without a name.
std::string writeCatalogue(const TempDir& dir) {
    // Builds a catalogue of two lines, "Wool" and "Empty", and saves it as MESHYARN.COL in the
    // temporary folder.
    AvailColors c;
    c.setTitle("Test");
    const int16_t wool = c.AddManufacturer("Wool");
    const int16_t empty = c.AddManufacturer("Empty");
    c.SetActiveManufacturer(wool);
    c.AddEntry("Wool Red", 190, 10, 10);
    c.AddEntry("Wool Blue", 10, 10, 190);
    c.SetActiveManufacturer(empty);
    c.AddEntry("", 1, 2, 3);
    std::string path = dir.file("MESHYARN.COL");
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // a failed save still shows up later, when the catalogue is loaded.
    EXPECT_EQ(c.SaveToFile(path), 0);
    return path;
}

}  // namespace

TEST(ToolMatchPalette, GivesEveryColourTheClosestYarnAndKeepsTheStitches) {
    TempDir dir;
    testsupport::MessageRecorder quiet;
    const std::string catalogue = writeCatalogue(dir);
    AvailColors check;
    ASSERT_TRUE(check.Initialize(catalogue));
    // The line's number is looked up by name after loading rather than assumed; names are trimmed
    // because the stored descriptions can carry trailing spaces.
    int wool = 0;
    for (int16_t m = 1; m <= check.GetManuCount(); ++m)
        if (trimTrailingSpaces(check.GetManuDesc(m)) == "Wool") wool = m;
    ASSERT_NE(wool, 0);

    Pattern p;
    p.Initialize(5, 5, 7, 7);
    p.Pal.ClearPalette();
    // Pure blue lies closest to Wool Blue (10, 10, 190) and pure red to Wool Red (190, 10, 10), so
    // each colour goes to a different yarn.
    p.Pal.AddPaletteEntry(RGB(0, 0, 255), "Blue", -1);
    p.Pal.AddPaletteEntry(RGB(255, 0, 0), "Red", -1);
    // The one tent uses palette entry 2 (red); matching must change only the colour and keep the
    // stitch and its index.
    p.SetStitchByType(STITCH_TENT, 2, 2, 5, 2);
    ASSERT_EQ(p.Save(dir.file("in.GMP")), 0);

    ToolRun r = matchPalette({"--catalogue", catalogue, "--family", std::to_string(wool), dir.file("in.GMP"),
                              dir.file("out.GMP")});
    ASSERT_EQ(r.status, 0) << r.err;
    // Each report line gives the palette index, a tab, the old colour as #RRGGBB with its name,
    // then an arrow and the chosen yarn.
    EXPECT_NE(r.out.find("1\t#0000FF Blue\t-> #0A0ABE Wool Blue"), std::string::npos) << r.out;
    Pattern out;
    ASSERT_EQ(out.Load(dir.file("out.GMP")), 0);
    EXPECT_EQ(out.Pal.GetFlossShortDesc(1), "Wool Blue");
    EXPECT_EQ(out.Pal.GetFlossRGB(2), RGB(190, 10, 10));
    EXPECT_EQ(out.StitchCount(), 1);
    EXPECT_EQ(out.stitches()[0].PalIndex, 2);
}

// Each case is run against the same valid catalogue and pattern, so only the argument that is
// wrong causes the failure.
TEST(ToolMatchPalette, ReportsFailuresOnStandardError) {
    TempDir dir;
    testsupport::MessageRecorder quiet;
    const std::string catalogue = writeCatalogue(dir);
    Pattern p;
    p.Initialize(5, 5, 7, 7);
    ASSERT_EQ(p.Save(dir.file("in.GMP")), 0);
    AvailColors check;
    ASSERT_TRUE(check.Initialize(catalogue));
    std::string empty, wool;
    for (int16_t m = 1; m <= check.GetManuCount(); ++m) {
        if (trimTrailingSpaces(check.GetManuDesc(m)) == "Empty") empty = std::to_string(m);
        if (trimTrailingSpaces(check.GetManuDesc(m)) == "Wool") wool = std::to_string(m);
    }
    ASSERT_FALSE(empty.empty());
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Status 2 marks bad or missing arguments; status 1 marks a missing catalogue, line or input,
    // or a line with no yarns.
    const std::vector<Case> cases = {
        {{dir.file("in.GMP"), dir.file("o.GMP")}, 2, "--family is missing"},
        {{"--family", "x", dir.file("in.GMP"), dir.file("o.GMP")}, 2, "must be a number"},
        {{"--family", "1", dir.file("in.GMP")}, 2, "a pattern and an output file"},
        {{"--catalogue", dir.file("none.COL"), "--family", "1", dir.file("in.GMP"), dir.file("o.GMP")}, 1,
         "no yarn catalogue"},
        {{"--catalogue", catalogue, "--family", "99", dir.file("in.GMP"), dir.file("o.GMP")}, 1, "no line 99"},
        {{"--catalogue", catalogue, "--family", empty, dir.file("in.GMP"), dir.file("o.GMP")}, 1, "has no yarns"},
        {{"--catalogue", catalogue, "--family", wool, dir.file("missing.GMP"), dir.file("o.GMP")}, 1, "missing.GMP"},
    };
    for (const Case& c : cases) {
        ToolRun r = matchPalette(c.args);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A failed run must print nothing on stdout.
        EXPECT_TRUE(r.out.empty()) << c.message;
    }
    // No case may leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("o.GMP")));
}
