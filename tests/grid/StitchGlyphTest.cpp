// Stitch glyphs by their pixels: where they lie, their colours, and the same
// pixels whichever way they reach the image.
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cmath>

#include "GridTestSupport.h"
#include "grid/GridLinesDrawing.h"
#include "grid/PrintJobValues.h"
#include "grid/RepaintSquares.h"
#include "grid/StampedStitches.h"
#include "grid/StitchDrawing.h"
#include "model/Colour.h"

namespace {

using gemo::DrawTarget;
using gemo::GridGeometry;
using gemo::ImageSurface;
using gemo::Pattern;
using gemo::TwipsPoint;

constexpr uint8_t kRed = 3;  // "Red" in the start-up palette

class StitchGlyphTest : public gridtest::GridTest {
protected:
    Pattern pattern = gridtest::makePattern(12, 12);
    GridGeometry geometry{pattern};
    QImage image = gridtest::blankImage(700, 700);

    void SetUp() override {
        GridTest::SetUp();
        geometry.SetZoom(400);  // squares of about 55 pixels
    }
    int32_t lastStitch() const { return pattern.StitchCount(); }
    QPoint pixelOf(int col, int row, int gp) {
        const TwipsPoint t = geometry.GridPointXY(col, row, gp, 0, 0, false, DrawTarget::Screen);
        return {gemo::TwipsToPixels(t.x, 15), gemo::TwipsToPixels(t.y, 15)};
    }
    void draw(int32_t index, DrawTarget target = DrawTarget::Screen) {
        ImageSurface surface(image, geometry.screenDevice(target), Qt::white);
        gemo::DrawStitch(index, surface, pattern, geometry);
    }
};

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// Line stitches run between the GP points they store, moved half a grid
// line right and down into the holes; every pixel they set lies within half
// a pen width of that segment.
TEST_F(StitchGlyphTest, LineStitchesLieOnTheirSegment) {
    struct Case {
        int16_t type;
        int startGP, endGP;
    };
    const Case cases[] = {{gemo::STITCH_TENT, 12, 15}, {gemo::STITCH_RTENT, 17, 10},
                          {gemo::STITCH_HORZ, 14, 13}, {gemo::STITCH_VERT, 16, 11}};
    const int shift = geometry.NormalGridLineWidth() / 2;  // pixels
    const int pen = geometry.StitchPenWidth(pattern, 4.0, false, DrawTarget::Screen);
    ASSERT_GT(pen, 3);
    for (const Case& c : cases) {
        image.fill(Qt::white);
        pattern.SetStitchByType(c.type, 6, 6, 5, kRed);
        const gemo::StitchRecord& s = pattern.stitch(lastStitch());
        ASSERT_EQ(s.StartGP, c.startGP);
        ASSERT_EQ(s.EndGP, c.endGP);
        draw(lastStitch());
        const QPointF a = pixelOf(s.StartX, s.StartY, s.StartGP) + QPoint(shift, shift);
        const QPointF b = pixelOf(s.EndX, s.EndY, s.EndGP) + QPoint(shift, shift);
        const QRgb red = gridtest::rgbOf(gemo::RGB(255, 0, 0));
        EXPECT_EQ(image.pixel(a.toPoint()), red) << c.type;
        EXPECT_EQ(image.pixel(b.toPoint()), red) << c.type;
        EXPECT_EQ(image.pixel(((a + b) / 2).toPoint()), red) << c.type;
        int far = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == red && distanceToSegment(QPointF(x, y), a, b) > pen / 2.0 + 1) ++far;
        EXPECT_EQ(far, 0) << "type " << c.type;
    }
}

// A French knot is an ellipse one square across centred on its point (a
// corner, an edge middle or the centre of its hole), its left and top edges
// kept clear of the grid line.
TEST_F(StitchGlyphTest, FrenchKnotsAreCentredOnTheirPoint) {
    const int inset = geometry.NormalGridLineWidth();
    const QRgb red = gridtest::rgbOf(gemo::RGB(255, 0, 0));
    for (int16_t zone = 1; zone <= 9; ++zone) {
        image.fill(Qt::white);
        pattern.SetStitchByType(gemo::STITCH_FKNOT, 6, 6, zone, kRed);
        const gemo::StitchRecord& s = pattern.stitch(lastStitch());
        draw(lastStitch());
        const QRect box = gridtest::boxOfColour(image, red);
        ASSERT_FALSE(box.isEmpty()) << zone;
        const QPoint point = pixelOf(s.StartX, s.StartY, s.StartGP);
        const QPointF centre = QRectF(box).center();
        EXPECT_NEAR(centre.x(), point.x() + inset / 2.0, 1.0) << "zone " << zone;
        EXPECT_NEAR(centre.y(), point.y() + inset / 2.0, 1.0) << "zone " << zone;
        const int square = pixelOf(7, 7, 1).x() - pixelOf(6, 6, 1).x();
        EXPECT_NEAR(box.width(), square - inset, 2) << "zone " << zone;
        EXPECT_EQ(image.pixel(point + QPoint(inset, inset)), red) << "zone " << zone;
    }
}

