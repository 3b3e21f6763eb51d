// The edit box with the mouse and the Edit menu: selecting lifts the squares'
// stitches into a floating block, a drag moves them, Cut, Copy, Paste (with
// the resize question), Select All, Erase (also the Delete key), Copy To,
// Paste From, flip and rotate, each one undo step; the zoom tool and the
// generation of cut lines. The overlays leave the grid as a repaint shows it.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QProgressBar>
#include <functional>

#include <sstream>

#include "CutLinesCommand.h"
#include "GridMouseFixture.h"
#include "editing/CutLineGeneration.h"
#include "editing/EditBox.h"

namespace {

using gemo::Cmd;
using gemo::CutLineRecord;
using gemo::MsgAnswer;
using gemo::StitchRecord;
using testsupport::GridMouseTest;
using testsupport::Sq;

// The fixture adds helpers over the grid mouse fixture. SetUp sets the window's build-cuts delay
// to zero before each test.
class EditBoxTest : public GridMouseTest {
protected:
    void SetUp() override {
        GridMouseTest::SetUp();
        window->setBuildCutsDelay(0);
    }
    gemo::EditBox& box() { return window->editBox(); }
    // Stitches placed straight into the design are shown before the tool starts.
    void editMode() {
        // Repainting first means later imageIsUpToDate checks start from a surface that already
        // shows the stitches written directly to the pattern.
        surface()->repaintAll();
        window->run(Cmd::DrawModeEditBox);
    }
    // A rubber band from one square to another (centres).
    void select(Sq from, Sq to) { drag(Qt::LeftButton, {from, to}); }
    // This writes straight to the pattern, not through a window command, with 5 as the third
    // coordinate and colour 1 unless given. tentAt gives the matching text used in liveStitches
    // sets.
    void tent(int16_t x, int16_t y, uint8_t colour = 1) {
        app.pattern->SetStitchByType(gemo::STITCH_TENT, x, y, 5, colour);
    }
    std::string tentAt(int16_t x, int16_t y, uint8_t colour = 1) { return stitch(gemo::STITCH_TENT, {x, y, 5}, colour); }
    void key(int k) {
        // Keys go to the focused widget when there is one, else to the drawing surface, so the
        // widget that handles shortcuts receives them.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : surface();
        QTest::keyClick(target, static_cast<Qt::Key>(k));
    }
    bool enabled(Cmd id) { return window->action(id)->isEnabled(); }
    bool buttonEnabled(const char* key) { return window->toolButton(QString::fromLatin1(key))->isEnabled(); }
    std::vector<CutLineRecord> cutLines() const {
        std::vector<CutLineRecord> out;
        // Cut lines are numbered from 1 up to GetAutoOutlineCount inclusive, so a count of zero
        // gives an empty list.
        for (int32_t i = 1; i <= app.pattern->GetAutoOutlineCount(); ++i) out.push_back(app.pattern->cutLine(i));
        return out;
    }
};

TEST_F(EditBoxTest, ASelectionFloatsItsStitchesAndADragMovesThemAsOneUndoStep) {
    tent(4, 4, 2);
    tent(5, 5, 3);
    // One end inside the box, one outside: neither lifted nor moved.
    app.pattern->SetStitch(6, 4, 14, 7, 4, 13, 1, gemo::STITCH_HORZ);
    editMode();
    // With no selection there is nothing to cut, so both the menu action and the toolbar button
    // start disabled.
    EXPECT_FALSE(enabled(Cmd::EditCut));
    EXPECT_FALSE(buttonEnabled("Cut"));
    press(Qt::LeftButton, {3, 3, 5});
    moveTo({6, 6, 5});
    EXPECT_TRUE(box().shown());
    EXPECT_TRUE(imageIsUpToDate());  // the rubber band is an overlay
    release(Qt::LeftButton, {6, 6, 5});
    ASSERT_TRUE(box().exists());
    // The box includes both corner squares: a press at (3,3) and a release at (6,6) give 3,3,6,6.
    // Only the two tents lie fully inside, so the lifted block holds 2 stitches.
    EXPECT_EQ(box().box(), (gemo::BoxRect{3, 3, 6, 6}));
    ASSERT_TRUE(box().block());
    EXPECT_EQ(box().block()->StitchCount(), 2);
    EXPECT_TRUE(enabled(Cmd::EditCut));
    EXPECT_TRUE(enabled(Cmd::Rotate90));
    EXPECT_TRUE(buttonEnabled("Copy"));
    // Paste stays disabled because nothing has been cut or copied yet.
    EXPECT_FALSE(buttonEnabled("Paste"));
    EXPECT_TRUE(imageIsUpToDate());

    // Pressing inside an existing box starts a move rather than a new rubber band.
    press(Qt::LeftButton, {4, 4, 5});
    moveTo({8, 6, 5});
    moveTo({10, 9, 5});
    // The box follows the pointer's offset from the press. From (4,4) to (10,9) is +6,+5, which
    // takes 3,3,6,6 to 9,8,12,11. The earlier move to (8,6) does not affect the end.
    EXPECT_EQ(box().box(), (gemo::BoxRect{9, 8, 12, 11}));
    EXPECT_TRUE(imageIsUpToDate());  // the block floats over the grid
    release(Qt::LeftButton, {10, 9, 5});
    // Releasing writes the block and ends the box. The tents land at (10,9) and (11,10), and the
    // half-inside stitch stays where it was.
    EXPECT_FALSE(box().exists());
    EXPECT_EQ(liveStitches(), (std::set<std::string>{tentAt(10, 9, 2), tentAt(11, 10, 3),
                                                      "3:6,4/14-7,4/13:c1"}));
    EXPECT_EQ(undoCaption(), "Undo Move Section");
    EXPECT_TRUE(imageIsUpToDate());
    // One undo puts both tents back at their first places, which shows that the lift and the drop
    // are a single step.
    window->run(Cmd::EditUndo);
    EXPECT_EQ(liveStitches(), (std::set<std::string>{tentAt(4, 4, 2), tentAt(5, 5, 3), "3:6,4/14-7,4/13:c1"}));
}

TEST_F(EditBoxTest, DraggingPastTheEdgeStopsAtIt) {
    editMode();
    select({20, 2, 5}, {22, 3, 5});
    press(Qt::LeftButton, {21, 2, 5});
    moveTo({24, 2, 5});
    // A +3 move from the press at (21,2) would put the right edge at 25. It stops at the 24-square
    // grid's last column, so the box keeps its width as 22..24.
    EXPECT_EQ(box().box(), (gemo::BoxRect{22, 2, 24, 3}));
    moveTo({1, 1, 5});
    // The move back to (1,1) would take the box to column 0. It is held at the first column and
    // row, giving 1,1,3,2.
    EXPECT_EQ(box().box(), (gemo::BoxRect{1, 1, 3, 2}));
    release(Qt::LeftButton, {1, 1, 5});
}

// The Delete key goes through key(), which sends it to the focused widget. It erases only the tent
// inside the box.
TEST_F(EditBoxTest, DeleteErasesTheBoxInModeThreeAsOneUndoStep) {
    tent(4, 4);
    tent(9, 9);
    editMode();
    select({3, 3, 5}, {5, 5, 5});
    key(Qt::Key_Delete);
    EXPECT_FALSE(box().exists());
    EXPECT_EQ(liveStitches(), (std::set<std::string>{tentAt(9, 9)}));
    EXPECT_EQ(undoCaption(), "Undo Erase");
    EXPECT_TRUE(imageIsUpToDate());
    window->run(Cmd::EditUndo);
    EXPECT_EQ(liveStitches(), (std::set<std::string>{tentAt(4, 4), tentAt(9, 9)}));
}

TEST_F(EditBoxTest, CutThenPasteTwiceGivesTwoCopiesAndFlippingOneLeavesTheClipboard) {
    tent(4, 4, 2);
    editMode();
    select({3, 3, 5}, {5, 5, 5});
    window->run(Cmd::EditCut);
    EXPECT_EQ(undoCaption(), "Undo Cut");
    EXPECT_TRUE(liveStitches().empty());
    EXPECT_TRUE(enabled(Cmd::EditPaste));
    EXPECT_TRUE(buttonEnabled("Paste"));
    EXPECT_FALSE(buttonEnabled("Cut"));
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());  // other programs get a picture

