// Grid lines, the repaint of a rectangle of squares, and the export picture.
#include "GridTestSupport.h"
#include "grid/ExportPicture.h"
#include "grid/GridLinesDrawing.h"
#include "grid/RepaintSquares.h"
#include "model/Colour.h"

namespace {

using gemo::DrawTarget;
using gemo::GridGeometry;
using gemo::ImageSurface;
using gemo::Pattern;
using gemo::SquareRect;
using gemo::TwipsPoint;

constexpr int32_t kNormalBlue = gemo::RGB(0, 0, 255), kBoldGreen = gemo::RGB(0, 160, 0);

class GridLinesTest : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        gemo::options().GridLineColor1 = kNormalBlue;
        gemo::options().GridLineColor2 = kBoldGreen;
    }
    static QPoint pixelOf(GridGeometry& g, int col, int row, int gp, DrawTarget target = DrawTarget::Screen,
                          int32_t xOffset = 0, int32_t yOffset = 0) {
        const TwipsPoint t = g.GridPointXY(col, row, gp, xOffset, yOffset, false, target);
        return {gemo::TwipsToPixels(t.x, 15), gemo::TwipsToPixels(t.y, 15)};
    }
};

// Bold lines fall on the left edges of columns 1, 11, 21 and the top edges of
// rows 1 and 11; the border after column 25 is a normal line. Lines grow
// right and down from the square's edge.
TEST_F(GridLinesTest, EveryTenthLineIsBold) {
    Pattern p = gridtest::makePattern(25, 12);
    GridGeometry g(p);
    QImage image = gridtest::blankImage(400, 200);
    {
        ImageSurface surface(image, g.screenDevice(), Qt::white);
        gemo::DrawGridLines(p, {1, 1, 25, 12}, surface, g);
    }
    const QRgb blue = gridtest::rgbOf(kNormalBlue), green = gridtest::rgbOf(kBoldGreen);
    const int y = pixelOf(g, 1, 5, 5).y();  // middle of a row
    for (int col = 1; col <= 26; ++col) {
        const int x = pixelOf(g, col, 5, 1).x();
        const QRgb expected = (col - 1) % 10 == 0 ? green : blue;
        EXPECT_EQ(image.pixel(x, y), expected) << "column " << col;
        EXPECT_EQ(image.pixel(x + 3, y), expected) << "column " << col;  // 4 pixels wide
        if (col <= 25) {
            EXPECT_EQ(image.pixel(x + 4, y), qRgb(255, 255, 255)) << "column " << col;
        }
    }
    const int x = pixelOf(g, 5, 1, 5).x();
    for (int row = 1; row <= 13; ++row)
        EXPECT_EQ(image.pixel(x, pixelOf(g, 5, row, 1).y()), (row - 1) % 10 == 0 ? green : blue) << "row " << row;
}

TEST_F(GridLinesTest, PrintedGridsCarryNumbersAndCentreMarks) {
    gemo::options().PrintGridLineColor1 = kNormalBlue;
    gemo::options().PrintGridLineColor2 = kBoldGreen;
    Pattern p = gridtest::makePattern(20, 20);
    GridGeometry g(p);
    QImage image = gridtest::blankImage(400, 400);
    {
        // The print preview: the printer target on a screen surface.
        ImageSurface surface(image, g.screenDevice(DrawTarget::Printer), Qt::white);
        gemo::DrawGridLines(p, {1, 1, 20, 20}, surface, g);
    }
    const QPoint farCorner = pixelOf(g, 20, 20, 9, DrawTarget::Printer);
    int right = 0, below = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 80) {
                if (x > farCorner.x() + 1 && y <= farCorner.y()) ++right;
                if (y > farCorner.y() + 1 && x <= farCorner.x()) ++below;
            }
    EXPECT_GT(right, 10) << "row numbers and the centre arrow right of the grid";
    EXPECT_GT(below, 10) << "column numbers and the centre arrow below the grid";
    // The centre arrow points at the line between rows 10 and 11, drawn over
    // the grid's closing line.
    const int centreLine = pixelOf(g, 1, 11, 1, DrawTarget::Printer).y();
    EXPECT_LT(qGray(image.pixel(farCorner.x(), centreLine)), 80);
    int arrow = 0;
    for (int y = centreLine - 8; y <= centreLine + 8; ++y)
        for (int x = farCorner.x() + 1; x <= farCorner.x() + 5; ++x) arrow += qGray(image.pixel(x, y)) < 80;
    EXPECT_GE(arrow, 4);
}

