// Stitching with the mouse: real press, move and release events on the grid
// place and erase stitches square by square, fill the gaps of a fast drag,
// draw at once and take the gesture back with one undo.
#include "GridMouseFixture.h"
#include "app/AnsiText.h"

namespace {

using gemo::STITCH_FKNOT;
using gemo::STITCH_TENT;
using gemo::STITCH_VERT;
using testsupport::GridMouseTest;
using testsupport::Sq;

using StitchToolTest = GridMouseTest;

// A stitch a case expects after its gesture: the type and the square and zone it sits in. No
// colour is given, so the fixture's stitch() helper supplies its own default when the expected
// strings are built.
struct Placed {
    int16_t type;
    Sq at;
};

// The drag reaches (7, 3) from (1, 1) in a single move. The tool must place tents on every square
// along the line between the two, not only on the two squares the events landed on.
TEST_F(StitchToolTest, OneFastMoveFillsTheLineBetweenTwoSquares) {
    window->SetCurrentColour(2);
    drag(Qt::LeftButton, {{1, 1, 9}, {7, 3, 9}});
    std::set<std::string> expected;
    // Over 6 columns and 2 rows the line takes eight squares: (3, 1) and (3, 2) both fall in
    // column 3, and the line steps from row 2 to row 3 between columns 5 and 6. Each square gets a
    // zone-9 tent in colour 2.
    for (Sq s : {Sq{1, 1, 9}, {2, 1, 9}, {3, 1, 9}, {3, 2, 9}, {4, 2, 9}, {5, 2, 9}, {6, 3, 9}, {7, 3, 9}})
        expected.insert(stitch(STITCH_TENT, s, 2));
    EXPECT_EQ(liveStitches(), expected);
    EXPECT_TRUE(imageIsUpToDate());  // every stitch was drawn as it was placed
    // The whole drag, press to release, is one undo step.
    EXPECT_EQ(undoCaption(), "Undo Stitches");
}

TEST_F(StitchToolTest, GesturesPlaceAndEraseTheStitchesOfTheCurrentType) {
    struct Case {
        const char* name;
        int16_t mode, type;
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        std::vector<Sq> path;
        std::vector<Placed> expected;  // besides a row of tents at (3..8, 5) and a back stitch when `erasing`
        bool erasing;
    };
    // An empty modifier set, for the cases with no keys held.
    const Qt::KeyboardModifiers none;
    const std::vector<Case> cases = {
        {"Shift keeps the press column", gemo::DRAWMODE_STITCHES, STITCH_TENT, Qt::LeftButton, Qt::ShiftModifier,
         {{5, 5, 9}, {7, 6, 9}, {4, 8, 9}},
         {{STITCH_TENT, {5, 5, 9}}, {STITCH_TENT, {5, 6, 9}}, {STITCH_TENT, {5, 7, 9}}, {STITCH_TENT, {5, 8, 9}}},
         false},
        {"Ctrl keeps the press row", gemo::DRAWMODE_STITCHES, STITCH_TENT, Qt::LeftButton, Qt::ControlModifier,
         {{5, 5, 9}, {7, 9, 9}},
         {{STITCH_TENT, {5, 5, 9}}, {STITCH_TENT, {6, 5, 9}}, {STITCH_TENT, {7, 5, 9}}},
         false},
        {"a move inside the square places nothing; the next square takes the new zone", gemo::DRAWMODE_STITCHES,
         STITCH_TENT, Qt::LeftButton, none, {{5, 5, 9}, {5, 5, 1}, {6, 5, 1}},
         {{STITCH_TENT, {5, 5, 9}}, {STITCH_TENT, {6, 5, 1}}},
         false},
        {"French knots are not dragged", gemo::DRAWMODE_STITCHES, STITCH_FKNOT, Qt::LeftButton, none,
         {{5, 5, 5}, {9, 5, 5}, {9, 9, 5}},
         {{STITCH_FKNOT, {5, 5, 5}}},
         false},
        {"nothing at the left border", gemo::DRAWMODE_STITCHES, STITCH_TENT, Qt::LeftButton, none, {{1, 4, 5}}, {},
         false},
        {"the right button erases in draw mode 1", gemo::DRAWMODE_STITCHES, STITCH_TENT, Qt::RightButton, none,
         {{4, 5, 9}, {6, 5, 9}},
         {{STITCH_TENT, {3, 5, 9}}, {STITCH_TENT, {7, 5, 9}}, {STITCH_TENT, {8, 5, 9}}, {STITCH_VERT, {5, 5, 8}}},
         true},
        {"erase mode erases with the left button", gemo::DRAWMODE_ERASE, STITCH_TENT, Qt::LeftButton, none,
         {{8, 5, 9}, {6, 5, 9}},
         {{STITCH_TENT, {3, 5, 9}}, {STITCH_TENT, {4, 5, 9}}, {STITCH_TENT, {5, 5, 9}}, {STITCH_VERT, {5, 5, 8}}},
         true},
    };
    // The pattern is reinitialised at the start of each case, so stitches and erasures from one
    // case never reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gemo::Pattern& p = *app.pattern;
        p.Initialize(24, 24, 7, 7);
        // The erasing cases need something to erase. The vertical stitch at (5, 5, 8) lies on the
        // path of both erase cases, but it is of another type than the current tent, so it must
        // survive. The right-button drag over columns 4..6 keeps tents 3, 7 and 8; the erase-mode
        // drag over 8..6 keeps 3, 4 and 5.
        if (c.erasing) {
            for (int16_t x = 3; x <= 8; ++x) p.SetStitchByType(STITCH_TENT, x, 5, 9, 1);
            p.SetStitchByType(STITCH_VERT, 5, 5, 8, 1);
        }
        // Paints the whole grid and builds its image before the gesture. imageIsUpToDate then
        // judges only what the gesture itself redrew.
        surface()->repaintAll();
        (void)surface()->image();
        window->SetDrawMode(c.mode);
        window->SetStitchType(c.type);
        drag(c.button, c.path, c.keys);
        std::set<std::string> expected;
        for (const Placed& e : c.expected) expected.insert(stitch(e.type, e.at));
        EXPECT_EQ(liveStitches(), expected);
        // StitchCount has to match the live set exactly, so an erased stitch must leave no record
        // behind.
        EXPECT_EQ(p.StitchCount(), static_cast<int32_t>(expected.size())) << "deleted stitches are purged";
        EXPECT_TRUE(imageIsUpToDate());
    }
}