TEST_F(StitchGlyphTest, ColourModesByTarget) {
    pattern.Pal.setGrayScale(kRed, gemo::RGB(90, 90, 90));
    const QRgb red = gridtest::rgbOf(gemo::RGB(255, 0, 0)), gray = gridtest::rgbOf(gemo::RGB(90, 90, 90));
    struct Case {
        DrawTarget target;
        int16_t screenMode, printMode, exportMode;
        QRgb expected;
    };
    const Case cases[] = {
        {DrawTarget::Screen, 1, 1, 1, red},
        {DrawTarget::Screen, 2, 1, 1, gray},
        {DrawTarget::Export, 1, 1, 2, gray},
        {DrawTarget::Export, 2, 2, 1, red},
        {DrawTarget::Printer, 2, 1, 2, red},
        {DrawTarget::Printer, 1, -1, 1, qRgb(255, 255, 255)},  // "None": nothing drawn
        {DrawTarget::CustomStitchEditor, 1, 1, 1, qRgb(0, 0, 0)},
    };
    geometry.SetZoom(100);  // the editor takes its line widths from the screen zoom
    pattern.SetStitchByType(gemo::STITCH_FKNOT, 6, 6, 5, kRed);
    for (const Case& c : cases) {
        // Each target has its own scale: look in the middle of the hole there.
        const TwipsPoint t = geometry.GridPointXY(6, 6, 5, 0, 0, false, c.target);
        const QPoint centre(gemo::TwipsToPixels(t.x, 15) + 2, gemo::TwipsToPixels(t.y, 15) + 2);
        gemo::options().StitchesDisplayAs = c.screenMode;
        gemo::options().PrintStitchesDisplayAs = c.printMode;
        gemo::options().OutlineStitches = false;
        geometry.setExportStitchMode(c.exportMode);
        image.fill(Qt::white);
        draw(lastStitch(), c.target);
        EXPECT_EQ(image.pixel(centre), c.expected) << static_cast<int>(c.target) << " " << c.screenMode;
    }
}

// Glyphs stamped into an image and glyphs stroked by the painter are the same
// pixels, at every zoom, scroll origin and target.
TEST_F(StitchGlyphTest, StampedGlyphsEqualPaintedOnes) {
    Pattern p = gridtest::makePattern(16, 16);
    for (int16_t z = 1; z <= 9; ++z) {
        p.SetStitchByType(gemo::STITCH_TENT, 3, static_cast<int16_t>(z + 3), z, kRed);
        p.SetStitchByType(gemo::STITCH_RTENT, 6, static_cast<int16_t>(z + 3), z, 4);
        p.SetStitchByType(gemo::STITCH_HORZ, 9, static_cast<int16_t>(z + 3), z, 5);
        p.SetStitchByType(gemo::STITCH_VERT, 11, static_cast<int16_t>(z + 3), z, 6);
        p.SetStitchByType(gemo::STITCH_FKNOT, 14, static_cast<int16_t>(z + 3), z, 7);
    }
    int16_t sx = 2, sy = 15, ex = 15, ey = 2;
    p.SetLongStitch(sx, sy, ex, ey, 8);
    GridGeometry g(p);
    for (int16_t zoom : {10, 25, 100, 250, 400}) {
        g.SetZoom(zoom);
        for (QPoint origin : {QPoint(0, 0), QPoint(37, 11)}) {
            for (DrawTarget target : {DrawTarget::Screen, DrawTarget::Printer}) {
                QImage stamped = gridtest::blankImage(500, 500), painted = gridtest::blankImage(500, 500);
                {
                    ImageSurface a(stamped, g.screenDevice(target), Qt::white, origin);
                    gridtest::PainterOnlySurface b(painted, g.screenDevice(target), Qt::white, origin);
                    gemo::StitchBatch batchA(a), batchB(b);
                    for (int32_t i = 1; i <= p.StitchCount(); ++i) {
                        gemo::DrawStitch(i, a, p, g, 0, 0, &batchA);
                        gemo::DrawStitch(i, b, p, g, 0, 0, &batchB);
                    }
                }
                ASSERT_EQ(stamped, painted) << "zoom " << zoom << " origin " << origin.x() << " target "
                                            << static_cast<int>(target);
            }
        }
    }
}

