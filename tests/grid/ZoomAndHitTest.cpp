// Zoom rules, hit testing, the visible range and scrolling.
#include <optional>
#include <vector>

#include "GridTestSupport.h"

namespace {

using gemo::GridGeometry;
using gemo::SquareRect;
using gridtest::GridTest;

// Adds nothing to GridTest; each test below builds its own pattern and GridGeometry, so none
// depends on another's zoom or scroll state.
class ZoomAndHitTest : public GridTest {};

// Below 100 the zoom moves by tens and from 100 up by hundreds, always to the next step rather
// than by a fixed amount: 150 goes in to 200 and out to 100, and 95 goes in to 100 and out to 90.
TEST_F(ZoomAndHitTest, ZoomInAndOutSteps) {
    struct Case {
        int16_t from;
        // An empty optional means there is no further step that way: nothing out from 10 or below,
        // nothing in from 1000.
        std::optional<int16_t> in, out;
    };
    const Case cases[] = {
        {5, 10, std::nullopt}, {10, 20, std::nullopt}, {11, 20, 10}, {20, 30, 10},   {95, 100, 90},
        {100, 200, 90},        {101, 200, 100},        {150, 200, 100}, {200, 300, 100}, {999, 1000, 900},
        {1000, std::nullopt, 900},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridGeometry::ZoomInStep(c.from), c.in) << c.from;
        EXPECT_EQ(GridGeometry::ZoomOutStep(c.from), c.out) << c.from;
    }
}

TEST_F(ZoomAndHitTest, SetZoomClampsAndZoomToPreviousTogglesWithScrollPositions) {
    gemo::Pattern p = gridtest::makePattern(100, 100);
    GridGeometry g(p);
    EXPECT_EQ(g.ZoomToPrevious(), std::nullopt);  // no earlier zoom: nothing
    g.SetZoom(100);  // start-up sets the zoom it already has: still no zoom change
    EXPECT_EQ(g.ZoomToPrevious(), std::nullopt);
    // SetZoom keeps the zoom within 1 to 1000, so 5000 becomes 1000 and 0 becomes 1.
    g.SetZoom(5000);
    EXPECT_EQ(g.zoom(), 1000);
    g.SetZoom(0);
    EXPECT_EQ(g.zoom(), 1);

    GridGeometry h(p);
    h.setFirstVisible(5, 7);
    h.SetZoom(200);  // leaves zoom 100 at (5, 7)
    h.setFirstVisible(30, 40);
    // ZoomToPrevious hands back the zoom to return to and moves the first visible square back to
    // where that zoom left it.
    ASSERT_EQ(h.ZoomToPrevious(), std::optional<int16_t>(100));
    EXPECT_EQ(h.firstVisibleCol(), 5);
    EXPECT_EQ(h.firstVisibleRow(), 7);
    h.SetZoom(100, 30, 40);  // the scheduled change; zoom 200 was at (30, 40)
    EXPECT_EQ(h.zoom(), 100);
    ASSERT_EQ(h.ZoomToPrevious(), std::optional<int16_t>(200));
    EXPECT_EQ(h.firstVisibleCol(), 30);
    EXPECT_EQ(h.firstVisibleRow(), 40);
}

// ZoomBoxValue reads the number from the box's text, ignoring a trailing percent sign; text
// without a number gives no value.
TEST_F(ZoomAndHitTest, ZoomBoxTextAndFitZoom) {
    EXPECT_EQ(GridGeometry::ZoomBoxValue("150%"), 150);
    EXPECT_EQ(GridGeometry::ZoomBoxValue("12.5"), 12);  // half to even
    EXPECT_EQ(GridGeometry::ZoomBoxValue("13.5"), 14);
    EXPECT_EQ(GridGeometry::ZoomBoxValue("To Fit"), std::nullopt);
    EXPECT_EQ(GridGeometry::ZoomBoxValue(""), std::nullopt);

    gemo::Pattern p = gridtest::makePattern(100, 100, 7, 14);
    GridGeometry g(p);
    // 10 x 10 squares are 2057 twips wide and 1029 high at real size.
    EXPECT_EQ(g.FitZoomFor(1, 1, 10, 10, 14000, 7300), 680);  // the width decides: 680.6 rounded down
    EXPECT_EQ(g.FitZoomFor(1, 1, 10, 10, 14000, 3000), 291);  // the height decides: 291.7
    // One square of 7-by-14 mesh is 206 by 103 twips: 100 / 206 = 0.485 gives 48, again rounded
    // down.
    EXPECT_EQ(g.FitZoomFor(5, 5, 5, 5, 100, 100), 48);
}