    window->run(Cmd::EditPaste);
    EXPECT_EQ(undoCaption(), "Undo Paste");
    // A pasted block is marked MOVE_PASTED, so dropping it writes a copy and erases nothing at its
    // first place.
    EXPECT_EQ(box().moveKind(), gemo::EditBox::MOVE_PASTED);
    EXPECT_EQ(box().box(), (gemo::BoxRect{1, 1, 3, 3}));  // at the first visible square
    EXPECT_TRUE(imageIsUpToDate());
    // Dragged somewhere and written there; its first place is not erased.
    press(Qt::LeftButton, {2, 2, 5});
    moveTo({12, 12, 5});
    release(Qt::LeftButton, {12, 12, 5});
    EXPECT_EQ(liveStitches(), (std::set<std::string>{tentAt(12, 12, 2)}));

    window->run(Cmd::EditPaste);
    // The clipboard pointer is taken before the flip. The floating block's pointer then differs,
    // and the clipboard's first stitch is still a tent, so the flip worked on a separate block.
    const auto clipboard = box().clipboard();
    window->run(Cmd::FlipHorizontal);
    EXPECT_EQ(undoCaption(), "Undo Flip");
    EXPECT_NE(box().block(), clipboard);
    EXPECT_EQ(clipboard->stitch(1).StitchType, gemo::STITCH_TENT);
    // A change of draw mode writes the floating block.
    window->run(Cmd::DrawModeStitches);
    EXPECT_EQ(liveStitches(), (std::set<std::string>{tentAt(12, 12, 2), "2:2,1/17-3,2/10:c2"}));
    EXPECT_TRUE(imageIsUpToDate());
}

