// The palette dialog's yarn search: Ctrl+F puts the keys in the search box,
// typing narrows the yarn list to the yarns whose number or name holds the
// text, and whatever is done with a yarn of the narrowed list (a click and
// Add, a double-click, keys, a drag onto the grid, Replace Color) takes that
// yarn. Escape in the box empties it; a second Escape closes the dialog.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "PaletteFixture.h"
#include "palette/PaintSurface.h"
#include "palette/PaletteDialog.h"
#include "support/UserInput.h"

namespace {

using gemo::Cmd;
using gemo::PaletteDialog;
using testsupport::PaletteWindowTest;
using namespace userinput;

constexpr double kRowPx = 325.0 / 15.0;  // a list row at 15 twips a pixel

// The middle of row `row` (1-based, as shown) of the yarn list.
QPoint listRow(int row) { return QPoint(40, static_cast<int>((row - 0.5) * kRowPx)); }

// The middle of swatch `n` (1-based, as shown) in "Colors Only".
QPoint swatch(const PaletteDialog& d, int n) {
    const double width = (d.picAvailable->width() - d.vsbAvailable->width()) / 5.0;
    return QPoint(static_cast<int>(((n - 1) % 5 + 0.5) * width), static_cast<int>(((n - 1) / 5 + 0.5) * kRowPx));
}

QPoint cellCentre(const PaletteDialog& d, int index) {
    const int col = (index - 1) % 5, row = (index - 1) / 5;
    const double w = d.picPalette->width() / 5.0, h = d.picPalette->height() / 20.0;
    return QPoint(static_cast<int>((col + 0.5) * w), static_cast<int>((row + 0.5) * h));
}

std::vector<std::string> listed(const PaletteDialog& d) {
    std::vector<std::string> out;
    for (const auto& item : d.availableItems()) out.push_back(item.description);
    return out;
}

// Ctrl+F where the focus is; the search box must then have it.
QLineEdit* findBox(QWidget* dialog) {
    keyWhereFocused(dialog, Qt::Key_F, Qt::ControlModifier);
    auto* box = qobject_cast<QLineEdit*>(focus());
    if (box) EXPECT_EQ(box->placeholderText(), "Search by number or name");
    return box;
}

// The yarn "Wool n" of the fixture's line: its colour.
int32_t woolColour(int n) { return gemo::RGB(n * 10, 200 - n * 5, 90); }

// "Test Wool" lists "Wool 1" and "Wool 3".."Wool 23" ("Wool 2" has no
// description); a palette of three colours without stitches.
TEST_F(PaletteWindowTest, AYarnOfTheNarrowedListIsTheOneAdded) {
    enum class Use { DoubleClick, ClickAndAdd, Keys, DragToEmptyCell };
    struct Case {
        const char* name;
        int style;
        const char* typed;
        std::vector<std::string> shown;
        Use use;
        int at;  // the row or swatch shown (for Keys: where Down takes the current yarn from the first)
        int added;  // the "Wool" yarn that must join the palette
    };
    const Case cases[] = {
        {"any case, double-click", 0, "WOOL 2", {"Wool 20", "Wool 21", "Wool 22", "Wool 23"}, Use::DoubleClick, 2, 21},
        {"by its number, click and Add", 0, "13", {"Wool 13"}, Use::ClickAndAdd, 1, 13},
        {"swatches, click and Add", 1, "1",
         {"Wool 1", "Wool 10", "Wool 11", "Wool 12", "Wool 13", "Wool 14", "Wool 15", "Wool 16", "Wool 17", "Wool 18",
          "Wool 19", "Wool 21"},
         Use::ClickAndAdd, 8, 16},
        {"Enter goes to the list, Down, Add by keys", 0, "wool 1", {"Wool 1", "Wool 10", "Wool 11", "Wool 12",
         "Wool 13", "Wool 14", "Wool 15", "Wool 16", "Wool 17", "Wool 18", "Wool 19"}, Use::Keys, 3, 11},
        {"dragged onto an empty cell", 0, "2", {"Wool 12", "Wool 20", "Wool 21", "Wool 22", "Wool 23"},
         Use::DragToEmptyCell, 3, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makePalette(3, 0);
        bool ran = false;
        runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
            ran = true;
            activate(&d);
            if (c.style != 0) pickItem(d.cmbListStyle, "Colors Only");
            QLineEdit* box = findBox(&d);
            ASSERT_NE(box, nullptr) << "Ctrl+F gave no search box the keys";
            QTest::keyClicks(box, c.typed);
            EXPECT_EQ(listed(d), c.shown);
            const QPoint at = c.style == 0 ? listRow(c.at) : swatch(d, c.at);
            switch (c.use) {
            case Use::DoubleClick:
                // As the pointer gives it: a click, then the second press
                // arrives as the double-click.
                QTest::mouseClick(d.picAvailable, Qt::LeftButton, {}, at);
                QTest::mouseDClick(d.picAvailable, Qt::LeftButton, {}, at);
                QTest::mouseRelease(d.picAvailable, Qt::LeftButton, {}, at);
                break;
            case Use::ClickAndAdd:
                QTest::mouseClick(d.picAvailable, Qt::LeftButton, {}, at);
                click(d.cmdAdd);
                break;
            case Use::Keys:
                QTest::keyClick(focus(), Qt::Key_Return);
                EXPECT_TRUE(d.isVisible()) << "Enter in the search box closed the dialog";
                EXPECT_EQ(focus(), d.picAvailable);
                for (int i = 1; i < c.at; ++i) QTest::keyClick(focus(), Qt::Key_Down);
                tabTo(d.cmdAdd);
                QTest::keyClick(focus(), Qt::Key_Space);
                break;
            case Use::DragToEmptyCell:
                QTest::mousePress(d.picAvailable, Qt::LeftButton, {}, at);
                QTest::mouseMove(d.picAvailable, at + QPoint(5, 0));
                QTest::mouseMove(d.picPalette, cellCentre(d, 8));
                QTest::mouseRelease(d.picPalette, Qt::LeftButton, {}, cellCentre(d, 8));
                break;
            }
            EXPECT_TRUE(d.isVisible());
            d.pressClose();
        });
        ASSERT_TRUE(ran);
        const gemo::Palette& pal = app.pattern->Pal;
        ASSERT_EQ(pal.GetEntriesCount(), 4);
        EXPECT_EQ(pal.GetFlossShortDesc(4), "Wool " + std::to_string(c.added));
        EXPECT_EQ(pal.GetFlossRGB(4), woolColour(c.added));
    }
}

