// The palette dialog used with the keys alone: Tab reaches the palette grid
// and the catalogue's yarn list, the arrow keys, Home, End and Page Up/Down
// move their current item, and Space or Enter does what a click on it does.
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <vector>

#include "PaletteFixture.h"
#include "palette/PaintSurface.h"
#include "palette/PaletteDialog.h"
#include "support/UserInput.h"

namespace {

using gemo::Cmd;
using gemo::PaletteDialog;
using testsupport::PaletteWindowTest;

// Whether some pixel of palette cell `index` shows inside the grid's holder.
bool cellShown(const PaletteDialog& d, int index) {
    const double w = d.picPalette->width() / 5.0;
    const int x = static_cast<int>(((index - 1) % 5 + 0.5) * w);
    for (int y = 0; y < d.picPaletteHolder->height(); ++y)
        if (d.paletteIndexAt(d.picPalette->mapFrom(d.picPaletteHolder, QPoint(x, y))) == index) return true;
    return false;
}

// Forty colours (eight rows, about six shown) with colour 1 the current one;
// the catalogue line offers 22 yarns, sixteen rows of them shown.
TEST_F(PaletteWindowTest, TabReachesTheGridAndTheYarnListAndKeysUseThem) {
    enum class Target { Grid, List };
    struct Case {
        const char* name;
        Target target;
        int listStyle;
        std::vector<Qt::Key> keys;
        int expected;  // the selected palette entry or yarn of the list
        int scrolled;  // the yarn list's scroll value (-1: not checked)
    };
    using enum Qt::Key;
    const Case cases[] = {
        {"grid: Right, Right, Enter", Target::Grid, 0, {Key_Right, Key_Right, Key_Return}, 3, -1},
        {"grid: Down, Right, Space", Target::Grid, 0, {Key_Down, Key_Right, Key_Space}, 7, -1},
        {"grid: End scrolls to the last colour", Target::Grid, 0, {Key_End}, 40, -1},
        {"grid: End, Up, Left", Target::Grid, 0, {Key_End, Key_Up, Key_Left}, 34, -1},
        {"grid: End, Home", Target::Grid, 0, {Key_End, Key_Home}, 1, -1},
        {"grid: Page Down", Target::Grid, 0, {Key_PageDown}, 26, -1},
        {"grid: Page Down stops at the last, Page Up", Target::Grid, 0, {Key_PageDown, Key_PageDown, Key_PageUp}, 15, -1},
        {"grid: Left and Up at the first", Target::Grid, 0, {Key_Left, Key_Up, Key_Enter}, 1, -1},
        {"grid: Down past the last row", Target::Grid, 0, {Key_End, Key_Up, Key_Down, Key_Down}, 40, -1},
        {"list: Space takes the first yarn shown", Target::List, 0, {Key_Space}, 1, 1},
        {"list: Down, Down, Enter", Target::List, 0, {Key_Down, Key_Down, Key_Return}, 3, 1},
        {"list: End scrolls to the last yarn", Target::List, 0, {Key_End}, 22, 7},
        {"list: End, Page Up", Target::List, 0, {Key_End, Key_PageUp}, 7, 7},
        {"list: Page Down, Home", Target::List, 0, {Key_PageDown, Key_Home}, 1, 1},
        {"swatches: Right, Down, Enter", Target::List, 1, {Key_Right, Key_Down, Key_Return}, 7, 1},
        {"swatches: End, Left, Up", Target::List, 1, {Key_End, Key_Left, Key_Up}, 16, 1},
    };
    makePalette(40);
    window->SetCurrentColour(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ran = false;
        runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
            ran = true;
            activate(&d);
            if (c.listStyle != 0) userinput::pickItem(d.cmbListStyle, "Colors Only");
            ASSERT_EQ(d.selectedEntry(), 1);
            ASSERT_EQ(d.selectedCatalogueEntry(), 0);
            QWidget* target = c.target == Target::Grid ? static_cast<QWidget*>(d.picPalette) : d.picAvailable;
            ASSERT_NO_FATAL_FAILURE(userinput::tabTo(target));
            for (Qt::Key key : c.keys) QTest::keyClick(userinput::focus(), key);
            EXPECT_TRUE(d.isVisible()) << "Enter closed the dialog";
            EXPECT_EQ(userinput::focus(), target);
            if (c.target == Target::Grid) {
                EXPECT_EQ(d.selectedEntry(), c.expected);
                EXPECT_TRUE(cellShown(d, c.expected));
                EXPECT_TRUE(d.cmdRemoveColor->isEnabled());
                EXPECT_EQ(d.selectedCatalogueEntry(), 0);
            } else {
                EXPECT_EQ(d.selectedCatalogueEntry(), c.expected);
                EXPECT_EQ(d.vsbAvailable->value(), c.scrolled);
                EXPECT_TRUE(d.cmdAdd->isEnabled());
                EXPECT_TRUE(d.cmdReplaceColor->isEnabled());
                EXPECT_EQ(d.selectedEntry(), 1);
            }
            d.pressClose();
        });
        EXPECT_TRUE(ran);
    }
}

}  // namespace
