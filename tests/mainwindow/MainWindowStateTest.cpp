// Command enabling, window title, draw modes and stitch types, view toggles,
// zoom and help of the design grid window.
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include "MainWindowFixture.h"
#include "editing/CustomStitchDialogs.h"
#include "editing/CustomStitchTool.h"
#include "grid/GridView.h"
#include "grid/GridViewRulers.h"
#include "mainwindow/ZoomDialog.h"

namespace {

using gemo::Cmd;
using testsupport::MainWindowTest;

// Each case is a command and whether its action should be enabled right after the window opens,
// with no edit box and nothing on the clipboard or in the undo history.
TEST_F(MainWindowTest, OnlyCommandsWhoseFeatureExistsAreEnabled) {
    struct Case {
        Cmd id;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {Cmd::FileNew, true},          {Cmd::FileOpen, true},           {Cmd::FileSave, true},
        {Cmd::FileSaveAs, true},       {Cmd::FileExit, true},           {Cmd::EditUndo, false},
        {Cmd::SavePalette, true},      {Cmd::LoadPalette, true},        {Cmd::SavePaletteAsDefault, true},
        {Cmd::ViewZoom, true},         {Cmd::ViewGridLines, true},      {Cmd::DisplayGrayScale, true},
        {Cmd::HelpContents, true},     {Cmd::HelpAbout, true},          {Cmd::ClearUnusedPaletteColors, true},
        {Cmd::StitchGobelin, true},    {Cmd::DrawModeStitches, true},   {Cmd::FileImport, true},
        {Cmd::FilePrintPreview, true}, {Cmd::EditCut, false},          {Cmd::EditPaste, false},
        {Cmd::DrawModeEditBox, true}, {Cmd::DrawModeCutLines, true},   {Cmd::EraseMode, true},
        {Cmd::ToolsText, true},        {Cmd::StitchCustom, true},      {Cmd::MirrorVertical, true},
        {Cmd::OptionsPalette, true},   {Cmd::ViewOptions, true},       {Cmd::HelpCheckForUpdates, true},
    };
    for (const Case& c : cases) {
        QAction* a = window->action(c.id);
        // ASSERT rather than EXPECT, because the next check dereferences the action and would
        // crash on a null pointer. The caption is streamed in so that a failure names the command
        // instead of an enum value.
        ASSERT_NE(a, nullptr) << gemo::commandInfo(c.id).caption;
        EXPECT_EQ(a->isEnabled(), c.enabled) << gemo::commandInfo(c.id).caption;
    }
    // Cut, Copy and Paste wait for an edit box and a clipboard.
    for (const char* key : {"Cut", "Copy", "Paste"})
        EXPECT_FALSE(window->toolButton(key)->isEnabled()) << key;
    // Toolbar buttons are looked up by their string keys, which are separate from the Cmd ids
    // checked above, so both lookups are tested.
    for (const char* key : {"MIRRORMODE_V", "MIRRORMODE_H", "ERASE", "DRAWMODE_CUTLINES", "STITCH_LONG",
                            "DRAWMODE_EDITBOX", "ZOOMTOOL", "PALETTE", "Print", "DRAWMODE_TEXT", "STITCH_CUSTOM"})
        EXPECT_TRUE(window->toolButton(key)->isEnabled()) << key;
    // Sub-menus without a usable item are disabled as a whole.
    auto subMenuEnabled = [&](Cmd item) {
        // The item's parent is taken as the QMenu that holds it, and that menu's own menuAction
        // carries the enabled state of the whole sub-menu.
        return qobject_cast<QMenu*>(window->action(item)->parent())->menuAction()->isEnabled();
    };
    EXPECT_FALSE(subMenuEnabled(Cmd::FlipHorizontal));
    EXPECT_FALSE(subMenuEnabled(Cmd::Rotate90));
    EXPECT_TRUE(subMenuEnabled(Cmd::MirrorNone));
    EXPECT_TRUE(subMenuEnabled(Cmd::DrawModeStitches));
    EXPECT_TRUE(subMenuEnabled(Cmd::DisplayColored));
    // A disabled command does nothing even when asked for directly.
    window->action(Cmd::ToolsText)->setEnabled(false);
    window->run(Cmd::ToolsText);
    // If run ignored the disabled state, the mode would now be DRAWMODE_TEXT instead of the
    // stitches mode it started in.
    EXPECT_EQ(window->drawMode(), gemo::DRAWMODE_STITCHES);
}

// Collects the tool tips of the main toolbar's actions, skipping separators and any action without
// a tip. Comparing the whole list checks the order of the buttons as well as their text.
TEST_F(MainWindowTest, ToolbarButtonsComeInOrderWithTheirTips) {
    QStringList tips;
    for (QAction* a : window->mainToolbar()->actions())
        if (!a->isSeparator() && !a->toolTip().isEmpty()) tips << a->toolTip();
    EXPECT_EQ(tips, (QStringList{"New", "Open", "Save", "Print", "Cut", "Copy", "Paste", "Replace Color",
                                 "Canvas Size", "Draw Stitches", "Edit Box", "Draw Plastic Cut Lines",
                                 "Show/Hide Grid Lines", "Tracing Picture", "History", "Bring Up Floss Palette",
                                 "Zoom To Area", "Increase Zoom Setting", "Decrease Zoom Setting",
                                 "Zoom to Previous Setting", "Text", "Vertical Mirror Mode", "Horizontal Mirror Mode",
                                 "Erase Mode"}));
}

// The pattern is loaded into the shared app before a second window is built, so that window's
// constructor already sees a pattern with a file name, as it would when one is given on the
// command line.
TEST_F(MainWindowTest, TitleOfAPatternOpenedOnTheCommandLineNamesIt) {
    const std::string path = writePattern("Star.GMP");
    // Load reports success with 0; anything else stops the test before the title is checked.
    ASSERT_EQ(app.pattern->Load(path), 0);
    gemo::MainWindow fresh(app);
    // The title is the full path followed by " - Gridloom", e.g. "<dir>/Star.GMP - Gridloom".
    EXPECT_EQ(fresh.titleText().toStdString(), path + " - Gridloom");
}

// What each draw mode shows: the checked Draw Mode / Tools item, the pressed
// toolbar buttons and the grid's mouse pointer.
TEST_F(MainWindowTest, EachDrawModeShowsItsItemButtonsAndPointer) {
    struct Case {
        int16_t mode;
        std::vector<Cmd> checked;
        std::vector<const char*> pressed;
        Qt::CursorShape pointer;
    };
    const std::vector<Case> cases = {
        {gemo::DRAWMODE_STITCHES, {Cmd::DrawModeStitches}, {"DRAWMODE_STITCHES"}, Qt::ArrowCursor},
        {gemo::DRAWMODE_EDITBOX, {Cmd::DrawModeEditBox}, {"DRAWMODE_EDITBOX"}, Qt::CrossCursor},
        {gemo::DRAWMODE_ZOOMTOOL, {Cmd::DrawModeEditBox}, {"ZOOMTOOL", "DRAWMODE_EDITBOX"}, Qt::CrossCursor},
        {gemo::DRAWMODE_CUTLINES, {Cmd::DrawModeCutLines}, {"DRAWMODE_CUTLINES"}, Qt::ArrowCursor},
        {gemo::DRAWMODE_ERASE, {Cmd::EraseMode}, {"ERASE", "DRAWMODE_STITCHES"}, Qt::UpArrowCursor},
    };
    // Every item and button is checked in every case, not only the expected ones, so one left
    // checked from an earlier mode fails the test.
    const std::vector<Cmd> items = {Cmd::DrawModeStitches, Cmd::DrawModeEditBox, Cmd::DrawModeCutLines,
                                    Cmd::EraseMode};
    const std::vector<const char*> buttons = {"DRAWMODE_STITCHES", "DRAWMODE_EDITBOX", "DRAWMODE_CUTLINES",
                                              "ZOOMTOOL", "DRAWMODE_TEXT", "ERASE"};
    for (const Case& c : cases) {
        // The zoom tool is entered from the edit box here, so that mode stays pressed.
        window->SetDrawMode(c.mode == gemo::DRAWMODE_ZOOMTOOL ? gemo::DRAWMODE_EDITBOX : gemo::DRAWMODE_STITCHES);
        window->SetDrawMode(c.mode);
        EXPECT_EQ(window->drawMode(), c.mode);
        for (Cmd item : items)
            EXPECT_EQ(window->action(item)->isChecked(), std::count(c.checked.begin(), c.checked.end(), item) > 0)
                << "mode " << c.mode << " item " << gemo::commandInfo(item).caption;
        for (const char* key : buttons) {
            // QLatin1String compares the text. Two const char* with the same text need not be the
            // same pointer, so comparing the pointers could fail for equal keys.
            const bool expected = std::any_of(c.pressed.begin(), c.pressed.end(),
                                              [&](const char* k) { return QLatin1String(k) == QLatin1String(key); });
            EXPECT_EQ(window->toolButton(key)->isChecked(), expected) << "mode " << c.mode << " button " << key;
        }
        // The pointer shape is read from picGrid, the widget the mouse moves over, and not from
        // the window.
        EXPECT_EQ(window->gridView()->picGrid->cursor().shape(), c.pointer) << "mode " << c.mode;
    }
}

TEST_F(MainWindowTest, TheZoomToolReturnsToTheToolUsedBefore) {
    window->SetDrawMode(gemo::DRAWMODE_CUTLINES);
    window->SetDrawMode(gemo::DRAWMODE_ZOOMTOOL);
    // Entering the zoom tool from cut-lines mode records that mode, and RestoreDrawMode later
    // returns to it.
    EXPECT_EQ(window->modeBeforeZoomTool(), gemo::DRAWMODE_CUTLINES);
    window->RestoreDrawMode();
    EXPECT_EQ(window->drawMode(), gemo::DRAWMODE_CUTLINES);
}

TEST_F(MainWindowTest, StitchTypesAgainstEraseAndTextModes) {
    // A stitch type chosen in erase mode keeps erase mode.
    window->SetDrawMode(gemo::DRAWMODE_ERASE);
    window->run(Cmd::StitchVertical);
    EXPECT_EQ(window->drawMode(), gemo::DRAWMODE_ERASE);
    // The stitch type changes even though the mode stays erase, so the next stitch drawn after
    // leaving erase uses it.
    EXPECT_EQ(window->stitchType(), gemo::STITCH_VERT);
    EXPECT_TRUE(window->action(Cmd::StitchVertical)->isChecked());
    EXPECT_TRUE(window->toolButton("STITCH_VERT")->isChecked());
    EXPECT_FALSE(window->toolButton("STITCH_TENT")->isChecked());

    // Otherwise choosing a type goes back to drawing stitches.
    window->SetDrawMode(gemo::DRAWMODE_CUTLINES);
    // Triggering the toolbar button has the same effect as the menu item: the type is set and
    // cut-lines mode is left.
    window->toolButton("STITCH_FKNOT")->trigger();
    EXPECT_EQ(window->drawMode(), gemo::DRAWMODE_STITCHES);
    EXPECT_EQ(window->stitchType(), gemo::STITCH_FKNOT);
    // Choosing the knot unchecks the vertical item chosen before, so only one stitch type is
    // checked at a time.
    EXPECT_FALSE(window->action(Cmd::StitchVertical)->isChecked());

    // The text tool does not work with Gobelin stitches.
    window->SetStitchType(gemo::STITCH_LONG);
    window->SetDrawMode(gemo::DRAWMODE_TEXT);
    // The long stitch chosen just before is replaced by tent when text mode starts, while the mode
    // itself still changes to text.
    EXPECT_EQ(window->stitchType(), gemo::STITCH_TENT);
    EXPECT_EQ(window->drawMode(), gemo::DRAWMODE_TEXT);
    EXPECT_TRUE(window->toolButton("DRAWMODE_TEXT")->isChecked());

    // Unknown types mean tent; the custom stitch needs a chosen stitch and
    // goes back to the type before when the chooser is cancelled.
    window->customStitchTool().runChooser = [](gemo::CustomStitchSelectDialog& d) { d.pressCancel(); };
    // 77 is not one of the stitch type constants, so the window falls back to tent.
    window->SetStitchType(77);
    EXPECT_EQ(window->stitchType(), gemo::STITCH_TENT);
    window->SetStitchType(gemo::STITCH_HORZ);
    window->SetStitchType(gemo::STITCH_CUSTOM);
    // With the chooser cancelled, the type stays horizontal, the type in force before
    // STITCH_CUSTOM was asked for.
    EXPECT_EQ(window->stitchType(), gemo::STITCH_HORZ);
    EXPECT_FALSE(window->action(Cmd::StitchCustom)->isChecked());
}

TEST_F(MainWindowTest, ViewTogglesFlipTheirSettingAndTheLayout) {
    // isVisible is true only when a widget and all its ancestors are shown, so the window must be
    // on screen for the shown() checks to mean anything.
    window->show();
    struct Case {
        Cmd id;
        // A pointer to a bool member of Options, so one table can cover four settings, read below
        // through options().*setting.
        bool gemo::Options::*setting;
        std::function<bool()> shown;
    };
    const std::vector<Case> cases = {
        {Cmd::ViewToolbar, &gemo::Options::ToolbarVisible, [&] { return window->mainToolbar()->isVisible(); }},
        {Cmd::ViewStitchToolbar, &gemo::Options::StitchToolbarVisible,
         [&] { return window->stitchToolbar()->isVisible(); }},
        {Cmd::ViewRulers, &gemo::Options::RulersVisible, [&] { return window->gridView()->picHRuler->isVisible(); }},
        {Cmd::ViewStatusBar, &gemo::Options::StatusbarVisible, [&] { return window->statusBar()->isVisible(); }},
    };
    for (const Case& c : cases) {
        // The grid's top-left corner in window coordinates, taken before the toggle. After hiding
        // and showing again, it must be back at the same place, which proves the layout was
        // rebuilt each time.
        const QPoint gridAt = window->gridView()->picGrid->mapTo(window.get(), QPoint(0, 0));
        window->action(c.id)->trigger();
        EXPECT_FALSE(gemo::options().*c.setting) << gemo::commandInfo(c.id).caption;
        EXPECT_FALSE(c.shown()) << gemo::commandInfo(c.id).caption;
        EXPECT_FALSE(window->action(c.id)->isChecked()) << gemo::commandInfo(c.id).caption;
        // The second trigger turns the part back on. Each case therefore leaves the settings as it
        // found them for the next case.
        window->action(c.id)->trigger();
        EXPECT_TRUE(gemo::options().*c.setting);
        EXPECT_TRUE(c.shown()) << gemo::commandInfo(c.id).caption;
        EXPECT_EQ(window->gridView()->picGrid->mapTo(window.get(), QPoint(0, 0)), gridAt);
    }
}

TEST_F(MainWindowTest, GridLinesAndStitchDisplayFollowMenuAndButton) {
    // The button and the menu item share one setting. Each one is used once, and the other's
    // checked state must follow.
    window->toolButton("GRIDLINES")->trigger();
    EXPECT_FALSE(gemo::options().GridlinesVisible);
    EXPECT_FALSE(window->action(Cmd::ViewGridLines)->isChecked());
    EXPECT_FALSE(window->toolButton("GRIDLINES")->isChecked());
    window->action(Cmd::ViewGridLines)->trigger();
    EXPECT_TRUE(gemo::options().GridlinesVisible);
    EXPECT_TRUE(window->toolButton("GRIDLINES")->isChecked());

    window->action(Cmd::DisplayGrayScale)->trigger();
    // Gray scale stores 2 in StitchesDisplayAs and colored stores 1. The two items are exclusive,
    // so checking one unchecks the other.
    EXPECT_EQ(gemo::options().StitchesDisplayAs, 2);
    EXPECT_TRUE(window->action(Cmd::DisplayGrayScale)->isChecked());
    EXPECT_FALSE(window->action(Cmd::DisplayColored)->isChecked());
    window->action(Cmd::DisplayColored)->trigger();
    EXPECT_EQ(gemo::options().StitchesDisplayAs, 1);
    EXPECT_FALSE(window->action(Cmd::DisplayGrayScale)->isChecked());
}

TEST_F(MainWindowTest, TheZoomBoxAppliesWhatIsTypedWithinLimits) {
    QComboBox* box = window->zoomBox();
    EXPECT_EQ(box->currentText(), "100%");
    struct Case {
        const char* typed;
        int zoom;
        const char* shown;
    };
    // Cases run in order on one box, so each starts from the zoom left by the one before. "5000"
    // is cut to the upper limit 1000. The empty entry follows it, so its expected 1000 is also the
    // zoom already in place. "0" is raised to 1, and a trailing "%" is accepted.
    const std::vector<Case> cases = {
        {"250", 250, "250%"}, {"5000", 1000, "1000%"}, {"", 1000, "1000%"}, {"0", 1, "1%"}, {"75%", 75, "75%"},
    };
    for (const Case& c : cases) {
        box->setEditText(c.typed);
        // ApplyZoomChange reads the box's edit text, applies the limited zoom to the geometry and
        // writes the result back as "N%".
        window->ApplyZoomChange();
        EXPECT_EQ(window->geometry().zoom(), c.zoom) << c.typed;
        EXPECT_EQ(box->currentText(), c.shown) << c.typed;
    }
    // Letters never get into the box.
    box->setEditText("");
    box->setFocus();
    // Keys arrive at the combo box, which has the focus, not at its line edit.
    QTest::keyClicks(box, "1a2b");
    // Of "1a2b" only the digits reach the line edit, giving "12".
    EXPECT_EQ(box->lineEdit()->text(), "12");
}

TEST_F(MainWindowTest, ToFitMakesTheWholeDesignFitTheRoom) {
    window->show();
    // A 300 by 200 design, laid out again so the window knows the new size before the zoom is
    // worked out.
    app.pattern->Initialize(300, 200, 7, 7);
    window->LayoutMainWindow();
    window->zoomBox()->setEditText("To Fit");
    window->ApplyZoomChange();
    const int zoom = window->geometry().zoom();
    // At "To Fit" the zoom lands below 100 and both scroll bars are disabled, because nothing of
    // the design is hidden.
    EXPECT_LT(zoom, 100);
    EXPECT_FALSE(window->gridView()->hsbGrid->isEnabled());
    EXPECT_FALSE(window->gridView()->vsbGrid->isEnabled());
    // One step larger no longer fits.
    window->applyZoom(zoom + 2);
    // Either bar may come on first, depending on whether the design's width or height runs out of
    // room first.
    EXPECT_TRUE(window->gridView()->hsbGrid->isEnabled() || window->gridView()->vsbGrid->isEnabled());
}

TEST_F(MainWindowTest, ZoomButtonsAndPreviousZoomKeepTheirScrollPositions) {
    window->show();
    app.pattern->Initialize(200, 200, 7, 7);
    window->LayoutMainWindow();
    window->ScrollGridTo(30, 40, false);
    // ZoomIn does not change the zoom at once, so qWaitFor keeps the event loop running until the
    // timer has applied it or the wait times out.
    window->ZoomIn();  // 100 -> 200, applied by the timer
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry().zoom() == 200; }));
    // qWaitFor only returns a bool. Repeating the check as EXPECT_EQ shows the actual zoom if the
    // wait ran out.
    EXPECT_EQ(window->geometry().zoom(), 200);
    EXPECT_EQ(window->zoomBox()->currentText(), "200%");
    window->ScrollGridTo(50, 60, false);
    // ZoomToPrevious swaps the current and previous zoom, and each keeps its own scroll position:
    // back at 100 the grid shows column 30, row 40 again, and back at 200 it shows 50, 60.
    window->ZoomToPrevious();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry().zoom() == 100; }));
    EXPECT_EQ(window->geometry().zoom(), 100);
    EXPECT_EQ(window->geometry().firstVisibleCol(), 30);
    EXPECT_EQ(window->geometry().firstVisibleRow(), 40);
    window->ZoomToPrevious();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry().zoom() == 200; }));
    EXPECT_EQ(window->geometry().zoom(), 200);
    EXPECT_EQ(window->geometry().firstVisibleCol(), 50);
    EXPECT_EQ(window->geometry().firstVisibleRow(), 60);
    // The horizontal scroll bar follows the restored first column, not only the geometry.
    EXPECT_EQ(window->gridView()->hsbGrid->value(), 50);
}