TEST_F(EditBoxTest, RotatingErasesTheFirstPlaceOnceAndTurnsTheBoxAroundItsCentre) {
    // A Gobelin stitch from (5, 5) to (7, 6) in a 3 x 4 box at (5, 5).
    int16_t sx = 5, sy = 5, ex = 7, ey = 6;
    app.pattern->SetLongStitch(sx, sy, ex, ey, 1);
    tent(15, 15);
    editMode();
    select({5, 5, 5}, {7, 8, 5});
    window->run(Cmd::Rotate90);
    EXPECT_EQ(undoCaption(), "Undo Rotate");
    // Rotating swaps the box's sides about its centre: 5..7 by 5..8 (three wide, four tall)
    // becomes 4..7 by 6..8 (four wide, three tall).
    EXPECT_EQ(box().box(), (gemo::BoxRect{4, 6, 7, 8}));
    EXPECT_EQ(liveStitches(), (std::set<std::string>{tentAt(15, 15)}));  // erased, floating
    EXPECT_TRUE(imageIsUpToDate());
    // Halves round to even, so turning back lands one square off.
    window->run(Cmd::Rotate270);
    // Turning back gives columns 4..6 and rows 6..9 instead of the first 5..7 and 5..8.
    EXPECT_EQ(box().box(), (gemo::BoxRect{4, 6, 6, 9}));
    window->run(Cmd::DrawModeStitches);
    EXPECT_EQ(liveStitches(), (std::set<std::string>{tentAt(15, 15), "5:4,6/17-6,7/10:c1"}));
    // The undo of the last turn gives the design as it was seen before it:
    // the first place erased and the once-turned block where it floated.
    window->run(Cmd::EditUndo);
    EXPECT_EQ(liveStitches(), (std::set<std::string>{tentAt(15, 15), "5:6,8/12-7,6/15:c1"}));
}

