// Grid-line, print-line and stitch pen widths; ruler ticks.
#include <algorithm>
#include <vector>

#include "GridTestSupport.h"
#include "grid/RulerTicks.h"

namespace {

using gemo::DrawTarget;
using gemo::GridGeometry;
using gemo::RulerTick;
using gridtest::GridTest;

class WidthsTest : public GridTest {};

TEST_F(WidthsTest, GridLineWidthsByZoomAndPercentage) {
    struct Case {
        int16_t zoom;
        double percentage;
        int16_t normal, bold;
    };
    // 7-mesh, 15 twips per pixel.
    const Case cases[] = {
        {100, 30, 4, 4},  {400, 30, 16, 16},
        {100, 1, 1, 1},   // rounds to 0 pixels: shown while a square is 6 pixels or more
        {40, 1, 0, 1},    // a 5-pixel square: normal lines vanish, bold ones stay
        {10, 1, 0, 1},    // bold lines stay down to 1-pixel squares
        {5, 1, 0, 0},
    };
    gemo::Pattern p = gridtest::makePattern(10, 10);
    for (const Case& c : cases) {
        gemo::options().GridLineWidthPercentage1 = c.percentage;
        gemo::options().GridLineWidthPercentage2 = c.percentage;
        GridGeometry g(p);
        g.SetZoom(c.zoom);
        EXPECT_EQ(g.NormalGridLineWidth(), c.normal) << c.zoom << " " << c.percentage;
        EXPECT_EQ(g.BoldGridLineWidth(), c.bold) << c.zoom << " " << c.percentage;
    }
    GridGeometry g(p);
    gemo::options().GridLineWidthPercentage1 = 30;
    EXPECT_EQ(g.NormalGridLineWidth(3.0), 12);  // an explicit scale wins over the screen zoom
}

TEST_F(WidthsTest, StitchPenWidthsByTarget) {
    gemo::Pattern p = gridtest::makePattern(10, 10);
    GridGeometry g(p);
    // Screen: 80 % of 206 twips = 11 pixels, less the 4-pixel grid line.
    EXPECT_EQ(g.StitchPenWidth(p, 1.0, false, DrawTarget::Screen), 7);
    // Export: as wide as the screen draws them at the same zoom, for the
    // export draws its grid lines as the screen does.
    EXPECT_EQ(g.StitchPenWidth(p, 1.0, false, DrawTarget::Export), 7);
    for (int16_t zoom : {50, 150, 300, 800}) {
        GridGeometry screen(p);
        screen.SetZoom(zoom);
        EXPECT_EQ(g.StitchPenWidth(p, zoom / 100.0, false, DrawTarget::Export),
                  screen.StitchPenWidth(p, zoom / 100.0, false, DrawTarget::Screen))
            << zoom;
    }
    // Printer at 1200 dpi: 60 % of 206 twips = 103 pixels, less a 10-pixel line.
    EXPECT_EQ(g.StitchPenWidth(p, 1.0, true, DrawTarget::Printer), 93);
    // Thin stitches and wide grid lines give a pen width below 1.
    gemo::options().StitchWidth = 10;
    gemo::options().GridLineWidthPercentage1 = 50;
    EXPECT_EQ(g.StitchPenWidth(p, 1.0, false, DrawTarget::Screen), -5);
}

TEST_F(WidthsTest, PrintScaleAndPrintLineWidths) {
    struct Case {
        int16_t mesh;
        double gspi;
        int16_t percent;
    };
    for (const Case& c : {Case{7, 7, 100}, Case{10, 7, 143}, Case{14, 5, 280}}) {
        gemo::options().GSPI = c.gspi;
        gemo::Pattern p = gridtest::makePattern(10, 10, c.mesh, c.mesh);
        EXPECT_EQ(GridGeometry(p).PrintZoomPercent(), c.percent) << c.mesh << " " << c.gspi;
    }
    gemo::options().GSPI = 7;
    gemo::Pattern p = gridtest::makePattern(10, 10);
    GridGeometry g(p);
    EXPECT_EQ(g.PrintLineWidth(true, 5, 6), 10);   // 10.3 twips at 1.2 twips per pixel
    EXPECT_EQ(g.PrintLineWidth(false, 5, 6), 1);   // under a screen pixel, squares of 13 pixels
    EXPECT_EQ(g.PrintLineWidth(false, 5, 14), 0);  // squares smaller than asked for
    // A printer finer than 2880 dpi must not divide by zero.
    g.setPrinterTwipsPerPixel(0.3, 0.3);
    EXPECT_EQ(g.PrintLineWidth(true, 5, 6), 10);
}

TEST(RulerTicksTest, InchRulerMarksSixteenthsAndLabelsWholeInches) {
    const gemo::RulerMarks m = gemo::ComputeRulerMarks("Inches", 100, 1440);
    ASSERT_EQ(m.ticks.size(), 17u);
    const RulerTick expected[] = {{0, 28, 0},    {90, 220, 0},   {180, 165, 0}, {270, 220, 0},
                                  {360, 138, 0}, {720, 82, 0},   {1080, 138, 0}, {1440, 28, 1}};
    for (const RulerTick& t : expected) {
        const auto it = std::find_if(m.ticks.begin(), m.ticks.end(),
                                     [&](const RulerTick& r) { return r.position == t.position; });
        ASSERT_NE(it, m.ticks.end()) << t.position;
        EXPECT_EQ(*it, t) << t.position;
    }
    EXPECT_TRUE(m.hasCentre);
    EXPECT_DOUBLE_EQ(m.centreFrom, 645);
    EXPECT_DOUBLE_EQ(m.centreTo, 795);
}

TEST(RulerTicksTest, StepsByUnitsAndZoom) {
    struct Case {
        const char* units;
        int16_t zoom;
        int32_t length;
        std::vector<RulerTick> ticks;
        bool centre;
    };
    const Case cases[] = {
        // Millimetres: ticks at 5 and 10 only; 56.7 twips round to 57.
        {"centimeters", 100, 1200, {{0, 28, 0}, {285, 82, 0}, {570, 28, 1}, {855, 82, 0}, {1140, 28, 2}}, true},
        // A sixteenth at zoom 25 is 22.5 twips: 22.
        {"inches", 25, 45, {{0, 28, 0}, {22, 220, 0}, {44, 165, 0}}, true},
        // No step, no ticks and no centre mark.
        {"inches", 0, 1000, {}, false},
    };
    for (const Case& c : cases) {
        const gemo::RulerMarks m = gemo::ComputeRulerMarks(c.units, c.zoom, c.length);
        EXPECT_EQ(m.ticks, c.ticks) << c.units << " " << c.zoom;
        EXPECT_EQ(m.hasCentre, c.centre) << c.units << " " << c.zoom;
    }
}

}  // namespace