TEST_F(ZoomAndHitTest, SquareSizesForHitTesting) {
    struct Case {
        int16_t zoom, mesh;
        int32_t size;
    };
    // A square is 1440 / mesh twips scaled by the zoom: 1440 / 7 = 205.7 gives 206, and at zoom 25
    // it is 51.4, which gives 51.
    const Case cases[] = {{100, 7, 206}, {100, 10, 144}, {100, 14, 103}, {25, 7, 51}, {300, 7, 617},
                          // narrower than half a twip: still one, never a division by zero
                          {1, 99, 1}};
    for (const Case& c : cases) {
        gemo::Pattern p = gridtest::makePattern(10, 10, c.mesh, c.mesh);
        GridGeometry g(p);
        g.SetZoom(c.zoom);
        EXPECT_EQ(g.SquareWidthTwips(), c.size) << c.zoom << " " << c.mesh;
        EXPECT_EQ(g.SquareHeightTwips(), c.size);
        // Column n covers [(n - 1) * size, n * size), so 2 * size is the first twip of column 3.
        EXPECT_EQ(g.ColumnAt(c.size * 2), 3);
        // The zone is 1 + the third across + 3 * the third down. One twip into column 4 at half a
        // square's height gives 1 + 0 + 3 = 4; with 1-twip squares, size / 2 is 0 and the zone is
        // 1.
        EXPECT_EQ(g.ZoneAt(c.size * 3 + 1, c.size / 2), c.size > 1 ? 4 : 1) << c.zoom << " " << c.mesh;
    }
}

TEST_F(ZoomAndHitTest, ColumnsRowsAndClickZones) {
    struct Case {
        int16_t zoom;
        double x, y;
        int16_t col, row, zone;
    };
    // 7-mesh: squares of 206 twips at zoom 100, 617 at zoom 300.
    const Case cases[] = {
        {100, 0, 0, 1, 1, 1},      {100, 205, 205, 1, 1, 9},    {100, 206, 412, 2, 3, 1},
        {100, 67, 10, 1, 1, 1},    // 32.5 % of the way: first third
        {100, 69, 10, 1, 1, 2},    // 33.5 %: middle third
        {100, 135, 140, 1, 1, 8},  // 65.5 % across: middle; 68 % down: last third
        {100, 136, 136, 1, 1, 9},  // 66.02 %: last third
        {100, -10, 10, 1, 1, 3},   // left of the grid: column 1, last third
        {300, 300, 500, 1, 1, 8},  {300, 1234.4, 617, 3, 2, 1},
    };
    // Case {300, 1234.4, 617}: 1234.4 is 0.4 twips into column 3 and 617 starts row 2, so both
    // fall in their first third and the zone is 1.
    gemo::Pattern p = gridtest::makePattern(100, 100);
    for (const Case& c : cases) {
        GridGeometry g(p);
        g.SetZoom(c.zoom);
        EXPECT_EQ(g.ColumnAt(c.x), c.col) << c.zoom << " " << c.x;
        EXPECT_EQ(g.RowAt(c.y), c.row) << c.zoom << " " << c.y;
        EXPECT_EQ(g.ZoneAt(c.x, c.y), c.zone) << c.zoom << " " << c.x << "," << c.y;
    }
}

TEST_F(ZoomAndHitTest, VisibleSquaresIncludeThePartlyShownOnesWithinThePattern) {
    gemo::Pattern big = gridtest::makePattern(1000, 1000);
    GridGeometry g(big);
    g.setViewportTwips(28800, 16200);  // 1920 x 1080 pixels
    // The last visible square is the first plus the viewport in squares, rounded up. 1 +
    // ceil(28800 / 206 = 139.8) = 141 and 1 + ceil(78.6) = 80. An exact 10 squares gives 11, and
    // 950 + 140 is capped at the pattern's 1000.
    EXPECT_EQ(g.GetVisibleSquares(), (SquareRect{1, 1, 141, 80}));
    g.setFirstVisible(950, 990);
    EXPECT_EQ(g.GetVisibleSquares(), (SquareRect{950, 990, 1000, 1000}));
    g.setViewportTwips(206 * 10, 206 * 5);  // an exact number of squares
    g.setFirstVisible(1, 1);
    EXPECT_EQ(g.GetVisibleSquares(), (SquareRect{1, 1, 11, 6}));
}

