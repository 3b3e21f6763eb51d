// Keys, focus and the wheel in the main window, driven as a user drives them:
// clicks on the widget under the point, keys to whatever widget has the focus.
// Every key of the draw modes and every menu shortcut acts wherever the focus
// sits; the zoom box holds the focus only while it is edited.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTextEdit>
#include <QWheelEvent>

#include "GridMouseFixture.h"
#include "exchange/patterninfo/InstructionsToolbar.h"
#include "grid/MirrorAxisOverlay.h"
#include "grid/PaletteStrip.h"
#include "editing/LineToolState.h"

namespace {

using gemo::Cmd;
using testsupport::GridMouseTest;
using testsupport::Sq;

// Drives the main window's grid with keys, clicks and the wheel. SetUp makes the window active so
// that key clicks reach its focus widget.
class KeyboardTest : public GridMouseTest {
protected:
    void SetUp() override {
        GridMouseTest::SetUp();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    // A key as the system delivers it: to the widget with the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(target(), k, mods); }
    void type(const char* text) { QTest::keyClicks(target(), text); }
    // Keys go to the focus widget, or to the active window when none has it.
    QWidget* target() { return focus() ? focus() : window.get(); }
    // A pop-up menu closed without a choice; the window is active again, as
    // the desktop makes it (the test platform does not).
    void closeMenu(QMenu* menu) {
        menu->hide();
        QApplication::setActiveWindow(window.get());
    }
    // A click on whatever widget lies under the middle of `w`.
    static void clickOn(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint centre = w->rect().center();
        QWidget* under = w->childAt(centre);
        if (!under) under = w;
        QTest::mouseClick(under, button, {}, under->mapFrom(w, centre));
    }
    QComboBox* zoomBox() { return window->zoomBox(); }
    void click(Sq s) { drag(Qt::LeftButton, {s}); }
    // A press and release on the same square, with no motion between them.
    void rightClick(Sq s) {
        press(Qt::RightButton, s);
        release(Qt::RightButton, s);
    }
    // Waits up to one second for the zoom, since it may change after the key's event is handled.
    bool zoomIs(int zoom) {
        return QTest::qWaitFor([&] { return window->geometry().zoom() == zoom; }, 1000);
    }
    gemo::LineToolState& lines() { return window->lineTools(); }
    // A saved design, so that the changed flag starts clear.
    void saveAs(const std::string& name) {
        dialogs->answers.push_back(QString::fromStdString(dir.file(name)));
        window->run(Cmd::FileSaveAs);
        ASSERT_FALSE(app.pattern->IsChanged());
    }
};

// Where the focus may be when a key comes: on the grid after a click there,
// or in the zoom box after a click into it.
enum class FocusAt { Grid, ZoomBox };

// Each round clears a 24 by 24 design, draws a long stitch from (3,5) to (9,5) and picks it by
// clicking (6,5). The round then moves the focus to the zoom box or leaves it on the grid before
// pressing Delete.
TEST_F(KeyboardTest, DeleteErasesThePickedGobelinStitchOrCutLineWhereverTheFocusIs) {
    for (FocusAt at : {FocusAt::Grid, FocusAt::ZoomBox}) {
        SCOPED_TRACE(at == FocusAt::Grid ? "grid" : "zoom box");
        app.pattern->Initialize(24, 24, 7, 7);
        app.pattern->SetChanged(false);
        surface()->repaintAll();

        window->SetStitchType(gemo::STITCH_LONG);
        drag(Qt::LeftButton, {{3, 5, 5}, {9, 5, 5}});
        click({6, 5, 5});
        ASSERT_TRUE(lines().gobelinSelected());
        EXPECT_EQ(focus(), surface());
        if (at == FocusAt::ZoomBox) clickOn(zoomBox());
        key(Qt::Key_Delete);
        EXPECT_TRUE(liveStitches().empty());

        // A cut line from (5,2) to (5,8) is drawn and then picked at (5,5); Delete must remove it
        // too.
        window->SetDrawMode(gemo::DRAWMODE_CUTLINES);
        drag(Qt::LeftButton, {{5, 2, 1}, {5, 8, 1}});
        click({5, 5, 1});
        ASSERT_TRUE(lines().cutLineSelected());
        if (at == FocusAt::ZoomBox) clickOn(zoomBox());
        key(Qt::Key_Delete);
        EXPECT_EQ(app.pattern->GetAutoOutlineCount(), 0);
        // The zoom box's text is still there, so Delete did not also edit the box.
        EXPECT_FALSE(zoomBox()->currentText().isEmpty());  // the key went no further
        window->SetDrawMode(gemo::DRAWMODE_STITCHES);
    }
}

// After the three stitches are saved, Ctrl+Z removes all three as one step. Ctrl+S then writes a
// file whose stitch records are all marked deleted. Load returns 0 on success.
TEST_F(KeyboardTest, MenuShortcutsActWhereverTheFocusIs) {
    saveAs("Keys.GMP");
    for (FocusAt at : {FocusAt::Grid, FocusAt::ZoomBox}) {
        SCOPED_TRACE(at == FocusAt::Grid ? "grid" : "zoom box");
        drag(Qt::LeftButton, {{3, 3, 5}, {4, 3, 5}, {5, 3, 5}});
        ASSERT_EQ(liveStitches().size(), 3u);
        window->run(Cmd::FileSave);
        if (at == FocusAt::ZoomBox) clickOn(zoomBox());
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(liveStitches().empty());
        EXPECT_TRUE(app.pattern->IsChanged());
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(app.pattern->IsChanged());
        gemo::Pattern saved;
        ASSERT_EQ(saved.Load(dir.file("Keys.GMP")), 0);
        for (const gemo::StitchRecord& r : saved.stitches()) EXPECT_NE(r.IsDeleted, 0);
    }
}

// The shortcut texts are as QKeySequence::toString writes them.
TEST_F(KeyboardTest, TheMenusShowTheDesktopShortcuts) {
    const std::vector<std::pair<Cmd, QString>> cases = {
        {Cmd::FileNew, "Ctrl+N"},         {Cmd::FileOpen, "Ctrl+O"},  {Cmd::FileSave, "Ctrl+S"},
        {Cmd::FileSaveAs, "Ctrl+Shift+S"}, {Cmd::FilePrintPreview, "Ctrl+P"}, {Cmd::FileExit, "Ctrl+Q"},
        {Cmd::EditUndo, "Ctrl+Z"},        {Cmd::EditSelectAll, "Ctrl+A"}, {Cmd::ViewZoomIn, "Ctrl++"},
        {Cmd::ViewZoomOut, "Ctrl+-"},     {Cmd::HelpContents, "F1"},
    };
    for (const auto& [id, shortcut] : cases)
        EXPECT_EQ(window->action(id)->shortcut().toString(), shortcut) << shortcut.toStdString();
    // Keys from the grid zoom in and out.
    key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_TRUE(zoomIs(300));
    key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_TRUE(zoomIs(200));
}

// After a click on the grid, typed digits stay off the zoom box, which still shows 200%, and the
// focus stays on the grid.
TEST_F(KeyboardTest, DigitsTypedAfterDrawingDoNotReachTheZoomBox) {
    click({3, 3, 5});
    type("77");
    EXPECT_EQ(zoomBox()->currentText(), "200%");
    EXPECT_EQ(focus(), surface());
}

// Each case clicks into the box and types, then ends with a key or with a click on the grid
// (Key_unknown). Each case starts from the zoom left by the one before, so Escape goes back to the
// 25 set by Enter.
TEST_F(KeyboardTest, TheZoomBoxHoldsTheFocusOnlyWhileEdited) {
    struct Case {
        const char* name;
        const char* typed;
        Qt::Key end;  // Enter, Escape, or a click on the grid (Key_unknown)
        int zoom;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"Enter applies", "25", Qt::Key_Return, 25, "25%"},
        {"Escape restores", "50", Qt::Key_Escape, 25, "25%"},
        {"leaving applies", "300", Qt::Key_unknown, 300, "300%"},
        {"leaving by Tab applies", "150", Qt::Key_Tab, 150, "150%"},
        {"letters and points are refused", "a1.b5", Qt::Key_Return, 15, "15%"},
        {"at most four digits", "50000", Qt::Key_Return, 1000, "1000%"},
        // The list's longer entries ("100%", "200%") are not offered in the box.
        {"what is typed, not the list's 100%", "10", Qt::Key_Return, 10, "10%"},
        {"what is typed, not the list's 200%", "20", Qt::Key_Return, 20, "20%"},
    };
    // After every ending, the zoom and the box's text match the case, and the focus is back on the
    // grid.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickOn(zoomBox());
        EXPECT_EQ(focus(), zoomBox());
        // The digits alone, all selected: typing replaces them.
        QLineEdit* edit = zoomBox()->lineEdit();
        // On entry, the box shows the digits without the percent sign, all selected, so typing
        // replaces them.
        EXPECT_EQ(edit->selectedText(), edit->text());
        EXPECT_FALSE(edit->text().contains('%'));
        type(c.typed);
        if (c.end == Qt::Key_unknown) click({2, 2, 5});
        else key(c.end);
        EXPECT_TRUE(zoomIs(c.zoom));
        EXPECT_EQ(zoomBox()->currentText(), c.shown);
        EXPECT_EQ(focus(), surface());
    }
}

