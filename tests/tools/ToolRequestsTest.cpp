// The tools against a test host: each gesture changes the design as one undo
// step and asks its host for exactly the refreshes and menus that follow
// (a tool that forgets refreshUndoItem leaves Ctrl+Z dead until the next
// command).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editing/CutLineTool.h"
#include "editing/EditBox.h"
#include "editing/EditBoxTool.h"
#include "editing/GobelinTool.h"
#include "editing/LineToolState.h"
#include "editing/StitchTool.h"
#include "model/MirrorMode.h"
#include "model/Undo.h"
#include "support/TempDir.h"
#include "support/TestToolHost.h"

namespace {

using gemo::GridMouse;
using testsupport::TestToolHost;

struct Step {
    int column, row;
};

// Everything a tool is made with, on a 20 x 20 design.
struct Bench {
    static gemo::Pattern& sized(gemo::Pattern& p) {
        p.Initialize(20, 20, 7, 7);
        return p;
    }
    testsupport::TempDir temp;
    gemo::Pattern pattern;
    gemo::UndoManager undo{sized(pattern), temp.path().string()};
    TestToolHost host{pattern};
    gemo::MirrorMode mirror;
    gemo::LineToolState lines{host, pattern, undo};
    gemo::EditBox box{host, pattern};

    // A gesture as the main window hands it on: the press square becomes the
    // gesture's last square, moves carry the held button, the release ends it.
    void gesture(gemo::GridTool& tool, int button, const std::vector<Step>& path) {
        pattern.StartRunOfStitches();
        const auto mouse = [&](Step s, int b) {
            return GridMouse{b, gemo::GRID_NO_SHIFT, static_cast<int16_t>(s.column), static_cast<int16_t>(s.row), 9};
        };
        host.last = {static_cast<int16_t>(path.front().column), static_cast<int16_t>(path.front().row), 9};
        tool.press(mouse(path.front(), button));
        for (size_t i = 1; i < path.size(); ++i) tool.move(mouse(path[i], button));
        tool.release(mouse(path.back(), button));
        pattern.PurgeDeletedStitches();
        host.last.column = -1;
    }
};

TEST(ToolRequestsTest, EachGestureAsksItsHostForWhatFollows) {
    struct Case {
        const char* name;
        int16_t mode, type;
        int button;
        std::vector<Step> path;
        std::map<std::string, int> requests;
        const char* undoName;  // "" when the gesture makes no undo step
    };
    const std::vector<Case> cases = {
        {"a row of tents", gemo::DRAWMODE_STITCHES, gemo::STITCH_TENT, gemo::GRID_LEFT, {{2, 2}, {5, 2}},
         {{"refreshUndoItem", 1}}, "Stitches"},
        {"erasing with the right button", gemo::DRAWMODE_STITCHES, gemo::STITCH_TENT, gemo::GRID_RIGHT,
         {{2, 2}, {3, 2}}, {{"refreshUndoItem", 1}}, "Erase Stitches"},
        {"a Gobelin stitch", gemo::DRAWMODE_STITCHES, gemo::STITCH_LONG, gemo::GRID_LEFT, {{2, 2}, {6, 2}},
         {{"refreshUndoItem", 1}}, "Gobelin Stitch"},
        {"the Gobelin pop-up menu", gemo::DRAWMODE_STITCHES, gemo::STITCH_LONG, gemo::GRID_RIGHT, {{2, 2}},
         {{"showLongStitchMenu", 1}}, ""},
        {"a cut line", gemo::DRAWMODE_CUTLINES, gemo::STITCH_TENT, gemo::GRID_LEFT, {{2, 2}, {2, 8}},
         {{"refreshUndoItem", 1}}, "Cut Line"},
        {"the cut-line pop-up menu", gemo::DRAWMODE_CUTLINES, gemo::STITCH_TENT, gemo::GRID_RIGHT, {{2, 2}},
         {{"showCutLineMenu", 1}}, ""},
        {"an edit box", gemo::DRAWMODE_EDITBOX, gemo::STITCH_TENT, gemo::GRID_LEFT, {{2, 2}, {6, 6}},
         {{"UpdateEditCommands", 2}}, ""},
        {"zoom to area", gemo::DRAWMODE_ZOOMTOOL, gemo::STITCH_TENT, gemo::GRID_LEFT, {{2, 2}, {6, 6}},
         {{"UpdateEditCommands", 1}, {"zoomToBox", 1}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        // Something to erase under the right button.
        b.pattern.SetStitchByType(gemo::STITCH_TENT, 2, 2, 9, 1);
        b.pattern.SetStitchByType(gemo::STITCH_TENT, 3, 2, 9, 1);
        b.host.mode = c.mode;
        b.host.type = c.type;
        std::unique_ptr<gemo::GridTool> tool;
        if (c.mode == gemo::DRAWMODE_CUTLINES)
            tool = std::make_unique<gemo::CutLineTool>(b.host, b.pattern, b.undo, b.lines);
        else if (c.mode == gemo::DRAWMODE_EDITBOX || c.mode == gemo::DRAWMODE_ZOOMTOOL)
            tool = std::make_unique<gemo::EditBoxTool>(b.host, b.box, b.undo);
        else if (c.type == gemo::STITCH_LONG)
            tool = std::make_unique<gemo::GobelinTool>(b.host, b.pattern, b.undo, b.lines);
        else
            tool = std::make_unique<gemo::StitchTool>(b.host, b.pattern, b.undo, b.mirror);

        b.gesture(*tool, c.button, c.path);

        EXPECT_EQ(b.host.requests, c.requests);
        EXPECT_EQ(b.undo.GetUndoName(), c.undoName);
    }
}

}  // namespace