TEST_F(ZoomAndHitTest, ScrollGridToClampsMovesAndRefusesReentry) {
    gemo::Pattern big = gridtest::makePattern(1000, 1000);
    GridGeometry g(big);
    const GridGeometry::ScrollAxis h = GridGeometry::ScrollAxisFor(28800, g.PatternWidthTwips(), 206, false);
    EXPECT_TRUE(h.enabled);
    EXPECT_EQ(h.maximum, 860);

    std::vector<GridGeometry::ScrollMove> moves;
    bool nested = true;
    // Column 900 is clamped to the maximum of 860. The callback's own call to ScrollGridTo comes
    // back false and is not recorded, so a scroll bar's change event cannot scroll again while a
    // scroll is under way.
    EXPECT_TRUE(g.ScrollGridTo(900, 5, false, h.maximum, 1000, [&](const GridGeometry::ScrollMove& m) {
        moves.push_back(m);
        nested = g.ScrollGridTo(1, 1, true, 860, 1000, nullptr);  // a scroll bar's change event
    }));
    EXPECT_FALSE(nested);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(moves[0].moves);
    EXPECT_EQ(moves[0].col, 860);
    // The surface is shifted by the squares before the first visible one: (860 - 1) * 206 across
    // and (5 - 1) * 206 down.
    EXPECT_EQ(moves[0].surfaceLeft, -859 * 206);
    EXPECT_EQ(moves[0].surfaceTop, -4 * 206);
    EXPECT_EQ(g.firstVisibleCol(), 860);
    EXPECT_EQ(g.firstVisibleRow(), 5);

    g.ScrollGridTo(860, 5, false, 860, 1000, [&](const GridGeometry::ScrollMove& m) { moves.push_back(m); });
    // The callback still runs, and its move reports no change.
    EXPECT_FALSE(moves.back().moves);  // nothing changed and not forced
}

TEST_F(ZoomAndHitTest, PaintEventRegionsBecomeSquaresOneWider) {
    gemo::Pattern p = gridtest::makePattern(30, 30);
    const GridGeometry g(p);
    // Taken as 15-twip pixels at 206 twips a square, x from 100 to 200 lies in columns 8 to 15.
    // Widening by one gives 7 to 16, clamped to the pattern's 1 to 30 at the edges.
    EXPECT_EQ(g.PaintRequestSquares(0, 0, 13, 13), (SquareRect{1, 1, 2, 2}));
    EXPECT_EQ(g.PaintRequestSquares(100, 50, 200, 60), (SquareRect{7, 3, 16, 6}));
    EXPECT_EQ(g.PaintRequestSquares(400, 400, 500, 500), (SquareRect{29, 29, 30, 30}));
}

TEST_F(ZoomAndHitTest, ScrollBarsOfTheLayout) {
    struct Case {
        int32_t room, pattern;
        bool vertical;
        bool enabled;
        int32_t maximum, viewport;
    };
    const Case cases[] = {
        {28800, 205714, false, true, 860, 28800},
        {6000, 5760, false, false, 1, 5760},   // smaller than the viewport: the viewport shrinks
        {5700, 5760, false, true, 1, 5700},    // maximum 1 keeps a horizontal bar enabled
        {5700, 5760, true, false, 1, 5700},    // but not a vertical one
    };
    for (const Case& c : cases) {
        const auto axis = GridGeometry::ScrollAxisFor(c.room, c.pattern, 206, c.vertical);
        EXPECT_EQ(axis.enabled, c.enabled) << c.room;
        EXPECT_EQ(axis.maximum, c.maximum) << c.room;
        EXPECT_EQ(axis.viewport, c.viewport) << c.room;
    }
}

}  // namespace
