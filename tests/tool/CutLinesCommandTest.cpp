// gemo2-tool cutlines: generates a pattern file's cut lines (replacing the
// ones it has) and saves the result; load and save failures exit with 1.
#include <gtest/gtest.h>

#include <sstream>

#include "CutLinesCommand.h"
#include "editing/CutLineGeneration.h"
#include "model/Pattern.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

using namespace gemo;
using testsupport::TempDir;
using testsupport::ToolRun;

namespace {

// Runs the command in this process through the shared helper, keeping its status and both streams.
ToolRun cutlines(const std::vector<std::string>& args) { return testsupport::runTool(tool::runCutLines, args); }

TEST(ToolCutLines, ReplacesTheCutLinesWithTheGeneratedOnes) {
    TempDir dir;
    testsupport::MessageRecorder quiet;
    Pattern p;
    p.Initialize(12, 10, 7, 7);
    p.SetStitchByType(STITCH_TENT, 4, 4, 5, 1);
    p.SetStitch(2, 8, 14, 9, 8, 13, 1, STITCH_LONG);
    p.logAutoOutlines(1, 1, 1, 9);
    ASSERT_EQ(p.Save(dir.file("in.GMP")), 0);

    const ToolRun run = cutlines({dir.file("in.GMP"), dir.file("out.GMP")});
    EXPECT_EQ(run.status, 0) << run.err;
    // The expected cut lines come from running the generator on a copy of the saved design. The
    // output must therefore hold exactly the generated lines, and the line logged beforehand
    // counts only if the generator produces it too.
    Pattern want = p;
    GenerateCutLines(want);
    Pattern got;
    ASSERT_EQ(got.Load(dir.file("out.GMP")), 0);
    ASSERT_EQ(got.GetAutoOutlineCount(), want.GetAutoOutlineCount());
    for (int32_t i = 1; i <= want.GetAutoOutlineCount(); ++i) EXPECT_EQ(got.cutLine(i), want.cutLine(i));
    // Both the tent and the long stitch remain, so the command changes only the cut lines.
    EXPECT_EQ(got.StitchCount(), 2);
}

TEST(ToolCutLines, FailuresExitWithOneAndUsageWithTwo) {
    TempDir dir;
    testsupport::MessageRecorder quiet;
    Pattern p;
    p.Initialize(5, 5, 7, 7);
    ASSERT_EQ(p.Save(dir.file("in.GMP")), 0);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
    };
    // Load and save failures exit with 1 and a wrong argument count with 2. Each case must also
    // print an explanation on standard error.
    const std::vector<Case> cases = {
        {"missing pattern", {dir.file("nothing.GMP"), dir.file("out.GMP")}, 1},
        {"folder that does not exist", {dir.file("in.GMP"), dir.file("no/such/out.GMP")}, 1},
        {"one argument", {dir.file("in.GMP")}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = cutlines(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_FALSE(run.err.empty());
    }
}

}  // namespace
