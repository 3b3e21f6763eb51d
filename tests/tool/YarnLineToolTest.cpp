// gemo2-tool and the yarn line: a design imported from a line or re-matched
// to one names the line in its palette, and info reports that line's skein
// with the amounts counted in it.
#include <gtest/gtest.h>

#include <QImage>
#include <sstream>

#include "ImportCommand.h"
#include "InfoCommand.h"
#include "MatchPaletteCommand.h"
#include "catalogue/AvailColors.h"
#include "model/Colour.h"
#include "model/Pattern.h"
#include "model/YarnLines.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

using namespace gemo;
using testsupport::TempDir;
using testsupport::ToolRun;

namespace {

// Takes the folder of the shipped catalogue path by cutting it at its last '/'.
std::string shippedFolder() {
    const std::string catalogue = GEMO2_SHIPPED_CATALOGUE;
    return catalogue.substr(0, catalogue.rfind('/'));
}

// The shipped catalogue's number of a yarn line.
int lineNumber(const std::string& name) {
    // Reports a failure and returns 0 when no line of the shipped catalogue has this name once
    // spaces are trimmed.
    AvailColors c;
    EXPECT_TRUE(c.Initialize(GEMO2_SHIPPED_CATALOGUE));
    for (int16_t m = 1; m <= c.GetManuCount(); ++m)
        if (trimSpaces(c.GetManuDesc(m)) == name) return m;
    ADD_FAILURE() << name;
    return 0;
}

std::string infoOf(const std::vector<std::string>& args) {
    return testsupport::runTool(tool::runInfo, args).out;
}

}  // namespace

TEST(ToolYarnLine, ImportAndReMatchNameTheLineAndInfoCountsInItsSkeins) {
    TempDir dir;
    testsupport::MessageRecorder quiet;
    // The yarn-line table is process-wide state; it is pointed at the shipped table here and reset
    // at the end, so other tests do not see it.
    setYarnLinesFile(shippedFolder() + "/YarnLines.txt");
    QImage picture(8, 8, QImage::Format_RGB32);
    // An 8 x 8 picture of one red colour, imported below as 8 x 8 stitches.
    picture.fill(qRgb(200, 30, 30));
    const std::string png = dir.file("red.png");
    ASSERT_TRUE(picture.save(QString::fromStdString(png)));

    // Imported from Red Heart Super Saver.
    std::ostringstream out, err;
    // The empty second argument is the default catalogue; --catalogue names the shipped one
    // explicitly.
    ASSERT_EQ(tool::runImport({"--catalogue", GEMO2_SHIPPED_CATALOGUE, "--family",
                               std::to_string(lineNumber("Red Heart Super Saver")), "--stitches", "8x8", png,
                               dir.file("rhss.GMP")},
                              {}, out, err),
              0)
        << err.str();
    Pattern p;
    ASSERT_EQ(p.Load(dir.file("rhss.GMP")), 0);
    // The palette stores a short form of the line's name with a trailing space, yet info still
    // reports the full line name it matched.
    EXPECT_EQ(p.Pal.GetManuDesc(1), "Red Heart ");
    // This line's skein comes from the table (fromLabel true): 333 m is given there, not the
    // 332.84 that 364 yd x 0.9144 would give.
    EXPECT_NE(infoOf({"--json", dir.file("rhss.GMP")})
                  .find("\"yarnLine\":{\"name\":\"Red Heart Super Saver\",\"skeinYards\":364.00,"
                        "\"skeinMetres\":333.00,\"fromLabel\":true}"),
              std::string::npos);
    EXPECT_NE(infoOf({dir.file("rhss.GMP")}).find("Yarn line: Red Heart Super Saver is sold in skeins of 364 yd (333 m).\n"
                                                  "Yarn (1.5 in tails, 10% waste, 18 in strands, 1 in a knot; skeins of "
                                                  "364 yd):"),
              std::string::npos)
        << infoOf({dir.file("rhss.GMP")});

    // Re-matched to DMC Floss: a line without a skein of its own.
    const ToolRun r = testsupport::runTool(
        [](const auto& a, std::ostream& o, std::ostream& e) { return tool::runMatchPalette(a, {}, o, e); },
        {"--catalogue", GEMO2_SHIPPED_CATALOGUE, "--family", std::to_string(lineNumber("DMC Floss")),
         dir.file("rhss.GMP"), dir.file("floss.GMP")});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(p.Load(dir.file("floss.GMP")), 0);
    EXPECT_EQ(p.Pal.GetManuDesc(1), "DMC Floss ");
    const std::string floss = infoOf({"--json", dir.file("floss.GMP")});
    // DMC Floss has no entry in the table, so the floss default of 8.7 yd is used and converted:
    // 8.7 x 0.9144 = 7.955, printed as 7.96.
    EXPECT_NE(floss.find("\"yarnLine\":{\"name\":\"DMC Floss\",\"skeinYards\":8.70,\"skeinMetres\":7.96,"
                         "\"fromLabel\":false}"),
              std::string::npos)
        << floss;
    EXPECT_NE(infoOf({dir.file("floss.GMP")})
                  .find("Yarn line: No usual skein length is known for DMC Floss; the usual length of a floss "
                        "skein, 8.7 yd, is used.\n"),
              std::string::npos);
    setYarnLinesFile(std::string());
}
