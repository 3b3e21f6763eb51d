// Gobelin stitches and cut lines with the mouse: drags lay them, clicks and
// the right button pick the nearest one, its ends can be dragged, the pop-up
// items erase or recolour it, and each change comes back with one undo. The
// drawing line and the handles leave the grid exactly as a repaint shows it.
#include <QMenu>

#include "GridMouseFixture.h"
#include "editing/LineToolState.h"

namespace {

using gemo::CutLineRecord;
using testsupport::GridMouseTest;
using testsupport::Sq;

// Builds on the grid mouse fixture with short names for the window's line tool state, a blank
// design, clicks and undo, and a way to read the cut lines back in their stored order.
class LineToolsTest : public GridMouseTest {
protected:
    gemo::LineToolState& lines() { return window->lineTools(); }
    // Whole-pixel squares (24 pixels), so points halfway between lines are exact.
    void wholePixelSquares() { window->applyZoom(175); }
    // Every case starts from a blank 24 by 24 design with no picked line and no drawing line. The
    // repaint afterwards gives imageIsUpToDate a clean image to compare against. Without the
    // reset, a selection from an earlier case would carry into the next one.
    void fresh() {
        app.pattern->Initialize(24, 24, 7, 7);
        lines().reset();
        surface()->repaintAll();
    }
    // A press and a release on the same square. This is what opens the pop-up menus in the tests
    // below.
    void rightClick(Sq s) {
        press(Qt::RightButton, s);
        release(Qt::RightButton, s);
    }
    // A drag with one point, so the press and release land on the same square with no move between
    // them.
    void click(Sq s) { drag(Qt::LeftButton, {s}); }
    void undo() { window->editUndo(); }
    std::vector<CutLineRecord> cutLines() const {
        std::vector<CutLineRecord> out;
        // Cut lines are read from 1 up to the count, so the vector keeps their stored order. This
        // lets a test check where an undo puts a line back.
        for (int32_t i = 1; i <= app.pattern->GetAutoOutlineCount(); ++i) out.push_back(app.pattern->cutLine(i));
        return out;
    }
    // The pop-up opened by the right button; closed again so no test waits on it.
    bool closeMenu(QMenu* menu) {
        // Visibility is read before hiding, so the result tells whether the right button opened
        // this menu at all.
        const bool shown = menu->isVisible();
        menu->hide();
        return shown;
    }
    void addLong(int16_t sx, int16_t sy, int16_t ex, int16_t ey, uint8_t colour = 1) {
        ASSERT_GT(app.pattern->SetLongStitch(sx, sy, ex, ey, colour), 0);
    }
};

// Only the first and last points of the path decide the stitch. In "across" the detour through 9,9
// leaves no mark, and dragging the other way gives the same stored stitch.
TEST_F(LineToolsTest, ADragLaysOneGobelinStitchThatUndoTakesBack) {
    struct Case {
        const char* name;
        std::vector<Sq> path;
        std::string stitch;
    };
    const std::vector<Case> cases = {
        {"across", {{3, 5, 5}, {9, 9, 5}, {5, 5, 5}}, "5:3,5/14-5,5/13:c2"},
        {"right to left gives the same stitch", {{5, 5, 5}, {3, 5, 5}}, "5:3,5/14-5,5/13:c2"},
        {"down", {{5, 7, 5}, {5, 3, 5}}, "5:5,3/16-5,7/11:c2"},
        {"falling", {{3, 3, 5}, {6, 7, 5}}, "5:3,3/17-6,7/10:c2"},
        {"rising", {{6, 3, 1}, {3, 7, 9}}, "5:3,7/12-6,3/15:c2"},
        {"one square across is a horizontal stitch", {{3, 5, 5}, {4, 5, 5}}, "3:3,5/14-4,5/13:c2"},
    };
    // The type and colour are set once, before the loop, so every case lays a colour 2 Gobelin
    // stitch.
    window->SetStitchType(gemo::STITCH_LONG);
    window->SetCurrentColour(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        drag(Qt::LeftButton, c.path);
        EXPECT_EQ(liveStitches(), std::set<std::string>{c.stitch});
        EXPECT_FALSE(lines().lineActive());
        EXPECT_TRUE(imageIsUpToDate());  // the drawing line is gone, the stitch drawn
        EXPECT_EQ(undoCaption(), "Undo Gobelin Stitch");
        // A single undo removes the whole stitch that the drag laid.
        undo();
        EXPECT_TRUE(liveStitches().empty());
        EXPECT_TRUE(imageIsUpToDate());
    }
}

// Ctrl on the click keeps the line anchored at 5,5. The later drag from 8,8 ends it at 9,9, so the
// stitch runs from the Ctrl-click square, not from where that drag began.
TEST_F(LineToolsTest, AClickWithCtrlKeepsTheLineUntilADragElsewhereEndsIt) {
    window->SetStitchType(gemo::STITCH_LONG);
    press(Qt::LeftButton, {5, 5, 5}, Qt::ControlModifier);
    // The release is sent through QTest directly so that Ctrl is held on the release too.
    QTest::mouseRelease(surface(), Qt::LeftButton, Qt::ControlModifier, pixelOf({5, 5, 5}));
    EXPECT_TRUE(lines().lineActive());
    moveTo({8, 8, 5});
    drag(Qt::LeftButton, {{8, 8, 5}, {9, 9, 5}});
    EXPECT_EQ(liveStitches(), std::set<std::string>{"5:5,5/17-9,9/10:c1"});
    EXPECT_FALSE(lines().lineActive());
    EXPECT_TRUE(imageIsUpToDate());
}

// Whole-pixel squares put the point between rows 5 and 6 at exactly the same distance from both
// stitches, so a tie really happens.
TEST_F(LineToolsTest, TheRightButtonPicksTheNearestGobelinStitchAndTheEarlierOnATie) {
    wholePixelSquares();
    window->SetStitchType(gemo::STITCH_LONG);
    const std::string row5 = "5:3,5/14-9,5/13:c1", row6 = "5:3,6/14-9,6/13:c1";
    struct Case {
        const char* name;
        bool row6First;
        Sq at;
        std::string picked;  // empty: nothing
    };
    // The two tie cases differ only in storage order, which shows that the earlier stored stitch
    // wins, not the upper row. Column 11 lies past the stitches' last column, 9.
    const std::vector<Case> cases = {
        {"halfway: the one stored first", false, {6, 5, 8}, row5},
        {"halfway: the one stored first (other order)", true, {6, 5, 8}, row6},
        {"the nearer one", false, {6, 6, 5}, row6},
        {"more than 20 pixels from both", false, {6, 10, 5}, ""},
        {"beyond the ends", false, {11, 5, 5}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // The order of the addLong calls decides which stitch is stored first.
        if (c.row6First) addLong(3, 6, 9, 6);
        addLong(3, 5, 9, 5);
        if (!c.row6First) addLong(3, 6, 9, 6);
        surface()->repaintAll();
        rightClick(c.at);
        // The pop-up opens in every case, even when no stitch is near enough to be picked.
        EXPECT_TRUE(closeMenu(window->longStitchMenu()));
        // This is fatal, so selectedGobelin is never read when nothing was picked.
        ASSERT_EQ(lines().gobelinSelected(), !c.picked.empty());
        if (!c.picked.empty()) {
            EXPECT_EQ(text(lines().selectedGobelin()), c.picked);
        }
        EXPECT_TRUE(imageIsUpToDate());  // handles, when any, drawn as a repaint draws them
    }
}

TEST_F(LineToolsTest, PopUpItemsRecolourAndDeleteThePickedStitch) {
    window->SetStitchType(gemo::STITCH_LONG);
    addLong(3, 5, 9, 5);
    addLong(3, 9, 9, 9);
    surface()->repaintAll();
    rightClick({6, 5, 5});
    closeMenu(window->longStitchMenu());
    window->SetCurrentColour(3);
    // The flag is cleared first, so the check below shows that the recolour alone marks the design
    // changed.
    app.pattern->SetChanged(false);
    // Only the picked row-5 stitch takes the current colour 3; the row-9 stitch keeps colour 1.
    window->longStitchMenuSetToCurrentColor();
    EXPECT_EQ(liveStitches(), (std::set<std::string>{"5:3,5/14-9,5/13:c3", "5:3,9/14-9,9/13:c1"}));
    EXPECT_TRUE(app.pattern->IsChanged());  // closing now asks to save the new colour
    EXPECT_TRUE(imageIsUpToDate());

    window->longStitchMenuDelete();
    EXPECT_EQ(liveStitches(), std::set<std::string>{"5:3,9/14-9,9/13:c1"});
    EXPECT_FALSE(lines().gobelinSelected());
    EXPECT_TRUE(imageIsUpToDate());
    EXPECT_EQ(undoCaption(), "Undo Erase Gobelin Stitche");
    // Undo brings the stitch back in colour 3, so this step takes back only the erase and not the
    // recolour.
    undo();
    EXPECT_EQ(liveStitches(), (std::set<std::string>{"5:3,5/14-9,5/13:c3", "5:3,9/14-9,9/13:c1"}));
    EXPECT_TRUE(imageIsUpToDate());
}

TEST_F(LineToolsTest, DraggingAnEndOfThePickedStitchMovesItInItsOwnColour) {
    window->SetStitchType(gemo::STITCH_LONG);
    addLong(3, 5, 9, 5, 1);
    surface()->repaintAll();
    click({6, 5, 5});
    ASSERT_TRUE(lines().gobelinSelected());
    window->SetCurrentColour(2);
    // The press lands on the picked stitch's end at 9,5, and the release square 9,9 becomes its
    // new end. The point 12,12 in between leaves no trace, and the moved stitch keeps colour 1
    // rather than the current colour 2.
    drag(Qt::LeftButton, {{9, 5, 5}, {12, 12, 5}, {9, 9, 5}});
    EXPECT_EQ(liveStitches(), std::set<std::string>{"5:3,5/17-9,9/10:c1"});
    EXPECT_TRUE(imageIsUpToDate());
    EXPECT_EQ(undoCaption(), "Undo Erase Gobelin Stitche");
    undo();  // erasing and the new stitch are one step
    EXPECT_EQ(liveStitches(), std::set<std::string>{"5:3,5/14-9,5/13:c1"});
    EXPECT_TRUE(imageIsUpToDate());
}

TEST_F(LineToolsTest, ADragLaysAStraightCutLineThatUndoTakesBack) {
    struct Case {
        const char* name;
        std::vector<Sq> path;
        CutLineRecord line;  // free end first
    };
    // The line is snapped straight. A larger column span gives a horizontal line, and a row span
    // equal to or larger than it gives a vertical one. For example, 5,5 released at 9,6 spans 4
    // columns and 1 row, so it ends at 9,5. The released column is held to 24, the design's last
    // column.
    const std::vector<Case> cases = {
        {"flatter: across", {{5, 5, 5}, {9, 9, 5}, {9, 6, 5}}, {9, 5, 5, 5}},
        {"steeper: down", {{5, 5, 5}, {6, 9, 5}}, {5, 9, 5, 5}},
        {"as steep as flat: down", {{5, 5, 5}, {8, 8, 5}}, {5, 8, 5, 5}},
        {"up and left", {{5, 5, 9}, {4, 1, 1}}, {5, 1, 5, 5}},
        {"released beyond the design: ends at its last column, as drawn", {{20, 5, 5}, {27, 6, 5}}, {24, 5, 20, 5}},
    };
    window->SetDrawMode(gemo::DRAWMODE_CUTLINES);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // A line logged before the drag shows that the new one is appended after it and that undo
        // removes only the new one.
        app.pattern->logAutoOutlines(20, 20, 20, 22);
        drag(Qt::LeftButton, c.path);
        EXPECT_EQ(cutLines(), (std::vector<CutLineRecord>{{20, 20, 20, 22}, c.line}));
        EXPECT_TRUE(imageIsUpToDate());
        EXPECT_EQ(undoCaption(), "Undo Cut Line");
        undo();
        EXPECT_EQ(cutLines(), (std::vector<CutLineRecord>{{20, 20, 20, 22}}));
        EXPECT_TRUE(imageIsUpToDate());
    }
}

TEST_F(LineToolsTest, APickedCutLineIsErasedFromItsMenuAndUndoAppendsIt) {
    window->SetDrawMode(gemo::DRAWMODE_CUTLINES);
    const CutLineRecord a{5, 2, 5, 8}, b{2, 4, 9, 4};
    for (const CutLineRecord& r : {a, b}) app.pattern->logAutoOutlines(r.StartX, r.StartY, r.EndX, r.EndY);
    surface()->repaintAll();
    // The square 5,6 lies on line a's column, so a is picked over b.
    rightClick({5, 6, 1});
    EXPECT_TRUE(closeMenu(window->cutLineMenu()));
    ASSERT_TRUE(lines().cutLineSelected());
    EXPECT_EQ(lines().selectedCutLine(), a);
    EXPECT_TRUE(imageIsUpToDate());

    window->cutLineMenuDelete();
    EXPECT_EQ(cutLines(), std::vector<CutLineRecord>{b});
    EXPECT_TRUE(imageIsUpToDate());
    EXPECT_EQ(undoCaption(), "Undo Erase Cut Line");
    undo();
    // Undo appends the erased line at the end rather than at its old place, so the order becomes b
    // then a.
    EXPECT_EQ(cutLines(), (std::vector<CutLineRecord>{b, a}));
    EXPECT_TRUE(imageIsUpToDate());

    // The Delete key does the same.
    rightClick({5, 6, 1});
    closeMenu(window->cutLineMenu());
    QTest::keyClick(surface(), Qt::Key_Delete);
    EXPECT_EQ(cutLines(), std::vector<CutLineRecord>{b});
}

TEST_F(LineToolsTest, AnEndDraggedBackToItsSquareKeepsTheLineAndUndoKeepsOneCopy) {
    window->SetDrawMode(gemo::DRAWMODE_CUTLINES);
    const CutLineRecord a{5, 2, 5, 8};
    app.pattern->logAutoOutlines(a.StartX, a.StartY, a.EndX, a.EndY);
    surface()->repaintAll();
    click({5, 6, 1});
    ASSERT_TRUE(lines().cutLineSelected());
    EXPECT_EQ(undoCaption(), "Undo");  // a click adds no line and no step

    // The press grabs a's start end and the release puts it back on the same square. The line is
    // unchanged, but an erase step is still recorded; undoing it leaves one copy of a, not two.
    click({5, 2, 5});
    EXPECT_EQ(cutLines(), std::vector<CutLineRecord>{a});
    EXPECT_EQ(undoCaption(), "Undo Erase Cut Line");
    EXPECT_TRUE(imageIsUpToDate());
    undo();
    EXPECT_EQ(cutLines(), std::vector<CutLineRecord>{a});

    // A new draw mode takes the handles away.
    click({5, 6, 1});
    ASSERT_TRUE(lines().cutLineSelected());
    // Changing the draw mode drops the picked cut line.
    window->SetDrawMode(gemo::DRAWMODE_STITCHES);
    EXPECT_FALSE(lines().cutLineSelected());
    EXPECT_TRUE(imageIsUpToDate());
}

TEST_F(LineToolsTest, ClearAllCutLinesAsksFirstAndRecordsNoUndoStep) {
    app.pattern->logAutoOutlines(5, 2, 5, 8);
    app.pattern->logAutoOutlines(2, 4, 9, 4);
    app.pattern->SetChanged(false);
    // One queued answer is used for each run: No first, then Yes.
    messages.answers = {gemo::MsgAnswer::No, gemo::MsgAnswer::Yes};
    window->run(gemo::Cmd::ClearAllCutLines);
    EXPECT_EQ(cutLines().size(), 2u);
    // Answering No leaves both the lines and the changed flag as they were.
    EXPECT_FALSE(app.pattern->IsChanged());
    window->run(gemo::Cmd::ClearAllCutLines);
    EXPECT_TRUE(cutLines().empty());
    EXPECT_TRUE(app.pattern->IsChanged());  // closing now asks to save
    ASSERT_EQ(messages.calls.size(), 2u);
    EXPECT_EQ(messages.calls[1].text, "Are you sure you want to clear all of the Cut Lines?");
    EXPECT_EQ(undoCaption(), "Undo");
    EXPECT_TRUE(imageIsUpToDate());
}

}  // namespace