TEST_F(EditBoxTest, PastingALargerBlockAsksToEnlargeTheDesign) {
    const std::string big = dir.file("big.GMP");
    {
        gemo::Pattern p;
        p.Initialize(30, 28, 7, 7);
        p.SetStitchByType(gemo::STITCH_TENT, 2, 2, 5, 1);
        p.SetStitchByType(gemo::STITCH_TENT, 29, 27, 5, 1);
        // The saved 30 by 28 design has tents at (2,2) and (29,27). The second tent lies outside
        // the 24-square current design.
        ASSERT_EQ(p.Save(big), 0);
    }
    {
        SCOPED_TRACE("No: the box is larger than the design, and nothing outside it is kept");
        dialogs->answers = {QString::fromStdString(big)};
        messages.answers = {MsgAnswer::No};
        window->run(Cmd::EditPasteFrom);
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.texts()[0], "The Copied pattern is larger than your current pattern.\n"
                                       "Do you wish to increase the size of the current pattern?");
        // Answering No keeps the width at 24 while the box spans 30 by 28. Writing the block keeps
        // only the tent that falls inside the design.
        EXPECT_EQ(app.pattern->GetPatternWidth(), 24);
        EXPECT_EQ(box().box(), (gemo::BoxRect{1, 1, 30, 28}));
        EXPECT_EQ(undoCaption(), "Undo Paste From");
        window->run(Cmd::DrawModeStitches);
        EXPECT_EQ(liveStitches(), (std::set<std::string>{tentAt(2, 2)}));
    }
    {
        SCOPED_TRACE("Yes: the design grows to hold it");
        // Clearing calls leaves only this paste's messages in texts(). Paste From left the block
        // on the clipboard, so a plain Paste asks the same question.
        messages.calls.clear();
        messages.answers = {MsgAnswer::Yes};
        window->run(Cmd::EditPaste);
        EXPECT_EQ(app.pattern->GetPatternWidth(), 30);
        EXPECT_EQ(app.pattern->GetPatternHeight(), 28);
        window->run(Cmd::DrawModeStitches);
        EXPECT_EQ(liveStitches(), (std::set<std::string>{tentAt(2, 2), tentAt(29, 27)}));
        window->run(Cmd::EditUndo);
        // A single undo brings the width back to 24, so growing the design and pasting form one
        // undo step.
        EXPECT_EQ(app.pattern->GetPatternWidth(), 24);
    }
    {
        SCOPED_TRACE("a file that does not load keeps the clipboard");
        // The clipboard pointer is compared before and after, which shows that a file that fails
        // to load leaves it unchanged. Only the " loading " part of the last message is checked.
        const auto before = box().clipboard();
        dialogs->answers = {QString::fromStdString(dir.file("missing.GMP"))};
        messages.calls.clear();
        window->run(Cmd::EditPasteFrom);
        EXPECT_EQ(box().clipboard(), before);
        ASSERT_FALSE(messages.texts().empty());
        EXPECT_NE(messages.texts().back().find(" loading "), std::string::npos);
    }
}

TEST_F(EditBoxTest, SelectAllAndCopyToSaveTheBlockAsAPatternFile) {
    tent(4, 4, 2);
    window->run(Cmd::EditSelectAll);
    // Select All also switches the draw mode to the edit box and selects the whole 24 by 24
    // design.
    EXPECT_EQ(window->drawMode(), gemo::DRAWMODE_EDITBOX);
    EXPECT_EQ(box().box(), (gemo::BoxRect{1, 1, 24, 24}));
    const std::string path = dir.file("copy.GMP");
    dialogs->answers = {QString::fromStdString(path)};
    window->run(Cmd::EditCopyTo);
    gemo::Pattern saved;
    ASSERT_EQ(saved.Load(path), 0);
    // Copy To wrote the block as a full pattern file: the same width and the one tent with its
    // colour.
    EXPECT_EQ(saved.GetPatternWidth(), 24);
    ASSERT_EQ(saved.StitchCount(), 1);
    EXPECT_EQ(text(saved.stitch(1)), tentAt(4, 4, 2));
    EXPECT_TRUE(box().exists());  // the box and the design stay
    window->run(Cmd::EditCopy);
    EXPECT_TRUE(enabled(Cmd::EditPaste));
    // A path that cannot be written gives one message naming it.
    const std::string nowhere = dir.file("no such folder/copy.GMP");
    dialogs->answers = {QString::fromStdString(nowhere)};
    window->run(Cmd::EditCopyTo);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"error saving pattern: 76\nPath not found: " + nowhere});
}