// With the box's digits selected, pastes with letters, a point or five digits are refused whole
// and "200" stays. After Ctrl+A, "125" replaces it.
TEST_F(KeyboardTest, PastedTextMustFitTheNumberBox) {
    clickOn(zoomBox());
    for (const char* text : {"abc.5", "12345", "7.5"}) {
        QApplication::clipboard()->setText(text);
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(zoomBox()->lineEdit()->text(), "200") << text;
    }
    key(Qt::Key_A, Qt::ControlModifier);  // Edit -> Select All is not built: the box selects its text
    QApplication::clipboard()->setText("125");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(zoomBox()->lineEdit()->text(), "125");
}

// Each case starts from a saved 24 by 24 design holding one long stitch, one tent stitch at (7,7)
// and one cut line at column 10. Each case must remove exactly one of these three.
TEST_F(KeyboardTest, EveryWayOfErasingMarksTheDesignChangedAndExitAsks) {
    struct Case {
        const char* name;
        std::function<void()> erase;
    };
    const std::vector<Case> cases = {
        {"Gobelin pop-up Delete",
         [this] {
             rightClick({6, 5, 5});
             closeMenu(window->longStitchMenu());
             // The pop-up is closed without a choice and its Delete handler is called directly, so
             // only the handler's effect is measured.
             window->longStitchMenuDelete();
         }},
        {"Gobelin Delete key",
         [this] {
             click({6, 5, 5});
             key(Qt::Key_Delete);
         }},
        {"Gobelin end dragged back to its square",
         [this] {
             // The second click lands on the stitch's start square (3,5).
             click({6, 5, 5});
             click({3, 5, 5});
         }},
        {"stitch eraser",
         [this] {
             window->SetStitchType(gemo::STITCH_TENT);
             window->SetDrawMode(gemo::DRAWMODE_ERASE);
             click({7, 7, 5});
         }},
        {"cut-line pop-up Delete",
         [this] {
             window->SetDrawMode(gemo::DRAWMODE_CUTLINES);
             rightClick({10, 5, 1});
             closeMenu(window->cutLineMenu());
             window->cutLineMenuDelete();
         }},
        {"cut-line Delete key",
         [this] {
             window->SetDrawMode(gemo::DRAWMODE_CUTLINES);
             click({10, 5, 1});
             key(Qt::Key_Delete);
         }},
        {"clear all cut lines", [this] { window->run(Cmd::ClearAllCutLines); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->SetDrawMode(gemo::DRAWMODE_STITCHES);
        window->SetStitchType(gemo::STITCH_LONG);
        app.pattern->Initialize(24, 24, 7, 7);
        int16_t sx = 3, sy = 5, ex = 9, ey = 5;
        ASSERT_GT(app.pattern->SetLongStitch(sx, sy, ex, ey, 1), 0);
        app.pattern->SetStitchByType(gemo::STITCH_TENT, 7, 7, 5, 1);
        app.pattern->logAutoOutlines(10, 2, 10, 8);
        surface()->repaintAll();
        saveAs("Erase.GMP");
        EXPECT_FALSE(window->isWindowModified());
        // Live stitches and cut lines are counted together, so one total covers every kind of
        // erasing.
        const size_t before = liveStitches().size() + app.pattern->GetAutoOutlineCount();
        c.erase();
        EXPECT_EQ(liveStitches().size() + app.pattern->GetAutoOutlineCount(), before - 1);
        EXPECT_TRUE(app.pattern->IsChanged());
        // Lets the event loop run once before the window's modified mark is read.
        QTest::qWait(1);
        EXPECT_TRUE(window->isWindowModified());
        // Exit asks; Cancel keeps the window.
        messages.calls.clear();
        // With the answer Cancel, close() returns false after exactly one question.
        messages.answers = {gemo::MsgAnswer::Cancel};
        EXPECT_FALSE(window->close());
        EXPECT_EQ(messages.calls.size(), 1u);
        messages.answers.clear();
    }
}

TEST_F(KeyboardTest, TheTitleMarksUnsavedChanges) {
    saveAs("Title.GMP");
    // "[*]" is where Qt places the modified mark in a window title.
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(dir.file("Title.GMP")) + "[*] - Gridloom");
    EXPECT_FALSE(window->isWindowModified());
    click({3, 3, 5});
    EXPECT_TRUE(window->isWindowModified());
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->isWindowModified());
}

