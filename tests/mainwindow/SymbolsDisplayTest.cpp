// View -> Stitches Display As -> Symbols, chosen with the mouse: the grid
// shows each stitch as its palette entry's symbol in black over a tint of
// its yarn, and the other two items take the check mark back.
#include <QTest>

#include "MainWindowFixture.h"
#include "grid/GridPoint.h"
#include "grid/GridView.h"
#include "grid/PaletteStrip.h"
#include "grid/SymbolDrawing.h"
#include "support/UserInput.h"

namespace {

using testsupport::MainWindowTest;
using userinput::clickMenu;

class SymbolsDisplayTest : public MainWindowTest {
protected:
    void prepare() override {
        gemo::Pattern& p = *app.pattern;
        p.Initialize(12, 12, 7, 7);
        p.SetStitchByType(gemo::STITCH_TENT, 3, 3, 5, 3);  // Red, around the top-left corner of square 3, 3
    }
    gemo::GridSurface* surface() { return window->gridView()->picGrid; }
    // The square around the corner the tent stitch covers, a little inside.
    QImage aroundStitch() {
        gemo::GridGeometry& g = window->geometry();
        auto pixel = [&](int col, int row) {
            const gemo::TwipsPoint t = g.GridPointXY(col, row, gemo::GP_TOPLEFT, 0, 0, false, gemo::DrawTarget::Screen);
            return QPoint(gemo::TwipsToPixels(t.x, g.screenTppX()), gemo::TwipsToPixels(t.y, g.screenTppY()));
        };
        const QPoint corner = pixel(3, 3), next = pixel(4, 4);
        const int half = (next.x() - corner.x()) / 2 - 2;
        return surface()->image().copy(QRect(corner - QPoint(half, half), corner + QPoint(half, half)));
    }
    static int count(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
};

TEST_F(SymbolsDisplayTest, ChosenFromTheViewMenuTheGridShowsSymbols) {
    window->resize(700, 560);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->applyZoom(400);
    window->LayoutMainWindow();
    const QRgb tint = gemo::SymbolTint(QColor(255, 0, 0)).rgb();
    const QImage coloured = aroundStitch();
    EXPECT_EQ(count(coloured, qRgb(0, 0, 0)), 0);
    EXPECT_EQ(count(coloured, tint), 0);

    clickMenu(*window, {"View", "Stitches Display As", "Symbols"});
    EXPECT_EQ(gemo::options().StitchesDisplayAs, gemo::kSymbolsColourMode);
    EXPECT_TRUE(window->action(gemo::Cmd::DisplaySymbols)->isChecked());
    EXPECT_FALSE(window->action(gemo::Cmd::DisplayColored)->isChecked());
    const QImage symbols = aroundStitch();
    // Entry 3's symbol (a cross) in black on the tint of red.
    EXPECT_GT(count(symbols, qRgb(0, 0, 0)), 30);
    EXPECT_GT(count(symbols, tint), symbols.width() * symbols.height() / 3);
    EXPECT_EQ(count(symbols, qRgb(255, 0, 0)), 0);

    clickMenu(*window, {"View", "Stitches Display As", "Color Yard"});
    EXPECT_EQ(gemo::options().StitchesDisplayAs, 1);
    EXPECT_FALSE(window->action(gemo::Cmd::DisplaySymbols)->isChecked());
    EXPECT_EQ(count(aroundStitch(), tint), 0);
}

// With "DisplaySymbolInPalette" (on unless set off) each block of the strip
// carries its entry's symbol: black on a light yarn, white on a dark one.
TEST_F(SymbolsDisplayTest, ThePaletteStripShowsTheSymbolsWhenAskedTo) {
    window->show();
    auto inBlock = [&](int entry, QRgb colour) {
        const QImage& image = window->paletteStrip()->image();
        const int rows = window->paletteStrip()->paletteRows();
        const int size = image.height() / rows;
        const QRect block(((entry - 1) / rows) * size + 3, ((entry - 1) % rows) * size + 3, size - 6, size - 6);
        return count(image.copy(block), colour);
    };
    ASSERT_TRUE(gemo::options().DisplaySymbolInPalette);
    window->DrawPaletteStrip();
    EXPECT_GT(inBlock(2, qRgb(0, 0, 0)), 5);          // White
    EXPECT_GT(inBlock(1, qRgb(255, 255, 255)), 5);    // Black
    gemo::options().DisplaySymbolInPalette = false;
    window->DrawPaletteStrip();
    EXPECT_EQ(inBlock(2, qRgb(0, 0, 0)), 0);
    EXPECT_EQ(inBlock(1, qRgb(255, 255, 255)), 0);
}

}  // namespace