// A repaint of the whole view with stamped stitches gives the pixels of each
// stitch stroked by the painter, and a repaint of a part of it, clipped the
// way the window clips, gives those same pixels inside the part and leaves the
// rest alone, at every zoom step: every kind of stitch on every GP point,
// knots, stitches on hole 0 and Gobelin stitches reaching far past the part.
TEST_F(StitchGlyphTest, RepaintsStampThePainterWholeViewAtEveryZoom) {
    Pattern p = gridtest::makePattern(40, 40);
    uint32_t seed = 7;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int16_t>((seed >> 16) % static_cast<uint32_t>(n));
    };
    for (int i = 0; i < 900; ++i) {
        const auto x = static_cast<int16_t>(next(41)), y = static_cast<int16_t>(next(41));
        const auto colour = static_cast<uint8_t>(1 + next(8));
        switch (next(4)) {
        case 0: p.SetStitchByType(gemo::STITCH_FKNOT, x, y, static_cast<int16_t>(1 + next(9)), colour); break;
        case 1: {
            int16_t sx = x, sy = y, ex = next(41), ey = next(41);
            if (sx != ex || sy != ey) p.SetLongStitch(sx, sy, ex, ey, colour);
            break;
        }
        default:
            p.SetStitch(x, y, static_cast<int16_t>(1 + next(17)), static_cast<int16_t>(x + next(2)),
                        static_cast<int16_t>(y - next(2)), static_cast<int16_t>(1 + next(17)), colour,
                        static_cast<int16_t>(1 + next(4)));
        }
    }
    GridGeometry g(p);
    g.setViewportTwips(400 * 15, 300 * 15);
    struct Part {
        gemo::SquareRect squares;
        QRect windowClip;  // the window's own clip, drawing pixels; empty for none
    };
    // Parts inside the view (a part takes in glyphs of squares just outside
    // the view that reach into it, which the whole view leaves out).
    const Part parts[] = {{{3, 4, 9, 30}, {}}, {{2, 2, 38, 38}, QRect(30, 20, 150, 90)}, {{6, 4, 9, 6}, {}}};
    const QColor cloth(1, 2, 3);  // no yarn's colour
    const size_t twoHalves = gemo::gStitchesForTwoHalves;
    for (int16_t zoom : {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400}) {
        // Odd steps share each pass between two threads.
        gemo::gStitchesForTwoHalves = zoom % 20 == 10 ? 1 : twoHalves;
        g.SetZoom(zoom);
        g.setFirstVisible(zoom > 100 ? 5 : 1, zoom > 100 ? 3 : 1);

        const QPoint origin(g.viewportOriginX(), g.viewportOriginY());
        QImage whole = gridtest::blankImage(400, 300), painted = gridtest::blankImage(400, 300);
        {
            ImageSurface a(whole, g.screenDevice(), cloth, origin);
            gridtest::PainterOnlySurface b(painted, g.screenDevice(), cloth, origin);
            gemo::RepaintSquares(a, p, g, {-1, 0, 0, 0}, true);
            gemo::RepaintSquares(b, p, g, {-1, 0, 0, 0}, true);
        }
        ASSERT_EQ(whole, painted) << "zoom " << zoom;

        for (const Part& part : parts) {
            QImage stamped = gridtest::blankImage(400, 300, cloth);
            QRect box;
            {
                ImageSurface a(stamped, g.screenDevice(), cloth, origin);
                if (!part.windowClip.isEmpty()) a.painter().setClipRect(part.windowClip);
                const gemo::SquareRect range = gemo::RepaintSquares(a, p, g, part.squares, false);
                const gemo::PixelBox pixels = gemo::SquaresToPixels(range, a, g, p.GetPatternClothCountX(), p.GetPatternClothCountY());
                box = QRect(QPoint(pixels.left, pixels.top), QPoint(pixels.right, pixels.bottom));
                if (!part.windowClip.isEmpty()) box &= part.windowClip;
                box.translate(-origin);
            }
            QImage expected = gridtest::blankImage(400, 300, cloth);
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (expected.rect().contains(x, y)) expected.setPixel(x, y, whole.pixel(x, y));
            ASSERT_EQ(stamped, expected) << "zoom " << zoom << " part from column " << part.squares.left;
        }
    }
    gemo::gStitchesForTwoHalves = twoHalves;
}