TEST_F(EditBoxTest, TheZoomToolFitsTheDraggedSquaresAndGoesBackToTheToolBefore) {
    window->run(Cmd::DrawModeCutLines);
    window->toolButton(QStringLiteral("ZOOMTOOL"))->trigger();
    ASSERT_EQ(window->drawMode(), gemo::DRAWMODE_ZOOMTOOL);
    // The edit-box action stays checked while the zoom tool is in use.
    EXPECT_TRUE(window->action(Cmd::DrawModeEditBox)->isChecked());
    // F1 in the zoom tool asks for the help contents.
    key(Qt::Key_F1);
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_NE(messages.texts().back().find("Help Contents"), std::string::npos);
    select({5, 6, 5}, {8, 9, 5});
    // Finishing the drag returns to the cut-lines mode that was active before and unchecks the
    // zoom button. It fits columns 5..8 and rows 6..9 to the view, which needs a zoom above 200.
    EXPECT_EQ(window->drawMode(), gemo::DRAWMODE_CUTLINES);
    EXPECT_FALSE(window->toolButton(QStringLiteral("ZOOMTOOL"))->isChecked());
    EXPECT_GT(window->geometry().zoom(), 200);
    EXPECT_EQ(window->geometry().firstVisibleCol(), 5);
    EXPECT_EQ(window->geometry().firstVisibleRow(), 6);
    EXPECT_FALSE(box().exists());
    EXPECT_TRUE(imageIsUpToDate());
}

TEST_F(EditBoxTest, GenerateCutLinesAsksBeforeReplacingAndIsOneUndoStep) {
    tent(5, 6);
    app.pattern->SetStitch(10, 10, 14, 15, 10, 13, 1, gemo::STITCH_LONG);
    // The expected lines come from generating on a copy made before the existing line is logged.
    // The window's result must therefore depend on the stitches alone.
    gemo::Pattern expected = *app.pattern;
    gemo::GenerateCutLines(expected);
    // One existing line, 1,1,1,5, is what makes the command ask before replacing.
    app.pattern->logAutoOutlines(1, 1, 1, 5);
    messages.answers = {MsgAnswer::No};
    window->run(Cmd::GenerateCutLines);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "This will clear all of your currently defined cut lines.\r\n\r\n"
                                   "Are you sure you wish to continue?");
    EXPECT_EQ(cutLines(), (std::vector<CutLineRecord>{{1, 1, 1, 5}}));
    // After No, the lines are unchanged and the undo caption names no command.
    EXPECT_EQ(undoCaption(), "Undo");

    // The second run has no answer queued and goes ahead, replacing the lines.
    window->run(Cmd::GenerateCutLines);
    std::vector<CutLineRecord> want;
    for (int32_t i = 1; i <= expected.GetAutoOutlineCount(); ++i) want.push_back(expected.cutLine(i));
    EXPECT_EQ(cutLines(), want);
    EXPECT_EQ(undoCaption(), "Undo Undo Generate Cut Lines");
    EXPECT_TRUE(imageIsUpToDate());
    window->run(Cmd::EditUndo);
    EXPECT_EQ(cutLines(), (std::vector<CutLineRecord>{{1, 1, 1, 5}}));
}

}  // namespace

