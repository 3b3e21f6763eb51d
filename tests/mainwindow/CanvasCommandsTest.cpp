// Edit -> "Replace Color ...", "Canvas Size ...", "Crop to Stitches" and
// "Crop to Edit Box" through the window: menus and toolbar buttons clicked,
// dialogs played by clicks and keys, the question before stitches are lost,
// where stitches and cut lines end up, and one undo step each that undo and
// redo take back and forth exactly.
#include <QApplication>
#include <QStatusBar>
#include <QToolBar>

#include "GridMouseFixture.h"
#include "editing/EditBox.h"
#include "mainwindow/CanvasDialogs.h"
#include "palette/ModalHooks.h"
#include "support/UserInput.h"

namespace {

using gemo::Cmd;
using testsupport::Sq;
using namespace userinput;
using Bytes = std::vector<unsigned char>;

// Fixture that saves a four-stitch design with two cut lines, opens it in the window and records
// its bytes as the saved state. Its helpers drive menus, keys, toolbar buttons and scripted modal
// dialogs.
class CanvasCommandsTest : public testsupport::GridMouseTest {
protected:
    void SetUp() override {
        GridMouseTest::SetUp();
        // Four stitches in two colours, one touching the first row, and two cut lines.
        gemo::Pattern p;
        // A 24 x 24 design, so size() reads "24x24" until a command changes it.
        p.Initialize(24, 24, 7, 7);
        // The seventh argument is the colour. Stitches one and four use colour 1 and the other two
        // use colour 2, so Replace and Swap each count two stitches.
        p.SetStitch(4, 5, 12, 5, 4, 15, 1, gemo::STITCH_TENT);
        p.SetStitch(10, 8, 17, 11, 9, 10, 2, gemo::STITCH_RTENT);
        // This knot starts in row 1, so a top margin of -1 cuts it off and a crop to stitches
        // keeps row 1.
        p.SetStitch(3, 1, 9, 4, 2, 0, 2, gemo::STITCH_FKNOT);
        p.SetStitch(20, 20, 14, 21, 20, 13, 1, gemo::STITCH_HORZ);
        p.logAutoOutlines(2, 3, 8, 3);
        // This line runs from row 1 to row 25. Canvas Size with left 2 and top -1 moves it to (14,
        // 0)-(14, 24), and clipping it to (14, 1) gives the one shortened cut line.
        p.logAutoOutlines(12, 1, 12, 25);
        const std::string path = dir.file("Canvas.GMP");
        ASSERT_EQ(p.Save(path), 0);
        // The design reaches the window through a real file load, so the undo history starts empty
        // and the window starts unmodified.
        ASSERT_EQ(window->LoadPatternFile(QString::fromStdString(path)), 0);
        activate(window.get());
        // undoAndRedo compares against these bytes to decide whether the window should show as
        // modified.
        saved_ = window->bytesAsSeen();
    }
    void TearDown() override {
        // Clears any runDialog script so that it cannot play a dialog in the next test.
        gemo::resetModalHooks();
        GridMouseTest::TearDown();
    }