// In each draw mode, F1 reaches Help Contents, which here reports that the project has no help.
TEST_F(KeyboardTest, F1OpensTheHelpContentsInEveryMode) {
    for (int16_t mode : {gemo::DRAWMODE_STITCHES, gemo::DRAWMODE_CUTLINES, gemo::DRAWMODE_ERASE}) {
        window->SetDrawMode(mode);
        messages.calls.clear();
        key(Qt::Key_F1);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{
                                        "Unable to display Help Contents. There is no Help associated with this project."})
            << mode;
    }
}

TEST_F(KeyboardTest, TheWheelScrollsTheGridAndCtrlWheelZoomsAboutThePointer) {
    // At zoom 400, a 300 by 300 design is large enough to scroll both ways.
    app.pattern->Initialize(300, 300, 7, 7);
    window->applyZoom(400);
    window->LayoutMainWindow();
    auto wheel = [&](QPoint at, QPoint angle, Qt::KeyboardModifiers mods) {
        // An angle delta of -120 is one notch down. Each notch moves wheelScrollLines rows from
        // the first row, 1; with Shift held, it moves columns instead.
        QWheelEvent e(at, surface()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface(), &e);
    };
    const int lines = QApplication::wheelScrollLines();
    const QPoint at(100, 80);
    wheel(at, {0, -120}, {});
    EXPECT_EQ(window->geometry().firstVisibleRow(), 1 + lines);
    EXPECT_EQ(window->geometry().firstVisibleCol(), 1);
    wheel(at, {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(window->geometry().firstVisibleCol(), 1 + lines);
    wheel(at, {0, 120}, {});
    EXPECT_EQ(window->geometry().firstVisibleRow(), 1);

    // The grid is scrolled away from the top left first. Each Ctrl notch then changes the zoom by
    // 100, and the square under the pointer stays the same both ways.
    window->ScrollGridTo(40, 40, false);
    const QPoint square = surface()->squareAt(at);
    wheel(at, {0, 120}, Qt::ControlModifier);
    EXPECT_EQ(window->geometry().zoom(), 500);
    EXPECT_EQ(surface()->squareAt(at), square);
    wheel(at, {0, -120}, Qt::ControlModifier);
    EXPECT_EQ(window->geometry().zoom(), 400);
    EXPECT_EQ(surface()->squareAt(at), square);
}

// Mirror mode alone leaves the grid unchanged; a right click at (8,4) places and shows the axis.
// Drawing and moving the axis must leave the image equal to a full repaint.
TEST_F(KeyboardTest, TheMirrorAxisShowsWhileMirrorModeIsOn) {
    const QImage plain = surface()->image().copy();
    window->run(Cmd::MirrorVertical);
    rightClick({8, 4, 5});
    EXPECT_TRUE(window->mirrorAxis().shown());
    EXPECT_NE(surface()->image(), plain);
    // Stitches drawn across the axis leave the grid as a repaint shows it.
    drag(Qt::LeftButton, {{6, 6, 5}, {7, 6, 5}, {8, 6, 5}});
    EXPECT_TRUE(imageIsUpToDate());
    rightClick({12, 4, 5});
    EXPECT_TRUE(imageIsUpToDate());
    window->run(Cmd::MirrorNone);
    EXPECT_FALSE(window->mirrorAxis().shown());
    // With mirror mode off, one undo takes the three stitches away and the grid equals its first
    // image.
    window->editUndo();
    EXPECT_EQ(surface()->image(), plain);
}

TEST_F(KeyboardTest, TheNumberBoxesOfPatternInformationFollowTheirRules) {
    patternInfo->script = [](gemo::PatternInfoDialog& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        // The mesh box: two digits, no point.
        d.cmbClothCountX->setFocus(Qt::TabFocusReason);
        d.cmbClothCountX->setEditText("");
        QTest::keyClicks(QApplication::focusWidget(), "x.5");
        EXPECT_EQ(d.cmbClothCountX->currentText(), "5");
        // The font size box: 0 is put back to the size it had when left.
        QComboBox* size = d.toolbar->cmbTBFontSize;
        // The font-size box is used on the dialog's second tab. A 0 typed into it is shown until
        // the focus leaves, then replaced by the earlier size, and one "Invalid Font Size" message
        // follows.
        d.tbsPatternInfo->setCurrentIndex(1);
        size->setEditText("12");
        size->setFocus(Qt::TabFocusReason);
        const QString before = size->currentText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "0");
        EXPECT_EQ(size->currentText(), "0");
        d.rtxtInstructions->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(size->currentText(), before);
        d.reject();
    };
    window->run(Cmd::PatternInfo);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Invalid Font Size"});
}

// The first Save Palette uses the queued path. The second offers that same path, recorded after
// "save palette ".
TEST_F(KeyboardTest, SavePaletteOffersTheFileLastUsed) {
    const QString path = QString::fromStdString(dir.file("Mine.GMYarn"));
    dialogs->answers.push_back(path);
    window->run(Cmd::SavePalette);
    window->run(Cmd::SavePalette);
    ASSERT_EQ(dialogs->asked.size(), 2u);
    EXPECT_EQ(dialogs->asked[1], "save palette " + path.toStdString());
}

TEST_F(KeyboardTest, SavingTheDefaultPaletteReportsAnErrorWithTheErrorIcon) {
    // A data folder that does not exist makes Save Palette As Default fail with one message
    // carrying the error icon.
    gemo::options().DataFolder = dir.file("no such folder");
    window->run(Cmd::SavePaletteAsDefault);
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].icon, gemo::MsgIcon::Error);
}