TEST_F(MainWindowTest, TheZoomDialogOffersTheCurrentZoom) {
    struct Case {
        int current;
        const char* checked;  // option text
        const char* custom;   // the custom box
    };
    // 150 is one of the dialog's fixed options, so its radio button is checked. 120 and 400 are
    // not, so Custom is checked and the number goes into the custom box.
    for (const Case& c : std::vector<Case>{{150, "150%", ""}, {120, "Custom", "120"}, {400, "Custom", "400"}}) {
        gemo::ZoomDialog dialog(c.current);
        QString checked;
        // At most one button should be checked. Custom is read last, so a checked Custom wins in
        // the captured text.
        for (QRadioButton* o : dialog.optZoom)
            if (o->isChecked()) checked = o->text();
        if (dialog.optCustom->isChecked()) checked = dialog.optCustom->text();
        EXPECT_EQ(checked, c.checked) << c.current;
        EXPECT_EQ(dialog.txtCustom->text(), c.custom) << c.current;
        // The custom box is enabled exactly when Custom is checked, so only a custom zoom can be
        // typed.
        EXPECT_EQ(dialog.txtCustom->isEnabled(), dialog.optCustom->isChecked()) << c.current;
        EXPECT_EQ(dialog.chosenZoom(), c.current) << c.current;
    }
    gemo::ZoomDialog dialog(100);
    dialog.optCustom->setChecked(true);
    EXPECT_TRUE(dialog.txtCustom->isEnabled());
    dialog.txtCustom->setFocus();
    // Only the first three digits stay in the box, so "12345" is kept as "123".
    QTest::keyClicks(dialog.txtCustom, "12345");
    EXPECT_EQ(dialog.txtCustom->text(), "123");
    EXPECT_EQ(dialog.chosenZoom(), 123);
    // A custom zoom that matches no fixed option is still applied as it is.
    window->applyZoom(dialog.chosenZoom());
    EXPECT_EQ(window->geometry().zoom(), 123);
}

