// The palette strip under the grid: its layout arithmetic, the blocks it
// draws, picking a colour, the tool tip, scrolling and its pop-up menu.
#include <QMenu>
#include <QTest>

#include "MainWindowFixture.h"
#include "grid/DrawSurface.h"
#include "grid/GridView.h"
#include "grid/PaletteStrip.h"

namespace {

using gemo::PaletteScroll;
using gemo::PaletteStripLayout;
using testsupport::MainWindowTest;

TEST(PaletteStripLayoutTest, BlocksFillTheStripColumnByColumn) {
    struct Case {
        int entries, rows;
        int16_t sizeIndex;
        int columns;
        int32_t width, height;
    };
    // Columns are the entries divided by the rows, rounded up, e.g. 20 in 3 rows needs 7. Width is
    // columns times the block size and height is rows times the block size. Index 0 gives 300
    // twips, 1 gives 400, and 2 and 7 both give 500. With no entries there are no columns, but the
    // height still follows the rows.
    for (const Case& c : std::vector<Case>{{20, 3, 0, 7, 2100, 900},
                                           {25, 1, 0, 25, 7500, 300},
                                           {4, 2, 1, 2, 800, 800},
                                           {5, 2, 2, 3, 1500, 1000},
                                           {3, 1, 7, 3, 1500, 500},  // any other index is large
                                           {0, 2, 1, 0, 0, 800}}) {
        SCOPED_TRACE(c.entries);
        const PaletteStripLayout l{c.entries, c.rows, gemo::PaletteBlockTwips(c.sizeIndex)};
        EXPECT_EQ(l.columns(), c.columns);
        EXPECT_EQ(l.widthTwips(), c.width);
        EXPECT_EQ(l.heightTwips(), c.height);
    }
    const PaletteStripLayout l{20, 3, 300};
    // cellOf is one-based and fills down each column first: with 3 rows, entry 4 starts column 2
    // and entry 20 is the second block of column 7.
    EXPECT_EQ(l.cellOf(1), (PaletteStripLayout::Cell{1, 1}));
    EXPECT_EQ(l.cellOf(4), (PaletteStripLayout::Cell{2, 1}));
    EXPECT_EQ(l.cellOf(19), (PaletteStripLayout::Cell{7, 1}));
    EXPECT_EQ(l.cellOf(20), (PaletteStripLayout::Cell{7, 2}));
    // blockEntry is zero-based. Column 6, row 2 would hold entry 21, past the 20 there are, so
    // that block is empty.
    EXPECT_EQ(l.blockEntry(6, 2), 21);  // the last column's third block is empty
    // The box is the block inset by 15 twips on each side: left 6 × 300 + 15 = 1815, top 2 × 300 +
    // 15 = 615, right 7 × 300 − 15 = 2085, bottom 3 × 300 − 15 = 885.
    EXPECT_EQ(l.blockBox(6, 2, 15, 15), (PaletteStripLayout::Box{1815, 615, 2085, 885}));
}

TEST(PaletteStripLayoutTest, APointPicksTheEntryOfItsBlock) {
    struct Case {
        double x, y;
        int entry;
    };
    const PaletteStripLayout l{20, 3, 300};
    // A point is rounded to whole twips, half to even, before dividing by the 300-twip block.
    // 298.5 rounds to 298, still in column 0, while 299.5 rounds to 300, column 1, entry 4. Points
    // in the empty block or past the 2100-twip width give 0.
    for (const Case& c : std::vector<Case>{{0, 0, 1},
                                           {299, 299, 1},
                                           {298.5, 0, 1},  // rounded half to even
                                           {299.5, 0, 4},
                                           {15, 615, 3},
                                           {1815, 15, 19},
                                           {1815, 315, 20},
                                           {1815, 615, 0},  // the empty block
                                           {2200, 15, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(l.entryAt(c.x, c.y), c.entry);
    }
}

TEST(PaletteStripLayoutTest, ScrollingStopsWhenTheEndInThatDirectionShows) {
    struct Case {
        int32_t left;
        PaletteScroll direction;
        int32_t after;
    };
    // A strip of 7500 twips in a holder of 3000.
    for (const Case& c : std::vector<Case>{{0, PaletteScroll::TowardsStart, 0},
                                           {-300, PaletteScroll::TowardsStart, 0},
                                           {0, PaletteScroll::TowardsEnd, -300},
                                           {-4200, PaletteScroll::TowardsEnd, -4500},
                                           {-4500, PaletteScroll::TowardsEnd, -4500},
                                           {-4500, PaletteScroll::TowardsStart, -4200}}) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(gemo::PaletteScrollStep(c.left, 7500, 3000, 300, c.direction), c.after);
    }
    // A strip narrower than its holder does not move.
    EXPECT_EQ(gemo::PaletteScrollStep(0, 2000, 3000, 300, PaletteScroll::TowardsEnd), 0);
}

class PaletteStripTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The blocks' own colours, without the symbols drawn over them.
        gemo::options().DisplaySymbolInPalette = false;
        window->show();
    }
    gemo::PaletteStrip* strip() { return window->paletteStrip(); }
    // A palette of `n` yarns "Yarn 1" ... with distinct colours, shown in
    // `rows` rows of small blocks.
    void showPalette(int n, int16_t rows) {
        gemo::Palette& pal = app.pattern->Pal;
        pal.ClearPalette();
        for (int i = 1; i <= n; ++i) pal.AddPaletteEntry(colourOf(i), "Yarn " + std::to_string(i), -1);
        strip()->SetPaletteRows(rows);
        strip()->SetPaletteBlockSize(0);
        window->LayoutMainWindow();
        window->DrawPaletteStrip();
    }
    // Three byte-sized fields built from i; for the i used here (at most 25) each stays below 256
    // and differs between entries.
    static int32_t colourOf(int i) { return (i * 10) + 256 * (200 - i * 5) + 65536 * 50; }
    // The centre of block (column, row), 0-based, in strip pixels (20 a block).
    static QPoint blockCentre(int column, int row) { return {column * 20 + 10, row * 20 + 10}; }
};

