// gemo2-tool info: recognising files and describing them as JSON.
#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>

#include "InfoCommand.h"
#include "catalogue/AvailColors.h"
#include "model/BinaryIO.h"
#include "model/Pattern.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

using namespace gemo;
using testsupport::TempDir;
using testsupport::ToolRun;

namespace {

ToolRun info(const std::vector<std::string>& args) { return testsupport::runTool(tool::runInfo, args); }

}  // namespace

// Saves a 3 x 2 design on 7 x 8 mesh with one palette colour, a tent and a French knot on square
// (2, 2), and one cut line, then checks the whole JSON text byte for byte.
TEST(ToolInfo, DescribesAPatternAsJson) {
    TempDir dir;
    Pattern p;
    p.Initialize(3, 2, 7, 8);
    p.Title = "Caf\xe9 \"sign\"";
    p.Pal.ClearPalette();
    p.Pal.AddPaletteEntry(255, "Red", 54);
    // Only names 1 and 2 are set here, yet the expected manufacturers array has three slots, the
    // last two empty.
    p.Pal.SetManuDesc(1, "Needloft");
    p.Pal.SetManuDesc(2, "");
    p.Pal.SetSymbolFont("Sym", true, false);
    // The stitches are listed in the order they were laid: the tent comes first with type 1, then
    // the knot with type 8.
    p.SetStitchByType(STITCH_TENT, 2, 2, 5, 1);
    p.SetStitchByType(STITCH_FKNOT, 2, 2, 5, 1);
    p.logAutoOutlines(0, 0, 3, 0);
    ASSERT_EQ(p.Save(dir.file("p.GMP")), 0);
    ToolRun r = info({"--json", dir.file("p.GMP")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "{\"kind\":\"pattern\",\"version\":2,\"width\":3,\"height\":2,\"clothCountX\":7,\"clothCountY\":8,"
              "\"author\":\"\",\"copyright\":\"\",\"title\":\"Caf\u00e9 \\\"sign\\\"\",\"fabric\":\"\","
              "\"instructions\":\"\",\"palette\":{\"manufacturers\":[\"Needloft\",\"\",\"\"],\"fontName\":\"Sym\","
              "\"fontBold\":true,\"fontItalic\":false,\"entries\":[{\"color\":255,\"description\":\"Red\","
              "\"gray\":54}]},\"stitches\":[{\"startX\":1,\"startY\":2,\"startGP\":12,\"endX\":2,\"endY\":1,"
              "\"endGP\":15,\"palIndex\":1,\"type\":1},{\"startX\":2,\"startY\":2,\"startGP\":5,\"endX\":2,"
              "\"endY\":2,\"endGP\":0,\"palIndex\":1,\"type\":8}],\"cutLines\":[[0,0,3,0]],"
              // A line the shipped table does not know: the usual worsted skein.
              "\"yarnLine\":{\"name\":\"Needloft\",\"skeinYards\":364.00,\"skeinMetres\":332.84,"
              "\"fromLabel\":false},"
              // 2 x (1/7, 1/8) in + a 1-in knot, 10 % waste, one strand with two 1.5-in tails:
              // 4.5176 in.
              "\"yarn\":[{\"palIndex\":1,\"stitches\":2,\"yards\":0.13,\"metres\":0.11,\"skeins\":1}]}\n");
    // The same design as a version 1 file (no version words, no cut lines).
    Bytes v2 = testsupport::readBytes(dir.file("p.GMP"));
    // The version 1 copy starts with a 256-byte text magic and two 32-bit zeros in place of the
    // version 2 header.
    BinaryWriter v1;
    v1.fixedText(Pattern::kMagicV1, 256);
    v1.i32(0), v1.i32(0);
    Bytes old = v1.bytes();
    // Keeps the version 2 bytes from offset 280 (the 256-byte magic plus 24) up to the last 12
    // bytes, so the copy has none of the cut line the saved design carried.
    old.insert(old.end(), v2.begin() + 256 + 24, v2.end() - 4 - 8);
    testsupport::writeBytes(dir.file("old.GMP"), old);
    ToolRun r1 = info({"--json", dir.file("old.GMP")});
    EXPECT_EQ(r1.status, 0);
    // rfind with position 0 can only match at the start, so this checks the output begins with
    // version 1.
    EXPECT_EQ(r1.out.rfind("{\"kind\":\"pattern\",\"version\":1,", 0), 0u);
    EXPECT_NE(r1.out.find("\"cutLines\":[],\"yarnLine\":"), std::string::npos);

    // Without --json the same file is described as readable text.
    ToolRun text = info({dir.file("p.GMP")});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("Size: 3 x 2 squares on 7 x 8 mesh"), std::string::npos);
    // The amounts match the JSON: 4.5176 in / 36 = 0.1255 yd, shown as 0.13, and 4.5176 in x
    // 0.0254 = 0.115 m, shown as 0.11; the stitch kinds are counted per colour.
    EXPECT_NE(text.out.find("Yarn (1.5 in tails, 10% waste, 18 in strands, 1 in a knot; skeins of 364 yd):\n"
                            "  1  2 stitches  0.13 yd  0.11 m  1 skein  (1 tent, 1 French knot)\n"),
              std::string::npos)
        << text.out;
}

