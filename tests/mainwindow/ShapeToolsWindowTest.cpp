// Shapes, flood fill and the colour picker in the main window, given as a
// user gives them: the tool chosen from the Draw Mode menu or the stitch
// toolbar, drags and clicks on the grid (with Shift and Alt), Ctrl+Z and
// Ctrl+Y; the status bar's hint on the items.
#include <QStatusBar>
#include <QToolBar>
#include <functional>

#include "GridMouseFixture.h"
#include "support/UserInput.h"

namespace {

using gemo::Cmd;
using testsupport::GridMouseTest;
using testsupport::Sq;
using namespace userinput;

// Helpers that drive the window as a user does. Menu picks and keys process pending events before
// returning, so the window's state has settled before the next check.
class ShapeToolsWindowTest : public GridMouseTest {
protected:
    void menu(const QStringList& path) {
        clickMenu(*window, path);
        QCoreApplication::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        keyWhereFocused(window.get(), k, mods);
        QCoreApplication::processEvents();
    }
    // A drag whose release carries the keys too, as when Shift is held to the end.
    void dragHolding(const std::vector<Sq>& path, Qt::KeyboardModifiers keys) {
        // The modifiers go with the press, every move and the release, so whichever event a tool
        // reads them from sees them; moves carry no button.
        press(Qt::LeftButton, path.front(), keys);
        for (size_t i = 1; i < path.size(); ++i)
            QTest::mouseEvent(QTest::MouseMove, surface(), Qt::NoButton, keys, pixelOf(path[i]));
        QTest::mouseRelease(surface(), Qt::LeftButton, keys, pixelOf(path.back()));
    }
    // The squares the live stitches lie on, as a readable set of "col,row".
    size_t liveCount() const { return liveStitches().size(); }
    // Clicks the widget the stitch toolbar made for the action, not the action itself, so the real
    // button's handling is tested.
    void clickButton(const char* key) {
        QAction* a = window->toolButton(QLatin1String(key));
        ASSERT_NE(a, nullptr) << key;
        QWidget* w = window->stitchToolbar()->widgetForAction(a);
        ASSERT_NE(w, nullptr) << key;
        QTest::mouseClick(w, Qt::LeftButton);
    }
};

TEST_F(ShapeToolsWindowTest, EachToolDrawsOneStepThatUndoesAndRedoes) {
    struct Case {
        const char* name;
        std::function<void()> choose;
        std::function<void()> gesture;
        std::set<std::string> expected;  // besides the start's knot at (20, 20)
        const char* undo;
    };
    // Colour 2 by default, matching the current colour each case sets.
    auto stitch = [](int16_t type, Sq s, uint8_t colour = 2) { return GridMouseTest::stitch(type, s, colour); };
    // In the line case, the drag passes through (5,4) but the line runs only from press to
    // release, along row 3 from column 3 to 6. In the rectangle case, from (3,3) to (8,4) is 6 by
    // 2; Shift makes it square on the shorter side, 2 by 2. The filled ellipse in the 3-by-3 box
    // from (4,4) to (6,6) drops its corners, leaving five knots in a plus.
    const std::vector<Case> cases = {
        {"a line from the menu",
         [this] { menu({"Options", "Draw Mode", "Line"}); },
         [this] { drag(Qt::LeftButton, {{3, 3, 5}, {5, 4, 5}, {6, 3, 5}}); },
         {stitch(gemo::STITCH_TENT, {3, 3, 5}), stitch(gemo::STITCH_TENT, {4, 3, 5}),
          stitch(gemo::STITCH_TENT, {5, 3, 5}), stitch(gemo::STITCH_TENT, {6, 3, 5})},
         "Undo Line"},
        {"a rectangle from the toolbar, made square by Shift",
         [this] { clickButton("DRAWMODE_RECTANGLE"); },
         [this] { dragHolding({{3, 3, 5}, {8, 4, 5}}, Qt::ShiftModifier); },
         {stitch(gemo::STITCH_TENT, {3, 3, 5}), stitch(gemo::STITCH_TENT, {4, 3, 5}),
          stitch(gemo::STITCH_TENT, {3, 4, 5}), stitch(gemo::STITCH_TENT, {4, 4, 5})},
         "Undo Rectangle"},
        {"a filled ellipse of knots",
         [this] {
             menu({"Options", "Stitch Type", "French Knot"});
             menu({"Options", "Draw Mode", "Ellipse"});
             menu({"Options", "Draw Mode", "Filled Shapes"});
         },
         [this] { drag(Qt::LeftButton, {{4, 4, 5}, {6, 6, 5}}); },
         {stitch(gemo::STITCH_FKNOT, {5, 4, 5}), stitch(gemo::STITCH_FKNOT, {4, 5, 5}),
          stitch(gemo::STITCH_FKNOT, {5, 5, 5}), stitch(gemo::STITCH_FKNOT, {6, 5, 5}),
          stitch(gemo::STITCH_FKNOT, {5, 6, 5})},
         "Undo Ellipse"},
        {"a fill bounded by cut lines",
         [this] {
             // Cut lines that the fill stops at; they are cleared at the end of each case so they
             // bound only this one.
             app.pattern->logAutoOutlines(1, 3, 25, 3);
             surface()->repaintAll();
             menu({"Options", "Stitch Type", "Vertical Backstitch"});
             clickButton("DRAWMODE_FILL");
         },
         [this] { drag(Qt::LeftButton, {{10, 1, 5}}); },
         [&] {
             // A vertical back stitch from every square of row 1 down to row 2.
             std::set<std::string> s;
             // 24 stitches, one for each x from 1 to 24.
             for (int16_t x = 1; x <= 24; ++x) s.insert(stitch(gemo::STITCH_VERT, {x, 2, 2}));
             return s;
         }(),
         "Undo Fill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gemo::Pattern& p = *app.pattern;
        // Every case starts alike: a 24-by-24 pattern, one knot of colour 1 at (20,20), stitch
        // mode, tent stitches and unfilled shapes. So only choose() sets the tool.
        p.Initialize(24, 24, 7, 7);
        p.SetStitchByType(gemo::STITCH_FKNOT, 20, 20, 5, 1);
        surface()->repaintAll();
        window->SetCurrentColour(2);
        window->SetDrawMode(gemo::DRAWMODE_STITCHES);
        window->SetStitchType(gemo::STITCH_TENT);
        window->setShapesFilled(false);
        activate(window.get());
        const std::set<std::string> before = liveStitches();
        c.choose();
        c.gesture();
        // The new stitches are added to what was there, so the knot must survive the gesture.
        std::set<std::string> expected = c.expected;
        expected.insert(before.begin(), before.end());
        EXPECT_EQ(liveStitches(), expected);
        EXPECT_TRUE(imageIsUpToDate());
        EXPECT_EQ(undoCaption().toStdString(), c.undo);
        const std::set<std::string> after = liveStitches();
        // One Ctrl+Z must give back `before` exactly, and one Ctrl+Y `after`, so each gesture is a
        // single undo step.
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(liveStitches(), before);
        EXPECT_TRUE(imageIsUpToDate());
        key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(liveStitches(), after);
        p.InitializeAutoOutlines();
    }
}

TEST_F(ShapeToolsWindowTest, TheFillCrossesCutLinesWhenToldTo) {
    app.pattern->logAutoOutlines(1, 3, 25, 3);
    window->SetCurrentColour(2);
    menu({"Options", "Stitch Type", "French Knot"});
    menu({"Options", "Draw Mode", "Fill"});
    // On by default.
    EXPECT_TRUE(window->action(Cmd::FillStopsAtCutLines)->isChecked());
    menu({"Options", "Draw Mode", "Fill Stops at Cut Lines"});
    EXPECT_FALSE(window->action(Cmd::FillStopsAtCutLines)->isChecked());
    drag(Qt::LeftButton, {{10, 1, 5}});
    // Once unchecked, the fill from (10,1) crosses the cut line and covers all 576 squares of the
    // 24-by-24 grid.
    EXPECT_EQ(liveStitches().size(), 24u * 24u);
    EXPECT_EQ(window->drawMode(), gemo::DRAWMODE_FILL);  // choosing the stitch type kept the tool
}

TEST_F(ShapeToolsWindowTest, AltClickAndThePickerTakeTheColourOfAStitch) {
    gemo::Pattern& p = *app.pattern;
    while (p.Pal.GetEntriesCount() < 3) p.Pal.AddPaletteEntry(0x336699, "Yarn", -1);
    p.SetStitchByType(gemo::STITCH_FKNOT, 8, 8, 5, 3);
    surface()->repaintAll();
    window->SetCurrentColour(1);
    const std::set<std::string> before = liveStitches();
    const QString undoBefore = undoCaption();
    struct Case {
        const char* name;
        std::function<void()> choose;
    };
    const std::vector<Case> cases = {
        {"Alt+click with the stitch tool", [this] { menu({"Options", "Draw Mode", "Stitches"}); }},
        {"Alt+click with the rectangle", [this] { menu({"Options", "Draw Mode", "Rectangle"}); }},
        {"Alt+click with the fill", [this] { clickButton("DRAWMODE_FILL"); }},
        {"a click with the picker", [this] { clickButton("DRAWMODE_PICKER"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->SetCurrentColour(1);
        c.choose();
        // The picker takes a plain click; every other tool needs Alt to pick.
        const Qt::KeyboardModifiers keys =
            window->drawMode() == gemo::DRAWMODE_PICKER ? Qt::KeyboardModifiers{} : Qt::AltModifier;
        press(Qt::LeftButton, {8, 8, 5}, keys);
        QTest::mouseRelease(surface(), Qt::LeftButton, keys, pixelOf({8, 8, 5}));
        // The colour comes from the knot at (8,8).
        EXPECT_EQ(window->currentColour(), 3);
        EXPECT_EQ(liveStitches(), before);  // nothing drawn
        EXPECT_EQ(undoCaption(), undoBefore);  // no undo step
        // An empty square leaves the colour.
        press(Qt::LeftButton, {3, 3, 5}, keys);
        QTest::mouseRelease(surface(), Qt::LeftButton, keys, pixelOf({3, 3, 5}));
        EXPECT_EQ(window->currentColour(), 3);
        EXPECT_EQ(liveStitches(), before);
    }
}

TEST_F(ShapeToolsWindowTest, EachToolHasItsItemButtonAndHint) {
    struct Case {
        const char* item;
        const char* button;
        int16_t mode;
    };
    const std::vector<Case> cases = {
        {"Line", "DRAWMODE_LINE", gemo::DRAWMODE_LINE},
        {"Rectangle", "DRAWMODE_RECTANGLE", gemo::DRAWMODE_RECTANGLE},
        {"Ellipse", "DRAWMODE_ELLIPSE", gemo::DRAWMODE_ELLIPSE},
        {"Fill", "DRAWMODE_FILL", gemo::DRAWMODE_FILL},
        {"Color Picker", "DRAWMODE_PICKER", gemo::DRAWMODE_PICKER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        menu({"Options", "Draw Mode", c.item});
        EXPECT_EQ(window->drawMode(), c.mode);
        EXPECT_TRUE(window->toolButton(QLatin1String(c.button))->isChecked());
        EXPECT_FALSE(window->toolButton(QStringLiteral("DRAWMODE_STITCHES"))->isChecked());
        // Pointing at the item shows its hint in the status bar.
        window->statusBar()->clearMessage();
        QMenuBar* bar = window->menuBar();
        QAction* options = actionNamed(bar, QStringLiteral("Options"));
        // The menus are opened by real clicks on the bar and the item, and each is waited on until
        // shown.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(options).center());
        QMenu* top = options->menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        QAction* drawMode = actionNamed(top, QStringLiteral("Draw Mode"));
        QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(drawMode).center());
        QMenu* sub = drawMode->menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sub));
        // The arrow keys walk the menu to the item, as the pointer would.
        QAction* item = actionNamed(sub, QLatin1String(c.item));
        // Capped at 20 presses so a missing item cannot loop forever.
        for (int i = 0; i < 20 && sub->activeAction() != item; ++i) QTest::keyClick(sub, Qt::Key_Down);
        QCoreApplication::processEvents();
        const QString hint = window->statusBar()->currentMessage();
        QTest::keyClick(sub, Qt::Key_Escape);
        QTest::keyClick(top, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(hint.isEmpty());
        // The menu item's hint is the same text as its button's status tip.
        EXPECT_EQ(hint, window->toolButton(QLatin1String(c.button))->statusTip());
    }
    // Back to stitches: every shape button is raised and its item unchecked.
    menu({"Options", "Draw Mode", "Stitches"});
    for (const Case& c : cases) {
        EXPECT_FALSE(window->toolButton(QLatin1String(c.button))->isChecked()) << c.button;
        EXPECT_FALSE(window->action(gemo::Cmd::DrawModeLine)->isChecked());
    }
}

}  // namespace