TEST_F(KeyboardTest, ThePaletteStripComesBackWhenTheWindowGrows) {
    gemo::PaletteStrip* strip = window->paletteStrip();
    // In a 500-wide window, forty scroll steps leave the strip with a negative left offset.
    // Widening the window to 3000 brings the offset back to 0.
    window->resize(500, 900);
    QTest::qWait(1);
    for (int i = 0; i < 40; ++i) strip->scrollOneBlock(gemo::PaletteScroll::TowardsEnd);
    ASSERT_LT(strip->stripLeftTwips(), 0);
    window->resize(3000, 900);
    QTest::qWait(1);
    EXPECT_EQ(strip->stripLeftTwips(), 0);

    // The right button on a scroll button offers to explain it.
    clickOn(strip->cmdPaletteRight, Qt::RightButton);
    EXPECT_TRUE(strip->whatMenu()->isVisible());
    EXPECT_EQ(strip->whatsThisTarget(), strip->cmdPaletteRight);
    EXPECT_EQ(strip->whatMenu()->actions().front()->text(), "&What's This?");
    strip->whatMenu()->hide();
}

}  // namespace

// Each click is its own undo step, so two Ctrl+Z empty the grid. Ctrl+Y and then Ctrl+Shift+Z each
// redo one step, after which Redo is disabled.
TEST_F(KeyboardTest, UndoAndRedoKeysWalkTheHistory) {
    auto live = [this] {
        int n = 0;
        for (const gemo::StitchRecord& r : app.pattern->stitches()) n += r.IsDeleted == 0;
        return n;
    };
    click({3, 3, 5});
    click({6, 6, 5});
    ASSERT_EQ(live(), 2);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(live(), 0);
    // Updates the Redo item's text before it is read.
    window->refreshUndoItem();
    EXPECT_EQ(window->action(Cmd::EditRedo)->text(), "Redo Stitches");
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(live(), 1);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(live(), 2);
    EXPECT_FALSE(window->action(Cmd::EditRedo)->isEnabled());
}