TEST_F(PaletteStripTest, TwentyEntriesInThreeRowsFillSevenColumns) {
    showPalette(20, 3);
    const QImage& image = strip()->image();
    // 7 columns by 3 rows of 20-pixel blocks make 140 by 60 pixels.
    EXPECT_EQ(image.size(), QSize(140, 60));
    EXPECT_EQ(image.pixelColor(blockCentre(6, 0)), gemo::toQColor(colourOf(19)));
    EXPECT_EQ(image.pixelColor(blockCentre(6, 1)), gemo::toQColor(colourOf(20)));
    EXPECT_EQ(image.pixelColor(blockCentre(6, 2)), strip()->palette().color(QPalette::Window));
    // Column by column, entry 3 is the third block of the first column; the empty last block shows
    // the strip's window colour.
    EXPECT_EQ(image.pixelColor(blockCentre(0, 2)), gemo::toQColor(colourOf(3)));
    // The sunken frame of block (1, 1): pixels 21..39 across and down.
    EXPECT_EQ(image.pixelColor(21, 21), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(22, 22), QColor(48, 48, 48));
    EXPECT_EQ(image.pixelColor(39, 39), QColor(232, 232, 232));
    EXPECT_EQ(image.pixelColor(38, 38), QColor(240, 240, 240));
    EXPECT_EQ(image.pixelColor(20, 30), strip()->palette().color(QPalette::Window));  // the gap between blocks
}

