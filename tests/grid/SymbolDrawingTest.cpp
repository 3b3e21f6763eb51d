// Palette symbols by their pixels: every symbol apart from every other on a
// black-and-white rendering at the smallest printed square, and stitches
// shown as symbols over a tint of their yarn.
#include <set>

#include "GridTestSupport.h"
#include "grid/StitchDrawing.h"
#include "grid/SymbolDrawing.h"
#include "model/Colour.h"

namespace {

using gemo::DrawTarget;
using gemo::GridGeometry;
using gemo::ImageSurface;
using gemo::Pattern;

// One bit per pixel: ink or not.
std::vector<bool> bits(const QImage& image) {
    std::vector<bool> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.push_back(qGray(image.pixel(x, y)) < 128);
    return out;
}

int differing(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

class SymbolDrawingTest : public gridtest::GridTest {};

// The print dialog takes at most 99.99 squares per inch (two whole digits);
// on the 1200 dpi reference printer a square is then 12 pixels, and the
// normal grid line of 1 pixel leaves 11 inside it. Each pair of symbols
// differs there in at least 3 pixels, and every symbol keeps inside its box.
TEST_F(SymbolDrawingTest, EverySymbolDiffersFromEveryOtherInBlackAndWhiteAtTheSmallestPrintedSquare) {
    ASSERT_GE(gemo::Palette::kSymbolCount, 100);
    const int smallest = static_cast<int>(1200 / 99.99);
    ASSERT_EQ(smallest, 12);
    Pattern pattern = gridtest::makePattern(2, 2);
    GridGeometry geometry{pattern};
    for (const int size : {smallest - 1, smallest}) {
        SCOPED_TRACE(size);
        std::vector<std::vector<bool>> rendered;
        for (int s = 0; s < gemo::Palette::kSymbolCount; ++s) {
            // A margin around the box shows any stroke that strays out of it.
            QImage image = gridtest::blankImage(size + 8, size + 8);
            {
                ImageSurface surface(image, geometry.screenDevice(DrawTarget::Printer), Qt::white);
                surface.painter().setRenderHint(QPainter::Antialiasing, false);
                gemo::drawSymbol(surface, s, QRect(4, 4, size, size));
            }
            const QRect inked = gridtest::boxOfColour(image, qRgb(0, 0, 0));
            EXPECT_FALSE(inked.isEmpty()) << "symbol " << s;
            EXPECT_TRUE(QRect(4, 4, size, size).contains(inked)) << "symbol " << s;
            rendered.push_back(bits(image.copy(4, 4, size, size)));
        }
        for (size_t a = 0; a < rendered.size(); ++a)
            for (size_t b = a + 1; b < rendered.size(); ++b)
                EXPECT_GE(differing(rendered[a], rendered[b]), 3) << "symbols " << a << " and " << b;
    }
    // Larger, with thicker strokes, they keep inside their box as well.
    for (int s = 0; s < gemo::Palette::kSymbolCount; ++s) {
        QImage image = gridtest::blankImage(64, 64);
        {
            ImageSurface surface(image, geometry.screenDevice(DrawTarget::Printer), Qt::white);
            gemo::drawSymbol(surface, s, QRect(8, 8, 48, 48));
        }
        EXPECT_TRUE(QRect(8, 8, 48, 48).contains(gridtest::boxOfColour(image, qRgb(0, 0, 0)))) << "symbol " << s;
    }
}

// In symbol mode a tent stitch is its entry's symbol in black over a light
// tint of its yarn in the square around the bar crossing it covers; two
// entries give two different pictures, a French knot and a back stitch carry
// the symbol too, and erasing takes all of it away.
TEST_F(SymbolDrawingTest, StitchesShownAsSymbolsCarryTheirEntrysSymbolOverATintOfTheYarn) {
    Pattern pattern = gridtest::makePattern(12, 12);
    GridGeometry geometry{pattern};
    geometry.SetZoom(400);
    gemo::options().StitchesDisplayAs = gemo::kSymbolsColourMode;
    constexpr uint8_t kRed = 3, kGreen = 4;
    pattern.SetStitchByType(gemo::STITCH_TENT, 3, 3, 5, kRed);     // squares (2,3)-(3,2)
    pattern.SetStitchByType(gemo::STITCH_TENT, 6, 3, 5, kGreen);   // squares (5,3)-(6,2)
    pattern.SetStitchByType(gemo::STITCH_FKNOT, 9, 9, 5, kRed);
    pattern.SetStitchByType(gemo::STITCH_HORZ, 4, 9, 5, kGreen);   // squares (3,9)-(4,9)
    QImage image = gridtest::blankImage(700, 700);
    {
        ImageSurface surface(image, geometry.screenDevice(DrawTarget::Screen), Qt::white);
        for (int32_t i = 1; i <= pattern.StitchCount(); ++i) gemo::DrawStitch(i, surface, pattern, geometry);
    }
    const int square = gemo::TwipsToPixels(geometry.GridPointXY(2, 1, gemo::GP_TOPLEFT, 0, 0, false, DrawTarget::Screen).x, 15) -
                       gemo::TwipsToPixels(geometry.GridPointXY(1, 1, gemo::GP_TOPLEFT, 0, 0, false, DrawTarget::Screen).x, 15);
    ASSERT_GT(square, 40);
    auto crossing = [&](int col, int row) {  // the top-left corner of square (col, row)
        const auto t = geometry.GridPointXY(col, row, gemo::GP_TOPLEFT, 0, 0, false, DrawTarget::Screen);
        return QPoint(gemo::TwipsToPixels(t.x, 15), gemo::TwipsToPixels(t.y, 15));
    };
    const QRgb redTint = gemo::SymbolTint(QColor(255, 0, 0)).rgb(), greenTint = gemo::SymbolTint(QColor(0, 255, 0)).rgb();
    const QRect redBox(crossing(3, 3) - QPoint(square / 2 - 3, square / 2 - 3), QSize(square - 6, square - 6));
    const QRect greenBox = redBox.translated(3 * square, 0);
    const QImage red = image.copy(redBox), green = image.copy(greenBox);
    EXPECT_GT(gridtest::countColour(red, qRgb(0, 0, 0)), 20);
    EXPECT_GT(gridtest::countColour(red, redTint), square * square / 8);
    EXPECT_GT(gridtest::countColour(green, qRgb(0, 0, 0)), 20);
    EXPECT_GT(gridtest::countColour(green, greenTint), square * square / 8);
    EXPECT_NE(pattern.Pal.GetSymbol(kRed), pattern.Pal.GetSymbol(kGreen));
    EXPECT_GT(differing(bits(red), bits(green)), 20);

    // The knot and the back stitch: tint and black around their middles.
    const QRect knot = QRect(crossing(9, 9), QSize(square, square));
    EXPECT_GT(gridtest::countColour(image.copy(knot), redTint), square * square / 8);
    EXPECT_GT(gridtest::countColour(image.copy(knot), qRgb(0, 0, 0)), 20);
    const QRect backMiddle = QRect(crossing(4, 9) + QPoint(-square / 3, 0), QSize(2 * square / 3, square));
    EXPECT_GT(gridtest::countColour(image.copy(backMiddle), greenTint), square * square / 16);
    EXPECT_GT(gridtest::countColour(image.copy(backMiddle), qRgb(0, 0, 0)), 20);

    // Erasing leaves neither ink nor tint.
    {
        ImageSurface surface(image, geometry.screenDevice(DrawTarget::Screen), Qt::white);
        for (int32_t i = 1; i <= pattern.StitchCount(); ++i)
            gemo::EraseStitchGlyph(pattern.stitch(i), surface, pattern, geometry);
    }
    EXPECT_EQ(gridtest::countColour(image, qRgb(0, 0, 0)), 0);
    EXPECT_EQ(gridtest::countColour(image, redTint), 0);
    EXPECT_EQ(gridtest::countColour(image, greenTint), 0);
}

}  // namespace