class RepaintTest : public GridLinesTest {};

TEST_F(RepaintTest, PaintsOnlyTheRequestedVisibleSquares) {
    Pattern p = gridtest::makePattern(30, 30);
    for (int16_t y = 2; y <= 30; ++y)
        for (int16_t x = 1; x <= 29; ++x) p.SetStitchByType(gemo::STITCH_TENT, x, y, 3, 3);
    GridGeometry g(p);
    g.setViewportTwips(300 * 15, 300 * 15);
    const QRgb magenta = qRgb(255, 0, 255);
    struct Case {
        SquareRect request;
        SquareRect drawn;
    };
    const Case cases[] = {
        {{5, 5, 8, 8}, {5, 5, 8, 8}},
        {{-1, 0, 0, 0}, {1, 1, 23, 23}},  // everything visible
        {{25, 3, 40, 4}, {}},             // beyond the viewport
        {{0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        QImage image = gridtest::blankImage(300, 300, magenta);
        QImage before = image.copy();
        SquareRect drawn;
        {
            ImageSurface surface(image, g.screenDevice(), Qt::white);
            drawn = gemo::RepaintSquares(surface, p, g, c.request);
        }
        EXPECT_EQ(drawn, c.drawn) << c.request.left;
        if (c.drawn.isZero()) {
            EXPECT_EQ(image, before);
            continue;
        }
        const QPoint a = pixelOf(g, c.drawn.left, c.drawn.top, 1), b = pixelOf(g, c.drawn.right, c.drawn.bottom, 9);
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3) {
                // Glyphs of stitches touching the range may reach half a square beyond it.
                const bool inside = x >= a.x() - 12 && x <= b.x() + 12 && y >= a.y() - 12 && y <= b.y() + 12;
                if (!inside) {
                    ASSERT_EQ(image.pixel(x, y), magenta) << x << "," << y;
                }
            }
        EXPECT_EQ(image.pixel(a + QPoint(5, 5)), qRgb(255, 255, 255));  // canvas inside the first square
        EXPECT_GT(gridtest::countColour(image, qRgb(255, 0, 0)), 0);
    }
}

// Scrolled: the backing image shows the viewport, its origin the scrolled
// grid surface's position.
TEST_F(RepaintTest, ScrolledViewportStartsAtTheFirstVisibleSquare) {
    Pattern p = gridtest::makePattern(60, 60);
    p.SetStitchByType(gemo::STITCH_FKNOT, 21, 31, 5, 3);
    GridGeometry g(p);
    g.setViewportTwips(200 * 15, 200 * 15);
    g.setFirstVisible(21, 31);
    const QPoint origin(g.viewportOriginX(), g.viewportOriginY());
    QImage image = gridtest::blankImage(200, 200, Qt::black);
    {
        ImageSurface surface(image, g.screenDevice(), Qt::white, origin);
        gemo::RepaintSquares(surface, p, g, {-1, 0, 0, 0});
    }
    const QRect knot = gridtest::boxOfColour(image, qRgb(255, 0, 0));
    ASSERT_FALSE(knot.isEmpty());
    EXPECT_LT(knot.left(), 10);
    EXPECT_LT(knot.top(), 10);
    EXPECT_NE(image.pixel(199, 199), qRgb(0, 0, 0)) << "the viewport is painted to its far corner";
}

// Squares are drawn at their exact size while scrolling steps by the whole-
// twip size, so far into a large design the squares under the viewport are
// not the ones counted from the first visible square. Every pixel of the
// viewport is painted all the same, by a full repaint and by a paint event.
TEST_F(RepaintTest, FarScrolledViewportsArePaintedToTheirEdges) {
    struct Case {
        int16_t zoom, mesh;
        int16_t first;  // first visible column and row
    };
    const Case cases[] = {
        {25, 7, 500},   // squares of 51.43 twips stepped by 51: the drawn ones lag behind
        {100, 13, 800}, // 110.77 stepped by 111: the drawn ones run ahead
        {100, 7, 860},
    };
    const QRgb magenta = qRgb(255, 0, 255);
    for (const Case& c : cases) {
        Pattern p = gridtest::makePattern(1000, 1000, c.mesh, c.mesh);
        GridGeometry g(p);
        g.SetZoom(c.zoom);
        g.setViewportTwips(200 * 15, 200 * 15);
        g.setFirstVisible(c.first, c.first);
        const QPoint origin(g.viewportOriginX(), g.viewportOriginY());
        QImage image = gridtest::blankImage(200, 200, magenta);
        {
            ImageSurface surface(image, g.screenDevice(), Qt::white, origin);
            gemo::RepaintSquares(surface, p, g, {-1, 0, 0, 0});
        }
        EXPECT_EQ(gridtest::countColour(image, magenta), 0) << "zoom " << c.zoom << " mesh " << c.mesh;
        // A paint event for the viewport's first and last pixel column asks
        // for the squares drawn there.
        for (int32_t px : {origin.x(), origin.x() + 199}) {
            const SquareRect asked = g.PaintRequestSquares(px, origin.y(), px, origin.y());
            int32_t drawn = 1;
            while (pixelOf(g, drawn + 1, 1, 1).x() <= px) ++drawn;
            EXPECT_LE(asked.left, drawn) << "zoom " << c.zoom << " mesh " << c.mesh << " pixel " << px;
            EXPECT_GE(asked.right, drawn) << "zoom " << c.zoom << " mesh " << c.mesh << " pixel " << px;
        }
    }
}

class ExportTest : public GridLinesTest {};

TEST_F(ExportTest, PictureSizeHoldsTheClosingLines) {
    gemo::options().GridLineWidthPercentage2 = 60;  // bold lines 8 pixels, normal 4
    struct Case {
        int16_t width, height;
        int32_t zoom;
        std::optional<SquareRect> selection;
        QSize size;
    };
    const Case cases[] = {
        {25, 12, 100, {}, {342 + 4, 164 + 4}},  // closing lines normal
        {20, 10, 100, {}, {274 + 8, 137 + 8}},  // closing lines bold
        {20, 10, 0, {}, {274 + 8, 137 + 8}},    // zoom 0 reads as 100
        {30, 30, 100, SquareRect{3, 3, 10, 7}, {110 + 8, 69 + 4}},
    };
    for (const Case& c : cases) {
        Pattern p = gridtest::makePattern(c.width, c.height);
        GridGeometry g(p);
        gemo::ExportRequest request;
        request.zoom = c.zoom;
        request.selection = c.selection;
        const QImage picture = gemo::RenderExportPicture(p, g, request);
        ASSERT_EQ(picture.size(), c.size) << c.width << "x" << c.height;
        // The last pixel column and row are grid line.
        const QRgb closingRight = (c.selection ? c.selection->right : c.width) % 10 == 0 ? gridtest::rgbOf(kBoldGreen)
                                                                                       : gridtest::rgbOf(kNormalBlue);
        EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() / 2 + 1), closingRight) << c.width;
        EXPECT_NE(picture.pixel(picture.width() / 2 + 2, picture.height() - 1), qRgb(255, 255, 255)) << c.width;
    }
}