TEST_F(StitchToolTest, UndoTakesTheWholeGestureBack) {
    struct Case {
        const char* name;
        int16_t mode;
        Qt::MouseButton button;
        std::vector<Sq> path;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {"a drag over empty squares", gemo::DRAWMODE_STITCHES, Qt::LeftButton, {{3, 7, 9}, {6, 7, 9}}, "Undo Stitches"},
        {"a drag over stitches of another colour", gemo::DRAWMODE_STITCHES, Qt::LeftButton, {{2, 5, 9}, {8, 5, 9}},
         "Undo Stitches"},
        // The repaint of its area ends on the bold line of column 11.
        {"a drag up to a bold line", gemo::DRAWMODE_STITCHES, Qt::LeftButton, {{10, 5, 9}, {13, 5, 9}},
         "Undo Stitches"},
        {"an erase with the right button", gemo::DRAWMODE_STITCHES, Qt::RightButton, {{4, 5, 9}, {7, 5, 9}},
         "Undo Erase Stitches"},
        {"an erase in erase mode", gemo::DRAWMODE_ERASE, Qt::LeftButton, {{4, 5, 9}, {7, 5, 9}},
         "Undo Erase Stitches"},
        // The press does nothing here, yet the drag erases: it opens its own step.
        {"a right drag in erase mode", gemo::DRAWMODE_ERASE, Qt::RightButton, {{4, 5, 9}, {7, 5, 9}},
         "Undo Erase Stitches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gemo::Pattern& p = *app.pattern;
        p.Initialize(24, 24, 7, 7);
        // Six colour-3 tents in row 5 give the erase cases something to take. The drags below are
        // in colour 2, so a drag over these squares still changes the live set.
        for (int16_t x = 3; x <= 8; ++x) p.SetStitchByType(STITCH_TENT, x, 5, 9, 3);
        const std::set<std::string> before = liveStitches();
        surface()->repaintAll();
        (void)surface()->image();
        window->SetDrawMode(c.mode);
        window->SetCurrentColour(2);
        drag(c.button, c.path);
        // Makes sure the gesture changed something. Otherwise the undo check below would pass
        // without undoing anything.
        EXPECT_NE(liveStitches(), before);
        EXPECT_EQ(undoCaption(), c.caption);
        window->editUndo();
        EXPECT_EQ(liveStitches(), before);
        EXPECT_TRUE(imageIsUpToDate());
        // After a single undo the caption is plain and Undo is disabled, which proves the whole
        // gesture was one step.
        EXPECT_EQ(undoCaption(), "Undo");
        EXPECT_FALSE(window->action(gemo::Cmd::EditUndo)->isEnabled());
    }
}

TEST_F(StitchToolTest, TheStatusBarNamesTheYarnUnderThePointer) {
    // A colour-3 French knot, so the yarn panel has something to name at (6, 6).
    app.pattern->SetStitchByType(STITCH_FKNOT, 6, 6, 5, 3);
    QTest::mouseMove(surface(), pixelOf({6, 6, 5}));
    // Polls while events run until the coordinates panel shows the pointer's square, then checks
    // it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->statusPanel(2)->text() == QString("6, 6"); }));
    EXPECT_EQ(window->statusPanel(2)->text(), QString("6, 6"));
    // Panel 1 shows palette entry 3's long floss description, converted from ANSI text.
    EXPECT_EQ(window->statusPanel(1)->text(), gemo::fromAnsi(app.pattern->Pal.GetFlossLongDesc(3)));
    QTest::mouseMove(surface(), pixelOf({10, 10, 5}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->statusPanel(2)->text() == QString("10, 10"); }));
    EXPECT_EQ(window->statusPanel(2)->text(), QString("10, 10"));
    // The empty square at (10, 10) leaves the yarn panel blank.
    EXPECT_EQ(window->statusPanel(1)->text(), QString());
}

}  // namespace