TEST_F(PaletteStripTest, ALeftClickPicksTheColourAndHoveringNamesTheYarn) {
    showPalette(20, 3);
    QWidget* blocks = strip()->picPalette();
    struct Case {
        QPoint at;
        int16_t colour;  // the current colour afterwards
        QString tip;
    };
    for (const Case& c : std::vector<Case>{{blockCentre(1, 1), 5, "Yarn 5"},
                                           {blockCentre(6, 2), 5, ""},  // the empty block changes nothing
                                           {blockCentre(6, 1), 20, "Yarn 20"},
                                           {blockCentre(0, 0), 1, "Yarn 1"}}) {
        SCOPED_TRACE(c.tip.toStdString());
        QTest::mouseClick(blocks, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(window->currentColour(), c.colour);
        // The hover is sent as a plain MouseMove with no button and delivered at once, so the tool
        // tip is updated before it is read.
        QMouseEvent hover(QEvent::MouseMove, c.at, blocks->mapToGlobal(c.at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(blocks, &hover);
        EXPECT_EQ(blocks->toolTip(), c.tip);
    }
    // The right button does not pick: the colour stays at 1, the one chosen by the last left
    // click.
    QTest::mouseClick(blocks, Qt::RightButton, {}, blockCentre(1, 1));
    EXPECT_EQ(window->currentColour(), 1);
}

TEST_F(PaletteStripTest, ArrowButtonsScrollOnlyWhileThatEndIsHidden) {
    showPalette(25, 1);
    // 25 blocks of 300 twips in one row make 7500 twips, shown as 500 pixels, which is 15 twips a
    // pixel.
    EXPECT_EQ(strip()->picPalette()->width(), 500);  // 7500 twips
    // Room for 200 pixels (3000 twips) of strip between the buttons.
    window->gridView()->picPaletteHolder->setFixedWidth(200 + 2 * 22);
    window->LayoutMainWindow();
    // Pressing the button starts the timer at 1 ms. The ticks are then driven by hand so the test
    // does not depend on timing.
    QTest::mousePress(strip()->cmdPaletteRight, Qt::LeftButton);
    EXPECT_TRUE(strip()->timPaletteScroll.isActive());
    EXPECT_EQ(strip()->timPaletteScroll.interval(), 1);
    const std::vector<int> intervals = {400, 10, 10};
    for (int tick = 1; tick <= 16; ++tick) {
        strip()->scrollTick();
        if (tick <= 3) {
            // After the first tick the timer waits 400 ms, then repeats every 10 ms while the
            // button is held.
            EXPECT_EQ(strip()->timPaletteScroll.interval(), intervals[tick - 1]);
        }
        // Each tick moves 300 twips until the 15th reaches −4500, the end; the 16th does not move
        // it further.
        EXPECT_EQ(strip()->stripLeftTwips(), -300 * std::min(tick, 15)) << tick;
    }
    // The widget's x is the twip offset in pixels: −4500 / 15 = −300.
    EXPECT_EQ(strip()->picPalette()->x(), -300);  // pixels
    QTest::mouseRelease(strip()->cmdPaletteRight, Qt::LeftButton);
    EXPECT_FALSE(strip()->timPaletteScroll.isActive());
    // A click on "<" moves one block by itself.
    QTest::mouseClick(strip()->cmdPaletteLeft, Qt::LeftButton);
    EXPECT_EQ(strip()->stripLeftTwips(), -4200);
    // Drawing the strip anew puts it back at its start.
    window->DrawPaletteStrip();
    EXPECT_EQ(strip()->stripLeftTwips(), 0);
}

TEST_F(PaletteStripTest, ThePopUpMenuSetsRowsAndBlockSize) {
    showPalette(20, 1);
    EXPECT_TRUE(strip()->displayPaletteWindowItem()->isEnabled());  // the palette dialog
    struct Case {
        QAction* item;
        int16_t rows, sizeIndex;
        int stripHeight;  // pixels
    };
    // Strip height in pixels is rows times the block twips over 15: 3 × 300 / 15 = 60, 3 × 500 /
    // 15 = 100, 3 × 400 / 15 = 80, and 400 / 15 ≈ 26.7, shown as 27.
    for (const Case& c : std::vector<Case>{{strip()->rowsItem(3), 3, 0, 60},
                                           {strip()->blockSizeItem(2), 3, 2, 100},
                                           {strip()->rowsItem(3), 3, 2, 100},  // the current rows stay checked
                                           {strip()->blockSizeItem(1), 3, 1, 80},
                                           {strip()->rowsItem(1), 1, 1, 27}}) {
        SCOPED_TRACE(c.item->text().toStdString());
        c.item->trigger();
        EXPECT_EQ(strip()->paletteRows(), c.rows);
        EXPECT_EQ(strip()->paletteBlockSizeIndex(), c.sizeIndex);
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(strip()->rowsItem(r)->isChecked(), r == c.rows);
        for (int i = 0; i <= 2; ++i) EXPECT_EQ(strip()->blockSizeItem(i)->isChecked(), i == c.sizeIndex);
        EXPECT_EQ(strip()->picPalette()->height(), c.stripHeight);
        // The window made room for it.
        EXPECT_EQ(window->gridView()->picPaletteHolder->height(), c.stripHeight);
    }
    // A setting of no rows still shows one (and divides by nothing).
    strip()->SetPaletteRows(0);
    EXPECT_EQ(strip()->paletteRows(), 1);
    // With one row and 400-twip blocks, x = 410 is in the second column, so it picks entry 2.
    EXPECT_EQ(strip()->stripLayout().entryAt(410, 10), 2);
}

TEST_F(PaletteStripTest, TheStripFollowsPaletteChangesAndTheirUndo) {
    showPalette(20, 1);
    app.pattern->SetStitchByType(gemo::STITCH_TENT, 5, 5, 9, 4);
    // Only entry 4 is used by a stitch, so clearing the unused colours leaves a single 20-pixel
    // block showing that colour.
    window->run(gemo::Cmd::ClearUnusedPaletteColors);
    EXPECT_EQ(strip()->picPalette()->width(), 20);
    EXPECT_EQ(strip()->image().pixelColor(blockCentre(0, 0)), gemo::toQColor(colourOf(4)));
    // Undo brings back all 20 entries, and the strip is redrawn to 400 pixels wide.
    window->editUndo();
    EXPECT_EQ(strip()->picPalette()->width(), 20 * 20);
}

}  // namespace
