// gemo2-tool convert: designs to Open Cross Stitch charts and back, the report
// on standard error and refused charts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ConvertCommand.h"
#include "model/FileIO.h"
#include "model/Pattern.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

using namespace gemo;
using testsupport::TempDir;

namespace {

// Keeps only the status and standard error; the convert helper discards standard output.
struct ToolRun {
    int status;
    std::string err;
};

// Passes exactly two arguments, input then output; the extensions pick the direction, and a pair
// that is not .GMP and .oxs is a usage error.
ToolRun convert(const std::string& in, const std::string& out) {
    std::ostringstream o, e;
    const int status = tool::runConvert({in, out}, o, e);
    return {status, e.str()};
}

// Binary mode writes the text unchanged, for hand-made charts and non-chart files.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(ToolConvert, ADesignBecomesAChartAndTheChartTheSameDesign) {
    TempDir dir;
    // The recorder takes any message a load or save would show, so nothing waits for a click.
    testsupport::MessageRecorder quiet;
    Pattern p;
    p.Initialize(30, 20, 10, 10);
    p.Title = "Roses";
    p.SetStitch(3, 5, 12, 4, 4, 15, 1, STITCH_TENT);
    p.SetStitch(3, 4, 17, 4, 5, 10, 1, STITCH_RTENT);
    int16_t sx = 2, sy = 2, ex = 9, ey = 6;
    p.SetLongStitch(sx, sy, ex, ey, 2);
    p.logAutoOutlines(1, 1, 5, 1);
    ASSERT_EQ(p.Save(dir.file("roses.GMP")), 0);

    const ToolRun out = convert(dir.file("roses.GMP"), dir.file("roses.oxs"));
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.err, "");
    // The chart is converted back to a new file and compared with the saved design reloaded, not
    // with p, so only the two conversions can account for a difference.
    const ToolRun back = convert(dir.file("roses.oxs"), dir.file("again.gmp"));
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.err, "");
    Pattern again;
    ASSERT_EQ(again.Load(dir.file("again.gmp")), 0);
    Pattern original;
    ASSERT_EQ(original.Load(dir.file("roses.GMP")), 0);
    EXPECT_EQ(again.stitches(), original.stitches());
    EXPECT_EQ(again.Title, "Roses");
    ASSERT_EQ(again.GetAutoOutlineCount(), 1);
    // The single cut line logged before saving must survive both conversions with its four values.
    EXPECT_EQ(again.cutLine(1), (CutLineRecord{1, 1, 5, 1}));
}

TEST(ToolConvert, WhatWasConvertedHowGoesToStandardError) {
    TempDir dir;
    testsupport::MessageRecorder quiet;
    writeText(dir.file("other.oxs"),
              "<chart><properties chartwidth=\"8\" chartheight=\"8\"/><palette>"
              "<palette_item index=\"0\" color=\"FFFFFF\"/><palette_item index=\"1\" number=\"DMC 310\" color=\"000000\"/>"
              "</palette><ornaments_inc_knots_and_beads>"
              "<object x1=\"1,25\" y1=\"1,25\" palindex=\"1\" objecttype=\"quarter\"/>"
              "<object x1=\"2\" y1=\"2\" palindex=\"1\" objecttype=\"bead\"/>"
              "</ornaments_inc_knots_and_beads></chart>");
    const ToolRun run = convert(dir.file("other.oxs"), dir.file("other.GMP"));
    EXPECT_EQ(run.status, 0);
    // The whole of standard error is compared, so each change is one counted line and nothing else
    // may be reported.
    EXPECT_EQ(run.err, "1 quarter stitch became a reverse tent stitch\n1 bead was skipped\n");
    Pattern p;
    ASSERT_EQ(p.Load(dir.file("other.GMP")), 0);
    EXPECT_EQ(p.GetPatternWidth(), 9);  // the holes around 8 cells
}

TEST(ToolConvert, RefusedChartsAndWrongExtensionsWriteNothing) {
    TempDir dir;
    testsupport::MessageRecorder quiet;
    writeText(dir.file("bad.oxs"), "<chart><properties chartwidth=\"0\" chartheight=\"4\"/></chart>");
    writeText(dir.file("notes.txt"), "hello");
    struct Case {
        std::string in, out;
        int status;
        std::string err;
    };
    // Each case gives a status and, if not empty, the exact error text: a chart the parser refuses
    // and a missing input exit with 1, while a file that is neither a design nor a chart is a
    // usage error with 2.
    const Case cases[] = {
        {dir.file("bad.oxs"), dir.file("bad.GMP"), 1,
         "gemo2-tool: " + dir.file("bad.oxs") +
             ": The chart's width is 0 squares; a chart of 1 to 5,000 squares a side can be imported.\n"},
        {dir.file("missing.oxs"), dir.file("missing.GMP"), 1, ""},
        {dir.file("notes.txt"), dir.file("notes.GMP"), 2,
         "gemo2-tool: convert goes from a .GMP design to an .oxs chart or back\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const ToolRun run = convert(c.in, c.out);
        EXPECT_EQ(run.status, c.status);
        // An empty expected text means only that some message must be printed.
        if (!c.err.empty()) EXPECT_EQ(run.err, c.err);
        else EXPECT_NE(run.err, "");
        // In every case, including a chart that failed part way, no output file may be left
        // behind.
        EXPECT_FALSE(fileExists(c.out));
    }
}
