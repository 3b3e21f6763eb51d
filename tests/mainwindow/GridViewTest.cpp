// The grid's backing image: scrolling repaints only what it uncovers, and
// repaints held back while a dialog is open are painted when it closes.
#include <QTest>

#include "MainWindowFixture.h"
#include "grid/GridView.h"
#include "grid/GridPoint.h"

namespace {

using testsupport::MainWindowTest;

class GridViewTest : public MainWindowTest {
protected:
    void prepare() override {
        gemo::Pattern& p = *app.pattern;
        p.Initialize(120, 90, 7, 7);
        // Every kind of glyph, scattered, in several colours; French knots on
        // corners reach into the neighbouring squares.
        for (int16_t x = 1; x <= 118; x += 3) {
            for (int16_t y = 2; y <= 88; y += 4) {
                const auto colour = static_cast<uint8_t>(1 + (x + y) % 12);
                const int16_t type = std::array<int16_t, 5>{1, 2, 3, 4, 8}[(x / 3 + y / 4) % 5];
                p.SetStitchByType(type, x, y, static_cast<int16_t>(1 + (x + 2 * y) % 9), colour);
            }
        }
        int16_t sx = 5, sy = 80, ex = 60, ey = 3;
        p.SetLongStitch(sx, sy, ex, ey, 4);
        p.logAutoOutlines(10, 10, 40, 10);
    }
    gemo::GridSurface* surface() { return window->gridView()->picGrid; }
    QImage fullRepaint() {
        surface()->repaintAll();
        return surface()->image().copy();
    }
};

TEST_F(GridViewTest, ScrollingShowsWhatAFullRepaintShows) {
    window->resize(700, 560);
    window->show();
    window->applyZoom(300);
    struct Step {
        int col, row;
    };
    // Small and large moves in every direction, and jumps past the viewport.
    for (Step s : std::vector<Step>{{2, 1}, {5, 3}, {4, 7}, {1, 1}, {40, 30}, {39, 31}, {12, 12}, {13, 11}}) {
        window->ScrollGridTo(s.col, s.row, false);
        const QImage scrolled = surface()->image().copy();
        ASSERT_EQ(scrolled, fullRepaint()) << "at " << s.col << ", " << s.row;
    }
    // The scroll bars move the grid the same way.
    window->gridView()->hsbGrid->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    window->gridView()->vsbGrid->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(window->geometry().firstVisibleCol(), 14);
    EXPECT_EQ(window->geometry().firstVisibleRow(), 21);
    const QImage scrolled = surface()->image().copy();
    EXPECT_EQ(scrolled, fullRepaint());
}

// The grid keeps showing the first visible square that it repaints from,
// also when "Zoom to Previous Setting" returns to the zoom already shown.
TEST_F(GridViewTest, ZoomToPreviousKeepsTheShownSquaresAndTheKeptOnesTogether) {
    window->resize(700, 560);
    window->show();
    gemo::GridGeometry& g = window->geometry();
    gemo::GridView* view = window->gridView();
    window->ScrollGridTo(20, 30, false);
    window->ZoomToPrevious();  // start-up set zoom 100 without a zoom change: nothing to return to
    EXPECT_EQ(g.firstVisibleCol(), 20);
    EXPECT_EQ(g.firstVisibleRow(), 30);

    // The zoom changes come from the zoom timer.
    window->ZoomIn();  // 200, remembering zoom 100 at (20, 30)
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.zoom() == 200; }));
    window->ZoomOut();  // back at 100, which is also the zoom to return to
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.zoom() == 100; }));
    window->ScrollGridTo(40, 35, false);
    window->ZoomToPrevious();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->hsbGrid->value() == 20; }));
    EXPECT_EQ(view->vsbGrid->value(), 30);
    EXPECT_EQ(g.firstVisibleCol(), 20);
    EXPECT_EQ(g.firstVisibleRow(), 30);
    EXPECT_EQ(surface()->origin(), QPoint(g.viewportOriginX(), g.viewportOriginY()));
}

TEST_F(GridViewTest, RepaintsHeldBackWhileADialogIsOpenArePaintedWhenItCloses) {
    window->show();
    gemo::Pattern& p = *app.pattern;
    p.Initialize(20, 20, 7, 7);
    window->LayoutMainWindow();
    // A knot on the corner of squares 2, 2 and 3, 3 stays whole when 3, 3 is repainted.
    p.SetStitchByType(gemo::STITCH_FKNOT, 2, 2, 9, 5);
    (void)fullRepaint();
    // A knot filling square 3, 3 in red.
    p.SetStitchByType(gemo::STITCH_FKNOT, 3, 3, 5, 3);
    gemo::GridGeometry& g = window->geometry();
    const gemo::TwipsPoint centre = g.GridPointXY(3, 3, gemo::GP_CENTRE, 0, 0, false, gemo::DrawTarget::Screen);
    const QPoint pixel(gemo::TwipsToPixels(centre.x, g.screenTppX()), gemo::TwipsToPixels(centre.y, g.screenTppY()));
    const QColor cloth = surface()->image().pixelColor(pixel);

    surface()->setDeferRepaints(true);
    surface()->repaintSquares(true, {3, 3, 3, 3});
    EXPECT_EQ(surface()->image().pixelColor(pixel), cloth);
    surface()->setDeferRepaints(false);
    EXPECT_EQ(surface()->image().pixelColor(pixel), QColor(255, 0, 0));
    EXPECT_EQ(surface()->image(), fullRepaint());
}

}  // namespace