// The export's glyphs sit between the export's own grid lines, whatever the
// screen's zoom is at the time.
TEST_F(StitchGlyphTest, ExportedGlyphsDoNotDependOnTheScreenZoom) {
    pattern.SetStitchByType(gemo::STITCH_FKNOT, 6, 6, 5, kRed);
    pattern.SetStitchByType(gemo::STITCH_TENT, 3, 3, 5, 4);
    QImage pictures[2];
    int16_t screenZooms[2] = {100, 400};
    for (int i = 0; i < 2; ++i) {
        geometry.SetZoom(screenZooms[i]);
        pictures[i] = gridtest::blankImage(300, 300);
        ImageSurface surface(pictures[i], geometry.screenDevice(DrawTarget::Export), Qt::white);
        for (int32_t s = 1; s <= pattern.StitchCount(); ++s) gemo::DrawStitch(s, surface, pattern, geometry);
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_GT(gridtest::countColour(pictures[1], qRgb(255, 0, 0)), 50) << "the knot is there";
}

// On a printed page a Gobelin stitch is cut to the page's squares.
TEST_F(StitchGlyphTest, PrintedGobelinStitchesStopAtThePageEdge) {
    int16_t sx = 2, sy = 2, ex = 11, ey = 9;
    pattern.SetLongStitch(sx, sy, ex, ey, kRed);
    gemo::options().OutlineStitches = false;
    const QRgb red = gridtest::rgbOf(gemo::RGB(255, 0, 0));
    const QRect page(40, 40, 60, 60);
    struct Case {
        bool clipped;
        bool outside;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        gemo::printJobValues().PageClipRect =
            c.clipped ? gemo::PixelRect{page.left(), page.top(), page.right(), page.bottom()} : gemo::PixelRect{};
        image.fill(Qt::white);
        draw(lastStitch(), DrawTarget::Printer);
        const QRect box = gridtest::boxOfColour(image, red);
        ASSERT_FALSE(box.isEmpty());
        const int pen = geometry.StitchPenWidth(pattern, 1.0, false, DrawTarget::Printer);
        EXPECT_EQ(!page.adjusted(-pen, -pen, pen, pen).contains(box), c.outside) << c.clipped;
    }
    gemo::printJobValues().PageClipRect = gemo::PixelRect{};
}

TEST_F(StitchGlyphTest, APdfPageMeasuresByItsResolution) {
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("page.pdf"));
    pdf.setResolution(1200);
    pattern.SetStitchByType(gemo::STITCH_TENT, 3, 3, 5, kRed);
    pattern.SetStitchByType(gemo::STITCH_FKNOT, 5, 5, 5, kRed);
    {
        QPainter painter(&pdf);
        gemo::PageSurface page(pdf, painter);
        EXPECT_DOUBLE_EQ(page.twipsPerPixelX(), 1.2);
        EXPECT_TRUE(page.deviceIsPrinter());
        EXPECT_EQ(page.target(), DrawTarget::Printer);
        QPoint origin;
        QRect clip;
        EXPECT_EQ(page.directPixels(origin, clip), nullptr);
        gemo::DrawGridLines(pattern, {1, 1, 12, 12}, page, geometry);
        for (int32_t i = 1; i <= pattern.StitchCount(); ++i) gemo::DrawStitch(i, page, pattern, geometry);
    }
    EXPECT_GT(QFileInfo(dir.filePath("page.pdf")).size(), 500);
}

TEST_F(StitchGlyphTest, ErasingAGlyphLeavesTheBackColour) {
    const QImage blank = image.copy();
    for (int16_t type : {gemo::STITCH_TENT, gemo::STITCH_FKNOT, gemo::STITCH_VERT}) {
        pattern.SetStitchByType(type, 6, 6, 9, kRed);
        draw(lastStitch());
        ASSERT_NE(image, blank);
        const gemo::StitchRecord record = pattern.stitch(lastStitch());
        pattern.DeleteStitchByIndex(lastStitch());
        draw(lastStitch());  // a deleted stitch draws nothing
        ImageSurface surface(image, geometry.screenDevice(), Qt::white);
        gemo::EraseStitchGlyph(record, surface, pattern, geometry);
        surface.painter().end();
        EXPECT_EQ(image, blank) << type;
    }
}

}  // namespace