// The selected yarn stays selected while the list is narrowed and widened
// around it, and Replace Color takes it; once the text leaves it out nothing
// is selected and neither Add nor Replace Color is offered.
TEST_F(PaletteWindowTest, TheSelectedYarnFollowsTheSearch) {
    makePalette(3, 0);
    window->SetCurrentColour(2);
    runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
        activate(&d);
        QLineEdit* box = findBox(&d);
        ASSERT_NE(box, nullptr) << "Ctrl+F gave no search box the keys";
        QTest::keyClicks(box, "2");
        QTest::mouseClick(d.picAvailable, Qt::LeftButton, {}, listRow(3));  // "Wool 21"
        ASSERT_TRUE(d.cmdReplaceColor->isEnabled());
        // "21": one yarn left, still the selected one.
        ASSERT_EQ(findBox(&d), box);
        QTest::keyClick(focus(), Qt::Key_End);
        QTest::keyClick(focus(), Qt::Key_1);
        EXPECT_EQ(listed(d), std::vector<std::string>{"Wool 21"});
        EXPECT_EQ(d.selectedCatalogueEntry(), 1);
        // Escape: every yarn again, "Wool 21" (the 20th listed) selected and in view.
        QTest::keyClick(focus(), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(box->text(), "");
        EXPECT_EQ(d.availableItems().size(), 22u);
        ASSERT_EQ(d.selectedCatalogueEntry(), 20);
        EXPECT_GE(20, d.vsbAvailable->value());
        EXPECT_LT(20, d.vsbAvailable->value() + d.visibleListRows());
        click(d.cmdReplaceColor);
        EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(2), "Wool 21");
        EXPECT_EQ(app.pattern->Pal.GetFlossRGB(2), woolColour(21));
        // A text no yarn holds: nothing listed, nothing selected.
        ASSERT_EQ(findBox(&d), box);
        QTest::keyClicks(focus(), "Silk");
        EXPECT_TRUE(d.availableItems().empty());
        EXPECT_EQ(d.selectedCatalogueEntry(), 0);
        EXPECT_FALSE(d.cmdAdd->isEnabled());
        EXPECT_FALSE(d.cmdReplaceColor->isEnabled());
        d.pressClose();
    });
    EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), 3);
}

// Ctrl+F from anywhere in the dialog; the search stays when another yarn line
// is chosen; Escape empties the box and a second Escape closes the dialog as
// it did before.
TEST_F(PaletteWindowTest, CtrlFFindsTheBoxAndEscapeEmptiesItBeforeClosing) {
    gemo::AvailColors& c = *app.catalogue;
    const int16_t second = c.AddManufacturer("Second Wool");
    c.SetActiveManufacturer(second);
    for (const char* desc : {"Wool 7 fine", "Cotton 7", "Wool 8 fine"}) c.AddEntry(desc, 1, 2, 3);
    makePalette(3, 0);
    runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
        activate(&d);
        ASSERT_NO_FATAL_FAILURE(tabTo(d.picPalette));
        QLineEdit* box = findBox(&d);
        ASSERT_NE(box, nullptr) << "Ctrl+F gave no search box the keys";
        QTest::keyClicks(box, "wool 7");
        EXPECT_EQ(listed(d), std::vector<std::string>{"Wool 7"});
        // Another line: the search goes on in it.
        pickItem(d.cmbCategory, "Second Wool");
        EXPECT_EQ(box->text(), "wool 7");
        EXPECT_EQ(listed(d), std::vector<std::string>{"Wool 7 fine"});
        // Ctrl+F again from the list takes the box with its text selected.
        ASSERT_NO_FATAL_FAILURE(tabTo(d.picAvailable));
        EXPECT_EQ(findBox(&d), box);
        EXPECT_EQ(box->selectedText(), "wool 7");
        QTest::keyClick(focus(), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible()) << "the first Escape closed the dialog";
        EXPECT_EQ(box->text(), "");
        EXPECT_EQ(focus(), box);
        EXPECT_EQ(listed(d), (std::vector<std::string>{"Wool 7 fine", "Cotton 7", "Wool 8 fine"}));
        QTest::keyClick(focus(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible()) << "the second Escape left the dialog open";
    });
}

}  // namespace
