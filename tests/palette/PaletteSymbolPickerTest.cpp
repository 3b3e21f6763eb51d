// The palette dialog's symbol picker, used with the mouse: a click on a
// symbol gives it to the selected colour (the colour that had it takes the
// old one), the choice is part of the visit's undo step and is saved.
#include <QTest>

#include "PaletteFixture.h"
#include "palette/PaintSurface.h"
#include "palette/PaletteDialog.h"

namespace {

using gemo::Cmd;
using gemo::PaletteDialog;
using testsupport::PaletteWindowTest;

QPoint cellCentre(const PaletteDialog& d, int index) {
    const int col = (index - 1) % 5, row = (index - 1) / 5;
    const double w = d.picPalette->width() / 5.0, h = d.picPalette->height() / 20.0;
    return QPoint(static_cast<int>((col + 0.5) * w), static_cast<int>((row + 0.5) * h));
}

TEST_F(PaletteWindowTest, TheSymbolPickerGivesTheSelectedColourTheSymbolClicked) {
    makePalette(10);
    const gemo::Palette& pal = app.pattern->Pal;
    ASSERT_EQ(pal.GetSymbol(4), 3);
    ASSERT_EQ(pal.GetSymbol(10), 9);
    runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        ASSERT_TRUE(d.picSymbols->isVisible());
        // The dialog opens on the current colour; a click on its own symbol changes nothing.
        ASSERT_EQ(d.selectedEntry(), 1);
        QTest::mouseClick(d.picSymbols, Qt::LeftButton, {}, d.symbolCell(0).center());
        EXPECT_FALSE(pal.hasOwnSymbols());

        QTest::mouseClick(d.picPalette, Qt::LeftButton, {}, cellCentre(d, 4));
        ASSERT_EQ(d.selectedEntry(), 4);
        // The selected colour's symbol is shown in white on black.
        const QImage shown = d.picSymbols->grab().toImage();
        EXPECT_EQ(shown.pixelColor(d.symbolCell(3).topLeft()), QColor(Qt::black));
        EXPECT_EQ(shown.pixelColor(d.symbolCell(9).topLeft()), QColor(Qt::white));

        QTest::mouseClick(d.picSymbols, Qt::LeftButton, {}, d.symbolCell(9).center());
        EXPECT_EQ(pal.GetSymbol(4), 9);
        EXPECT_EQ(pal.GetSymbol(10), 3);  // the two exchanged
        QTest::mouseClick(d.picSymbols, Qt::LeftButton, {}, d.symbolCell(111).center());
        EXPECT_EQ(pal.GetSymbol(4), 111);
        const QImage after = d.picSymbols->grab().toImage();
        EXPECT_EQ(after.pixelColor(d.symbolCell(111).topLeft()), QColor(Qt::black));
        EXPECT_EQ(after.pixelColor(d.symbolCell(3).topLeft()), QColor(Qt::white));
        d.pressClose();
    });
    EXPECT_EQ(undoCaption(), "Undo Palette Changes");
    EXPECT_TRUE(app.pattern->IsChanged());

    // Saved with the design and read back.
    const std::string file = (dir.path() / "symbols.GMP").string();
    ASSERT_EQ(app.pattern->Save(file), 0);
    gemo::Pattern read;
    ASSERT_EQ(read.Load(file), 0);
    EXPECT_EQ(read.Pal.GetSymbol(4), 111);
    EXPECT_EQ(read.Pal.GetSymbol(10), 3);

    // Undo takes the visit back, symbols and all.
    window->run(Cmd::EditUndo);
    EXPECT_EQ(app.pattern->Pal.GetSymbol(4), 3);
    EXPECT_EQ(app.pattern->Pal.GetSymbol(10), 9);
    EXPECT_FALSE(app.pattern->Pal.hasOwnSymbols());
}

}  // namespace