namespace {

// The command-line tool and the window command run on the same saved design. The lines read back
// from the tool's output file are what the window must produce.
TEST_F(EditBoxTest, TheToolCommandGivesTheCutLinesOfTheWindowCommand) {
    const std::string in = dir.file("design.GMP"), out = dir.file("lines.GMP");
    {
        gemo::Pattern p;
        p.Initialize(20, 16, 7, 7);
        // Integer division places the tents at (3,3), (5,4), (7,5), (9,6) and (11,7), a diagonal
        // run.
        for (int16_t x = 3; x < 12; x += 2) p.SetStitchByType(gemo::STITCH_TENT, x, static_cast<int16_t>(x / 2 + 2), 5, 1);
        p.SetStitch(2, 12, 16, 2, 15, 11, 1, gemo::STITCH_LONG);
        p.SetStitch(6, 13, 14, 7, 13, 13, 1, gemo::STITCH_HORZ);
        p.SetStitch(7, 13, 14, 8, 13, 13, 1, gemo::STITCH_HORZ);
        ASSERT_EQ(p.Save(in), 0);
    }
    std::ostringstream sink;
    // Both output streams go to one sink, since only the return code is checked.
    ASSERT_EQ(gemo::tool::runCutLines({in, out}, sink, sink), 0);
    gemo::Pattern fromTool;
    ASSERT_EQ(fromTool.Load(out), 0);
    ASSERT_EQ(window->LoadPatternFile(QString::fromStdString(in)), 0);
    window->run(Cmd::GenerateCutLines);
    std::vector<CutLineRecord> want;
    for (int32_t i = 1; i <= fromTool.GetAutoOutlineCount(); ++i) want.push_back(fromTool.cutLine(i));
    // A non-empty list keeps the comparison below from passing with two empty results.
    EXPECT_FALSE(want.empty());
    EXPECT_EQ(cutLines(), want);
}

}  // namespace

namespace {

TEST_F(EditBoxTest, EachBlockCommandIsUndoneByOneUndo) {
    const std::string file = writePattern("one.GMP", 6);  // a tent at (2, 2)
    struct Case {
        const char* label;
        std::function<void()> act;
    };
    // The flip, rotate and paste cases then switch to stitches mode to write the floating block.
    // One undo must take back both the command and that write.
    const std::vector<Case> cases = {
        {"Undo Cut", [&] { window->run(Cmd::EditCut); }},
        {"Undo Flip", [&] { window->run(Cmd::FlipVertical); window->run(Cmd::DrawModeStitches); }},
        {"Undo Rotate", [&] { window->run(Cmd::Rotate180); window->run(Cmd::DrawModeStitches); }},
        {"Undo Paste", [&] { window->run(Cmd::EditCopy); window->run(Cmd::EditPaste);
                             window->run(Cmd::DrawModeStitches); }},
        {"Undo Paste From", [&] { dialogs->answers = {QString::fromStdString(file)};
                                  window->run(Cmd::EditPasteFrom); window->run(Cmd::DrawModeStitches); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from a fresh 24 by 24 design with undo cleared, so the caption and the
        // single undo belong to that case alone.
        app.pattern->Initialize(24, 24, 7, 7);
        app.undo->ClearUndo();
        tent(4, 4, 2);
        tent(6, 5, 3);
        editMode();
        select({3, 3, 5}, {6, 5, 5});
        const std::set<std::string> before = liveStitches();
        c.act();
        // The command must change the live stitches, so a case that did nothing fails before the
        // undo check.
        EXPECT_NE(liveStitches(), before);
        EXPECT_EQ(undoCaption(), c.label);
        window->run(Cmd::EditUndo);
        EXPECT_EQ(liveStitches(), before);
        EXPECT_FALSE(box().exists());
        EXPECT_TRUE(imageIsUpToDate());
    }
}

}  // namespace

namespace {

TEST_F(EditBoxTest, UndoingStitchesUnderASelectionEndsTheBoxSoItsOldCopyIsNeverWritten) {
    window->run(Cmd::DrawModeStitches);
    drag(Qt::LeftButton, {{4, 4, 5}});  // a tent stitch, one undo step
    ASSERT_EQ(liveStitches().size(), 1u);
    editMode();
    select({3, 3, 5}, {5, 5, 5});
    // Undo removes the tent that the box had lifted. The box must end, so its copy of the tent is
    // not written back later.
    window->run(Cmd::EditUndo);
    EXPECT_FALSE(box().exists());
    EXPECT_TRUE(liveStitches().empty());
    EXPECT_TRUE(imageIsUpToDate());
}

}  // namespace