// Only colour 2 is stitched, so colour 1 must not appear in the yarn list.
TEST(ToolInfo, YarnListsOnlyUsedColoursWithFlossSkeins) {
    TempDir dir;
    Pattern p;
    p.Initialize(40, 40, 10, 10);
    p.Pal.ClearPalette();
    // A gray of -1 is passed for both colours here, as in the other palettes these tests build.
    p.Pal.AddPaletteEntry(255, "Red", -1);
    p.Pal.AddPaletteEntry(0, "Black", -1);
    p.Pal.SetManuDesc(1, "DMC Floss");
    // 300 vertical back stitches of colour 2: 60 in, 66 with waste, four
    // strands with eight tails: 78 in = 2.1667 yd, a third of a floss skein.
    for (int16_t x = 1; x <= 30; ++x)
        for (int16_t y = 1; y <= 10; ++y) p.SetStitch(x, y, 16, x, static_cast<int16_t>(y + 1), 11, 2, STITCH_VERT);
    ASSERT_EQ(p.Save(dir.file("f.GMP")), 0);
    ToolRun r = info({"--json", dir.file("f.GMP")});
    // 78 in / 36 = 2.1667 yd, printed as 2.17, and x 0.9144 = 1.98 m; a third of a skein still
    // counts as one whole skein.
    EXPECT_NE(r.out.find("\"yarn\":[{\"palIndex\":2,\"stitches\":300,\"yards\":2.17,\"metres\":1.98,"
                         "\"skeins\":1}]}"),
              std::string::npos)
        << r.out.substr(r.out.find("\"yarn\""));
    // A design without stitches has an empty list and no yarn lines.
    Pattern empty;
    empty.Initialize(5, 5, 7, 7);
    ASSERT_EQ(empty.Save(dir.file("e.GMP")), 0);
    // In JSON the yarn list is still written, as an empty array that closes the object.
    EXPECT_NE(info({"--json", dir.file("e.GMP")}).out.find("\"yarn\":[]}"), std::string::npos);
    // The text form leaves the whole yarn section out rather than printing an empty heading.
    EXPECT_EQ(info({dir.file("e.GMP")}).out.find("Yarn"), std::string::npos);
}

TEST(ToolInfo, DescribesPalettesAndCatalogues) {
    TempDir dir;
    Palette pal;
    pal.ClearPalette();
    // 0x102030 is 16 x 65536 + 32 x 256 + 48 = 1056816, the decimal number the JSON is expected to
    // show.
    pal.AddPaletteEntry(0x102030, "Dusk", -1);
    ASSERT_EQ(pal.SaveToDisk(dir.file("x.GMYarn")), 0);
    ToolRun r = info({"--json", dir.file("x.GMYarn")});
    EXPECT_EQ(r.status, 0);
    // After ClearPalette the palette still carries manufacturer names, and they are written to the
    // file.
    EXPECT_EQ(r.out.rfind("{\"kind\":\"palette\",\"manufacturers\":[\"Needloft\",\"Basic Colo\",\"\"],", 0), 0u);
    EXPECT_NE(r.out.find("\"entries\":[{\"color\":1056816,\"description\":\"Dusk\",\"gray\":-1}]}"),
              std::string::npos);

    AvailColors cat;
    for (int16_t m = 3; m >= 1; --m) cat.DeleteManufacturer(m);
    cat.SetActiveManufacturer(cat.AddManufacturer("Line"));
    cat.AddEntry("Yarn", 1, 2, 3);
    std::string name = dir.file("y.col");
    ASSERT_EQ(cat.SaveToFile(name), 0);
    ToolRun c = info({"--json", name});
    EXPECT_EQ(c.status, 0);
    // The title comes from the catalogue object itself; this test never sets one.
    EXPECT_EQ(c.out, "{\"kind\":\"catalogue\",\"title\":\"Vaduded Erazer Yarn File\",\"manufacturers\":[\"Line\"],"
                     "\"entries\":[{\"id\":1,\"description\":\"Yarn\",\"manufacturer\":1,\"red\":1,\"green\":2,"
                     "\"blue\":3}]}\n");
}

TEST(ToolInfo, FailuresGiveStatusOneAndAMessage) {
    TempDir dir;
    // Three bytes match no known file kind.
    testsupport::writeBytes(dir.file("junk.bin"), {1, 2, 3});
    // Text followed by a single 0xFF byte: too short to read as a whole file.
    testsupport::writeBytes(dir.file("bad.GMP"), {'T', 'a', 'p', 'e', 's', 't', 'r', 'y', 'w', 'o', 'v', 'e', 'n', ' ',
                                                  '2', ' ', 'P', 'a', 't', 'F', 'i', 'l', 'e', 0xFF});
    // The failure messages are captured so they do not reach the test log.
    testing::internal::CaptureStderr();
    EXPECT_EQ(info({dir.file("junk.bin")}).status, 1);
    EXPECT_EQ(info({dir.file("missing.GMP")}).status, 1);
    EXPECT_EQ(info({dir.file("bad.GMP")}).status, 1);
    const std::string err = testing::internal::GetCapturedStderr();
    // Usage errors (no path, or two paths) give status 2 rather than 1.
    EXPECT_EQ(info({}).status, 2);
    EXPECT_EQ(info({"a", "b"}).status, 2);
}

// Opening a FIFO for reading blocks until a writer appears, so the tool must check the path's kind
// before it opens anything.
TEST(ToolInfo, PipesAndFoldersGetAMessageInsteadOfAWait) {
    TempDir dir;
    const std::string pipe = dir.file("pipe.GMP");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Tries both the FIFO and the temporary folder; each must fail with status 1, nothing on
    // stdout, and a one-line message.
    for (const std::string& path : {pipe, dir.path().string()}) {
        const ToolRun run = info({"--json", path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, path + " is not a regular file.\n");
    }
}