TEST_F(ExportTest, SelectionStartsAtTheOriginAndLeavesOutStitchesStickingOut) {
    Pattern p = gridtest::makePattern(30, 30);
    p.SetStitchByType(gemo::STITCH_FKNOT, 3, 3, 5, 3);  // red, inside
    int16_t sx = 2, sy = 5, ex = 6, ey = 5;
    p.SetLongStitch(sx, sy, ex, ey, 5);  // blue Gobelin leaving the selection
    sx = 4, sy = 6, ex = 8, ey = 6;
    p.SetLongStitch(sx, sy, ex, ey, 4);  // green Gobelin inside
    GridGeometry g(p);
    gemo::ExportRequest request;
    request.selection = SquareRect{3, 3, 10, 7};
    request.gridLines = false;
    const QImage picture = gemo::RenderExportPicture(p, g, request);
    const QRect knot = gridtest::boxOfColour(picture, qRgb(255, 0, 0));
    ASSERT_FALSE(knot.isEmpty());
    EXPECT_LE(knot.left(), 5);  // the selection's first square is at the origin
    EXPECT_LE(knot.top(), 5);
    EXPECT_EQ(gridtest::countColour(picture, gridtest::rgbOf(p.Pal.GetFlossRGB(5))), 0);
    EXPECT_GT(gridtest::countColour(picture, gridtest::rgbOf(p.Pal.GetFlossRGB(4))), 0);
    EXPECT_EQ(gridtest::countColour(picture, gridtest::rgbOf(kNormalBlue)), 0) << "no grid lines";
}

}  // namespace