    // Plays the next dialog shown through the modal hooks with `script`.
    void playDialog(std::function<void(QDialog&)> script) {
        // Counts the dialogs seen since this call; tests expect exactly one per command.
        shown_ = 0;
        gemo::modalHooks().runDialog = [this, script](QDialog& d) {
            ++shown_;
            // The dialog is made modal and active so that the script's clicks and keys reach it
            // rather than the main window.
            d.setWindowModality(Qt::ApplicationModal);
            activate(&d);
            script(d);
            // Each script must close its dialog with OK, Replace or Swap; a dialog left open fails
            // here.
            EXPECT_FALSE(d.isVisible()) << "the dialog is still open";
        };
    }
    void menu(const QStringList& path) {
        // A dialog may still hold activation when the next command starts, so the window is
        // activated again first.
        if (!window->isActiveWindow()) activate(window.get());
        clickMenu(*window, path);
        // Lets the command and any redraw it queued finish before the test checks the result.
        QCoreApplication::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        if (!window->isActiveWindow()) activate(window.get());
        keyWhereFocused(window.get(), k, mods);
        QCoreApplication::processEvents();
    }
    void clickToolButton(const char* key) {
        QAction* button = window->toolButton(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        // Clicks the widget the main toolbar shows for the action, not the action itself.
        click(window->mainToolbar()->widgetForAction(button));
        QCoreApplication::processEvents();
    }
    // A rubber band from one square to another in the edit box mode.
    void selectBox(int16_t l, int16_t t, int16_t r, int16_t b) {
        menu({"Options", "Draw Mode", "Edit Box"});
        // Both squares are pressed at zone 5, so the band covers the squares from (l, t) to (r,
        // b).
        drag(Qt::LeftButton, {{l, t, 5}, {r, b, 5}});
        ASSERT_TRUE(window->editBox().exists());
    }
    std::vector<gemo::CutLineRecord> cutLines() const {
        std::vector<gemo::CutLineRecord> out;
        // Cut lines are numbered from 1 to the count, so an empty list means there are none.
        for (int32_t i = 1; i <= app.pattern->GetAutoOutlineCount(); ++i) out.push_back(app.pattern->cutLine(i));
        return out;
    }
    std::string size() const {
        return std::to_string(app.pattern->GetPatternWidth()) + "x" + std::to_string(app.pattern->GetPatternHeight());
    }
    // Ctrl+Z gives back `before`, Ctrl+Y `after` again.
    void undoAndRedo(const Bytes& before, const Bytes& after, const char* caption) {
        // The undo item's text names the step, for example "Undo Crop".
        EXPECT_EQ(undoCaption(), caption);
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(window->bytesAsSeen() == before) << "undo did not give back the design before";
        // The window counts as modified exactly when the restored bytes differ from the opened
        // file. An undo back to the file as opened therefore clears the mark.
        EXPECT_EQ(window->isWindowModified(), before != saved_);
        key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(window->bytesAsSeen() == after) << "redo did not give back the design after";
        // The bytes after each tested command differ from the opened file, so redo must set the
        // mark again.
        EXPECT_TRUE(window->isWindowModified());
    }

    int shown_ = 0;
    Bytes saved_;  // the file as opened
};

// The reference dynamic_cast throws std::bad_cast if another dialog type is shown.
gemo::ReplaceColourDialog& replaceOf(QDialog& d) { return dynamic_cast<gemo::ReplaceColourDialog&>(d); }
gemo::CanvasSizeDialog& canvasOf(QDialog& d) { return dynamic_cast<gemo::CanvasSizeDialog&>(d); }

TEST_F(CanvasCommandsTest, ReplaceColorFromTheMenuGivesEveryStitchOfOneColourAnotherAsOneStep) {
    const Bytes before = window->bytesAsSeen();
    playDialog([](QDialog& d) {
        auto& r = replaceOf(d);
        // The dialog starts with colour 1 as the colour to replace.
        EXPECT_EQ(r.from(), 1);
        EXPECT_FALSE(r.optBox->isEnabled()) << "there is no edit box";
        EXPECT_TRUE(r.optWhole->isChecked());
        pickItem(r.cmbTo, r.cmbTo->itemText(2));  // colour 3
        // The two colour-1 stitches would be replaced and the two colour-2 stitches would be
        // swapped as well.
        EXPECT_EQ(r.lblCount->text(), "Replace changes 2 stitches; Swap changes 2 stitches.");
        click(r.cmdReplace);
    });
    menu({"Edit", "Replace Color ..."});
    EXPECT_EQ(shown_, 1);
    // Only the tent stitch and the horizontal stitch, the colour-1 ones, change to c3.
    EXPECT_EQ(liveStitches(), (std::set<std::string>{"1:4,5/12-5,4/15:c3", "2:10,8/17-11,9/10:c2",
                                                     "8:3,1/9-4,2/0:c2", "3:20,20/14-21,20/13:c3"}));
    EXPECT_TRUE(imageIsUpToDate());
    // The bytes are read only now, after the replace, so they are the state that redo must
    // restore.
    undoAndRedo(before, window->bytesAsSeen(), "Undo Replace Color");
}

TEST_F(CanvasCommandsTest, SwapFromTheToolbarInsideTheEditBoxByKeysLeavesTheRestAndTheBox) {
    selectBox(2, 2, 12, 12);
    const gemo::BoxRect box = window->editBox().box();
    const Bytes before = window->bytesAsSeen();
    playDialog([](QDialog& d) {
        auto& r = replaceOf(d);
        EXPECT_TRUE(r.optBox->isChecked()) << "the edit box is chosen when there is one";
        tabTo(r.cmbTo);
        // Down then Up leaves the combo on colour 2, which checks that arrow keys move the choice
        // one colour at a time.
        QTest::keyClick(focus(), Qt::Key_Down);  // colour 3
        QTest::keyClick(focus(), Qt::Key_Up);    // back to colour 2
        EXPECT_EQ(r.to(), 2);
        tabTo(r.cmdSwap);
        QTest::keyClick(focus(), Qt::Key_Space);
    });
    // The same dialog opens from the toolbar button as from the menu.
    clickToolButton("REPLACECOLOR");
    EXPECT_EQ(shown_, 1);
    // The knot reaching row 1 and the back stitch at (20, 20) are not inside the box.
    EXPECT_EQ(liveStitches(), (std::set<std::string>{"1:4,5/12-5,4/15:c2", "2:10,8/17-11,9/10:c1",
                                                     "8:3,1/9-4,2/0:c2", "3:20,20/14-21,20/13:c1"}));
    ASSERT_TRUE(window->editBox().exists()) << "the box stays";
    // Swapping colours must not move or drop the edit box.
    EXPECT_EQ(window->editBox().box(), box);
    undoAndRedo(before, window->bytesAsSeen(), "Undo Swap Colors");
}

TEST_F(CanvasCommandsTest, ReplacingAColourNoStitchHasMakesNoStep) {
    playDialog([](QDialog& d) {
        auto& r = replaceOf(d);
        // Item 4 is a colour no stitch uses, so Replace finds nothing to change.
        pickItem(r.cmbFrom, r.cmbFrom->itemText(4));
        EXPECT_EQ(r.lblCount->text(), "Replace changes 0 stitches; Swap changes 2 stitches.");
        click(r.cmdReplace);
    });
    menu({"Edit", "Replace Color ..."});
    // A caption of plain "Undo" means no step was recorded.
    EXPECT_EQ(undoCaption(), "Undo");
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(CanvasCommandsTest, CanvasSizeMovesStitchesAndCutLinesAfterListingWhatFallsOff) {
    const Bytes before = window->bytesAsSeen();
    playDialog([](QDialog& d) {
        auto& c = canvasOf(d);
        EXPECT_EQ(focus(), c.spnLeft);
        // A left margin of 2 and a top of -1 give 24 + 2 by 24 - 1, the 26 x 23 shown below.
        typeOver("2");
        tabTo(c.spnTop);
        typeOver("-1");
        EXPECT_EQ(c.lblNewSize->text(), "New size: 26 x 23 squares");
        click(c.cmdOK);
    });
    menu({"Edit", "Canvas Size ..."});
    EXPECT_EQ(shown_, 1);
    // The only message is the question listing what falls off. It is answered by the default
    // reply, since no answers are queued.
    ASSERT_EQ(messages.calls.size(), 1u);
    const std::string& asked = messages.calls[0].text;
    EXPECT_NE(asked.find("26 x 23 squares"), std::string::npos) << asked;
    EXPECT_NE(asked.find("\n1 French knot in color 2"), std::string::npos) << asked;
    EXPECT_NE(asked.find("0 removed, 1 shortened"), std::string::npos) << asked;
    EXPECT_EQ(size(), "26x23");
    // Each square moves 2 columns right and 1 row up: (4, 5) becomes (6, 4) and (5, 4) becomes (7,
    // 3). The French knot in row 1 is gone.
    EXPECT_EQ(liveStitches(), (std::set<std::string>{"1:6,4/12-7,3/15:c1", "2:12,7/17-13,8/10:c2",
                                                     "3:22,19/14-23,19/13:c1"}));
    // The first line moves from (2, 3)-(8, 3) to (4, 2)-(10, 2), and the second is clipped at its
    // top end.
    EXPECT_EQ(cutLines(), (std::vector<gemo::CutLineRecord>{{4, 2, 10, 2}, {14, 1, 14, 24}}));
    EXPECT_TRUE(imageIsUpToDate());
    undoAndRedo(before, window->bytesAsSeen(), "Undo Canvas Size");
    EXPECT_EQ(size(), "26x23");
    // After the redo above, one more undo must restore the 24 x 24 size, not just the stitches.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(size(), "24x24");
    EXPECT_TRUE(imageIsUpToDate());
}

TEST_F(CanvasCommandsTest, ANoToTheQuestionOrASizeADesignCannotHaveChangesNothing) {
    const Bytes before = window->bytesAsSeen();
    // Answers are used in order: Ok for the size error and No for the question about lost
    // stitches.
    messages.answers = {gemo::MsgAnswer::Ok, gemo::MsgAnswer::No};
    playDialog([](QDialog& d) {
        auto& c = canvasOf(d);
        click(c.spnBottom);
        // A bottom of -30 would make the design 24 - 30 = -6 rows high, which the range check
        // rejects.
        typeOver("-30");
        click(c.cmdOK);  // refused: the dialog stays
        EXPECT_TRUE(d.isVisible());
        click(c.spnBottom);
        // A bottom of -5 leaves 19 rows, so the horizontal stitch in row 20 falls off and the
        // question is asked.
        typeOver("-5");
        click(c.cmdOK);
    });
    menu({"Edit", "Canvas Size ..."});
    ASSERT_EQ(messages.calls.size(), 2u);
    EXPECT_EQ(messages.calls[0].text, "A design is 1 to 32767 squares wide and high; this would make it 24 x -6.");
    EXPECT_EQ(messages.calls[1].buttons, gemo::MsgButtons::YesNo);
    EXPECT_NE(messages.calls[1].text.find("1 horizontal back stitch in color 1"), std::string::npos);
    // After No, the design is unchanged and no undo step exists.
    EXPECT_TRUE(window->bytesAsSeen() == before);
    EXPECT_EQ(undoCaption(), "Undo");
}

TEST_F(CanvasCommandsTest, CropToStitchesAndToTheEditBox) {
    const Bytes start = window->bytesAsSeen();
    // Crop to Edit Box stays disabled until an edit box exists.
    EXPECT_FALSE(window->action(Cmd::EditCropToBox)->isEnabled()) << "without a box";
    menu({"Edit", "Crop to Stitches"});
    // Columns 3-21 and rows 1-20 hold stitches; the cut lines are shortened.
    EXPECT_EQ(size(), "19x20");
    // Every stitch moves 2 columns left and keeps its row: (4, 5) becomes (2, 5) and the knot at
    // (3, 1) becomes (1, 1).
    EXPECT_EQ(liveStitches(), (std::set<std::string>{"1:2,5/12-3,4/15:c1", "2:8,8/17-9,9/10:c2",
                                                     "8:1,1/9-2,2/0:c2", "3:18,20/14-19,20/13:c1"}));
    // (2, 3)-(8, 3) shifts to (0, 3)-(6, 3) and is clipped to start at column 1. The long line
    // shifts to column 10 and is cut to end at row 21.
    EXPECT_EQ(cutLines(), (std::vector<gemo::CutLineRecord>{{1, 3, 6, 3}, {10, 1, 10, 21}}));
    const Bytes cropped = window->bytesAsSeen();
    undoAndRedo(start, cropped, "Undo Crop");

    // The box spans columns 2 to 10 and rows 3 to 9 of the cropped design, which gives the 9 x 7
    // size below.
    selectBox(2, 3, 10, 9);
    menu({"Edit", "Crop to Edit Box"});
    // The crop uses up the edit box.
    EXPECT_FALSE(window->editBox().exists());
    EXPECT_EQ(size(), "9x7");
    // Only the tent and reverse tent stitches lie inside the box. They move 1 column left and 2
    // rows up, so (2, 5) becomes (1, 3).
    EXPECT_EQ(liveStitches(), (std::set<std::string>{"1:1,3/12-2,2/15:c1", "2:7,6/17-8,7/10:c2"}));
    EXPECT_EQ(cutLines(), (std::vector<gemo::CutLineRecord>{{1, 1, 5, 1}, {9, 1, 9, 8}}));
    EXPECT_TRUE(imageIsUpToDate());
    // Undo returns to the first crop, not to the file as opened, so each crop is its own step.
    undoAndRedo(cropped, window->bytesAsSeen(), "Undo Crop");
}

TEST_F(CanvasCommandsTest, TheCommandsShowTheirHintsInTheStatusBar) {
    for (const char* item : {"Replace Color ...", "Canvas Size ...", "Crop to Stitches"}) {
        QMenuBar* bar = window->menuBar();
        QAction* title = actionNamed(bar, "Edit");
        // A click on the Edit title opens its menu, and the test waits until the menu is exposed
        // before hovering.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* edit = title->menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
        QAction* a = actionNamed(edit, item);
        ASSERT_NE(a, nullptr) << item;
        // Hovering an item puts its status tip in the status bar.
        QTest::mouseMove(edit, edit->actionGeometry(a).center());
        QCoreApplication::processEvents();
        EXPECT_FALSE(a->statusTip().isEmpty()) << item;
        EXPECT_EQ(window->statusBar()->currentMessage(), a->statusTip()) << item;
        // Closes the menu so the next pass opens it fresh from the menu bar.
        edit->hide();
        QCoreApplication::processEvents();
    }
    for (const char* key : {"REPLACECOLOR", "CANVASSIZE"})
        EXPECT_FALSE(window->toolButton(QString::fromLatin1(key))->statusTip().isEmpty()) << key;
}

}  // namespace