TEST_F(MainWindowTest, HelpContentsWithoutAHelpFileSaysSo) {
    // The file is named inside the test's directory but never written, so the help lookup finds
    // nothing.
    gemo::options().HelpFile = dir.file("GEMO2.CHM");  // not there
    window->run(Cmd::HelpContents);
    // messages records each message box instead of showing it, so exactly one call, with its text,
    // title and icon, can be checked.
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].text,
              "Unable to display Help Contents. There is no Help associated with this project.");
    // A new pattern with no file name is titled "Unsaved Pattern" in the message's caption.
    EXPECT_EQ(messages.calls[0].title, "Gridloom - Unsaved Pattern");
    EXPECT_EQ(messages.calls[0].icon, gemo::MsgIcon::Information);
}

TEST_F(MainWindowTest, TheStatusBarShowsThePointersSquareAndTheCurrentColour) {
    window->show();
    gemo::GridSurface* grid = window->gridView()->picGrid;
    // Square 3, 2 at zoom 100 on 7-mesh canvas: 206 twips = 13.7 pixels a square.
    QTest::mouseMove(grid, QPoint(2 * 14 + 5, 14 + 5));
    // The panel is updated from the mouse-move handling, so the test waits for the text before
    // checking it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->statusPanel(2)->text() == QString("3, 2"); }));
    EXPECT_EQ(window->statusPanel(2)->text(), QString("3, 2"));
    // Far outside the design the square is clamped to it.
    QTest::mouseMove(grid, QPoint(grid->width() - 1, grid->height() - 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->statusPanel(2)->text() == QString("28, 28"); }));
    EXPECT_EQ(window->statusPanel(2)->text(), QString("28, 28"));

    window->SetCurrentColour(3);
    // Choosing colour 3 puts the palette's long description of that floss into the colour panel's
    // tool tip.
    EXPECT_EQ(window->statusPanel(3)->toolTip().toStdString(), app.pattern->Pal.GetFlossLongDesc(3));
    const QImage swatch = window->statusPanel(3)->pixmap().toImage();
    // The swatch is read from the panel's pixmap a little inside its edge, away from any border.
    EXPECT_EQ(swatch.pixelColor(2, 2), QColor(255, 0, 0));  // "Red" of the start-up palette
}

}  // namespace
