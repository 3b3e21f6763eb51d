// Mirror mode on the main window: the menu checks and toolbar buttons follow
// the mode, stitches drawn with the mouse get their reflected copy at once,
// and the right button only places the axis.
#include <optional>

#include "GridMouseFixture.h"
#include "mainwindow/MirrorModeControl.h"
#include "model/MirrorMode.h"

namespace {

using gemo::Cmd;
using gemo::STITCH_FKNOT;
using gemo::STITCH_RTENT;
using gemo::STITCH_TENT;
using gemo::STITCH_VERT;
using testsupport::GridMouseTest;
using testsupport::Sq;

using MirrorModeTest = GridMouseTest;

// The steps share one window and run in order, so each one starts from the mode the step before
// left.
TEST_F(MirrorModeTest, MenuChecksAndToolbarButtonsFollowTheMode) {
    struct Step {
        const char* what;
        std::function<void()> act;
        bool active;
        int16_t kind;  // when active
        bool none, horizontal, vertical, buttonV, buttonH;
    };
    // id and key are captured by value because the lambdas are stored in the table and run later,
    // after the helper call that built them has returned.
    auto item = [&](Cmd id) { return [this, id] { window->action(id)->trigger(); }; };
    auto button = [&](const char* key) { return [this, key] { window->toolButton(key)->trigger(); }; };
    const std::vector<Step> steps = {
        {"at start", [] {}, false, 0, true, false, false, false, false},
        {"Mirror Vertical", item(Cmd::MirrorVertical), true, 1, false, false, true, true, false},
        {"Mirror Vertical again", item(Cmd::MirrorVertical), false, 0, true, false, false, false, false},
        {"Mirror Horizontal", item(Cmd::MirrorHorizontal), true, 2, false, true, false, false, true},
        {"MIRRORMODE_V pressed", button("MIRRORMODE_V"), true, 1, false, false, true, true, false},
        {"MIRRORMODE_V raised", button("MIRRORMODE_V"), false, 0, true, false, false, false, false},
        {"MIRRORMODE_H pressed", button("MIRRORMODE_H"), true, 2, false, true, false, false, true},
        {"Mirror Vertical while horizontal", item(Cmd::MirrorVertical), true, 1, false, false, true, true, false},
        {"None", item(Cmd::MirrorNone), false, 0, true, false, false, false, false},
        {"None again", item(Cmd::MirrorNone), false, 0, true, false, false, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        const gemo::MirrorMode& mode = window->mirrorMode();
        EXPECT_EQ(mode.isActive(), s.active);
        // kind is only compared while the mode is active; for the inactive steps the table holds 0
        // as a placeholder.
        if (s.active) {
            EXPECT_EQ(mode.kind(), s.kind);
        }
        EXPECT_EQ(window->action(Cmd::MirrorNone)->isChecked(), s.none);
        EXPECT_EQ(window->action(Cmd::MirrorHorizontal)->isChecked(), s.horizontal);
        EXPECT_EQ(window->action(Cmd::MirrorVertical)->isChecked(), s.vertical);
        EXPECT_EQ(window->toolButton("MIRRORMODE_V")->isChecked(), s.buttonV);
        EXPECT_EQ(window->toolButton("MIRRORMODE_H")->isChecked(), s.buttonH);
    }
}

TEST_F(MirrorModeTest, StitchesDrawnWithTheMouseGetTheirMirrorImage) {
    struct Placed {
        int16_t type;
        Sq at;
    };
    struct Case {
        const char* name;
        int16_t kind;
        std::optional<Sq> axisClick;  // a right click before drawing
        int16_t type;
        std::vector<Sq> path;  // a left drag
        std::vector<Placed> expected;
        int32_t axisColumn, axisRow;
    };
    // In these cases a square at column c, mirrored about column 10, lands at 19 − c: 4 to 15, 5
    // to 14, 6 to 13. About row 10, row 4 goes to 15 in the same way. With the axis at column 3,
    // column 8 would go to −3, outside the design, so no copy is made.
    const std::vector<Case> cases = {
        {"kind 1 about column 10: a tent becomes a reverse tent", 1, Sq{10, 8, 5}, STITCH_TENT, {{4, 5, 9}},
         {{STITCH_TENT, {4, 5, 9}}, {STITCH_RTENT, {15, 5, 9}}}, 10, 8},
        {"kind 2 about row 10: a vertical back stitch stays one", 2, Sq{8, 10, 5}, STITCH_VERT, {{3, 4, 8}},
         {{STITCH_VERT, {3, 4, 8}}, {STITCH_VERT, {3, 15, 8}}}, 8, 10},
        {"the first knot fixes the axis; its corner point is mirrored", 1, std::nullopt, STITCH_FKNOT, {{5, 5, 9}},
         {{STITCH_FKNOT, {5, 5, 9}}, {STITCH_FKNOT, {5, 5, 7}}}, 5, 5},
        {"every square of a drag is mirrored", 1, Sq{10, 8, 5}, STITCH_TENT, {{4, 5, 9}, {6, 5, 9}},
         {{STITCH_TENT, {4, 5, 9}},
          {STITCH_TENT, {5, 5, 9}},
          {STITCH_TENT, {6, 5, 9}},
          {STITCH_RTENT, {15, 5, 9}},
          {STITCH_RTENT, {14, 5, 9}},
          {STITCH_RTENT, {13, 5, 9}}},
         10, 8},
        {"a mirror image outside the design is left out", 1, Sq{3, 8, 5}, STITCH_TENT, {{8, 5, 9}},
         {{STITCH_TENT, {8, 5, 9}}}, 3, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a fresh 24 by 24 design and redraws the surface, so stitches and the
        // axis from the case before cannot leak in.
        app.pattern->Initialize(24, 24, 7, 7);
        surface()->repaintAll();
        (void)surface()->image();
        window->mirrorControl().MirrorOn(c.kind);
        window->SetStitchType(c.type);
        // The right click places the axis before drawing. Without it, as in the knot case, the
        // first stitch drawn sets the axis.
        if (c.axisClick) drag(Qt::RightButton, {*c.axisClick});
        drag(Qt::LeftButton, c.path);
        std::set<std::string> expected;
        for (const Placed& e : c.expected) expected.insert(stitch(e.type, e.at));
        EXPECT_EQ(liveStitches(), expected);
        EXPECT_EQ(window->mirrorMode().axisColumn(), c.axisColumn);
        EXPECT_EQ(window->mirrorMode().axisRow(), c.axisRow);
        // The surface image already shows both the stitch and its copy when the drag ends, with no
        // full redraw needed.
        EXPECT_TRUE(imageIsUpToDate());  // mirror images were drawn as they were placed
        // Turning the mode off after each case means the next MirrorOn starts with no axis set.
        window->mirrorControl().MirrorOff();
    }
}

TEST_F(MirrorModeTest, TheRightButtonOnlyMovesTheAxis) {
    // The stitch is put straight into the pattern, bypassing the mouse, so it is part of the state
    // the right drag must leave alone.
    app.pattern->SetStitchByType(STITCH_TENT, 6, 5, 9, 1);
    const std::set<std::string> before = liveStitches();
    // An undone step stays undone: placing the axis closes no step.
    drag(Qt::LeftButton, {{3, 3, 9}});
    window->editUndo();
    window->run(Cmd::MirrorVertical);
    // A right drag over two squares moves the axis to the last square, 9, 7, and neither adds nor
    // removes a stitch.
    drag(Qt::RightButton, {{6, 5, 9}, {9, 7, 9}});
    EXPECT_EQ(liveStitches(), before);
    EXPECT_EQ(window->mirrorMode().axisColumn(), 9);
    EXPECT_EQ(window->mirrorMode().axisRow(), 7);
    EXPECT_EQ(undoCaption(), "Undo");
    // Turning the mode on again clears the axis.
    window->run(Cmd::MirrorHorizontal);
    EXPECT_EQ(window->mirrorMode().axisColumn(), 0);
}

}  // namespace
