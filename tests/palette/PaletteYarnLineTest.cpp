// The palette names the yarn line its yarns are taken from, by clicks in the
// palette dialog: adding, replacing and re-matching to another line; the
// visit's undo step gives the old name back.
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "PaletteFixture.h"
#include "palette/PaintSurface.h"
#include "palette/PaletteDialog.h"
#include "palette/PaletteMatchDialog.h"
#include "support/UserInput.h"
#include "model/YarnLines.h"

namespace {

using gemo::Cmd;
using gemo::PaletteDialog;
using testsupport::PaletteWindowTest;
namespace ui = userinput;

QPoint cellCentre(const PaletteDialog& d, int index) {
    const int col = (index - 1) % 5, row = (index - 1) / 5;
    const double w = d.picPalette->width() / 5.0, h = d.picPalette->height() / 20.0;
    return QPoint(static_cast<int>((col + 0.5) * w), static_cast<int>((row + 0.5) * h));
}

TEST_F(PaletteWindowTest, ThePaletteNamesTheLineItsYarnsAreTakenFrom) {
    // A line whose name is longer than the palette's 10 characters, with its skein.
    {
        std::ofstream table(dir.file("YarnLines.txt"));
        table << "persian.csv|Paternayan Persian Yarn|8|7.3\n";
    }
    gemo::setYarnLinesFile(dir.file("YarnLines.txt"));
    gemo::AvailColors& c = *app.catalogue;
    const int16_t persian = c.AddManufacturer("Paternayan Persian Yarn");
    c.SetActiveManufacturer(persian);
    c.AddEntry("Persian Red", 200, 0, 0);
    c.AddEntry("Persian Blue", 0, 0, 200);
    makePalette(3, 0);
    gemo::Palette& pal = app.pattern->Pal;
    ASSERT_EQ(pal.GetManuDesc(1), "Needloft  ");

    int shown = 0;
    gemo::modalHooks().runDialog = [&](QDialog& dialog) {
        ++shown;
        if (auto* d = dynamic_cast<PaletteDialog*>(&dialog)) {
            activate(d);
            // Add a yarn of the long-named line.
            ui::pickItem(d->cmbCategory, "Paternayan Persian Yarn");
            QTest::mouseClick(d->picAvailable, Qt::LeftButton, {}, QPoint(40, 10));
            ui::click(d->cmdAdd);
            EXPECT_EQ(pal.GetEntriesCount(), 4);
            EXPECT_EQ(pal.GetManuDesc(1), "Paternayan");
            const gemo::LineSkein skein = gemo::SkeinOfPalette(pal);
            EXPECT_EQ(skein.lineName, "Paternayan Persian Yarn");
            EXPECT_DOUBLE_EQ(skein.yards, 8);
            EXPECT_TRUE(skein.fromLabel);
            // Replace colour 1 by a yarn of the fixture's line.
            ui::pickItem(d->cmbCategory, "Test Wool");
            QTest::mouseClick(d->picPalette, Qt::LeftButton, {}, cellCentre(*d, 1));
            QTest::mouseClick(d->picAvailable, Qt::LeftButton, {}, QPoint(40, 10));
            ui::click(d->cmdReplaceColor);
            EXPECT_EQ(pal.GetFlossShortDesc(1), "Wool 1");
            EXPECT_EQ(pal.GetManuDesc(1), "Test Wool ");
            EXPECT_FALSE(gemo::SkeinOfPalette(pal).fromLabel);
            // Re-match the palette to the long-named line.
            ui::click(d->cmdMatch);
            EXPECT_EQ(pal.GetFlossShortDesc(1).rfind("Persian ", 0), 0u) << pal.GetFlossShortDesc(1);
            EXPECT_EQ(pal.GetManuDesc(1), "Paternayan");
            EXPECT_DOUBLE_EQ(gemo::SkeinOfPalette(pal).yards, 8);
            ui::click(d->cmdOK);
        } else if (auto* m = dynamic_cast<gemo::PaletteMatchDialog*>(&dialog)) {
            activate(m);
            ui::pickItem(m->cmbLine, "Paternayan Persian Yarn");
            ui::click(m->cmdApply);
        }
    };
    window->run(Cmd::OptionsPalette);
    EXPECT_EQ(shown, 2);
    window->run(Cmd::EditUndo);
    EXPECT_EQ(pal.GetManuDesc(1), "Needloft  ");
    gemo::setYarnLinesFile(std::string());
}

}  // namespace
