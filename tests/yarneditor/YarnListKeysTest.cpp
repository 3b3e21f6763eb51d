// The yarn list used with the keys alone: Tab reaches it, the arrow keys,
// Home, End and Page Up/Down move its current yarn, and Space or Enter
// selects the current yarn as a click does.
#include <QApplication>
#include <QLabel>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "YarnEditorFixture.h"
#include "support/UserInput.h"
#include "yarneditor/YarnListSurface.h"
#include "yarneditor/frmPalette.h"

namespace {

using namespace gemo;

class YarnListKeysTest : public testsupport::YarnEditorTest {
protected:
    // Black and white pixels alternate along the top of the dotted frame
    // inside the item's row or box.
    static bool focusFrameShown(frmPalette& window, int item) {
        YarnListSurface* list = window.picAvailable();
        const QImage shot = list->grab().toImage();
        const bool boxes = window.listStyle() == StyleColoursOnly;
        const int perRow = boxes ? kBoxesPerRow : 1;
        const int row = (item - 1) / perRow + 1 - list->scrollBar()->value();
        const int y = list->pixelOf(0, double(kYarnRowTwips) * row).y() + 2;
        const int left = boxes ? list->pixelOf(list->boxWidth() * ((item - 1) % perRow), 0).x() : 0;
        int black = 0, white = 0;
        for (int x = left + 4; x < left + 24; ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c == Qt::black) ++black;
            if (c == Qt::white) ++white;
        }
        return black >= 8 && white >= 8;
    }
};

// "Alpha" lists 14 yarns: twelve rows show in "Colors & Descriptions", all
// three rows of five boxes in "Colors Only". Before any key nothing is
// selected and the current yarn is the first one shown.
TEST_F(YarnListKeysTest, TabReachesTheListAndKeysChooseAYarn) {
    struct Case {
        const char* name;
        int style;
        std::vector<Qt::Key> keys;
        int selected;
        int scrolled;
        const char* description;
    };
    using enum Qt::Key;
    const Case cases[] = {
        {"Space selects the first yarn shown", StyleColoursAndDescriptions, {Key_Space}, 1, 1, "Alpha 1"},
        {"Down twice, Enter", StyleColoursAndDescriptions, {Key_Down, Key_Down, Key_Return}, 3, 1, "Alpha 4"},
        {"End scrolls to the last yarn", StyleColoursAndDescriptions, {Key_End}, 14, 3, "Alpha 15"},
        {"End, Up, Home", StyleColoursAndDescriptions, {Key_End, Key_Up, Key_Home}, 1, 1, "Alpha 1"},
        {"Page Down moves a page", StyleColoursAndDescriptions, {Key_PageDown}, 12, 1, "Alpha 13"},
        {"Page Down stops at the last", StyleColoursAndDescriptions, {Key_PageDown, Key_PageDown}, 14, 3, "Alpha 15"},
        {"End, Page Up", StyleColoursAndDescriptions, {Key_End, Key_PageUp}, 3, 3, "Alpha 4"},
        {"Up at the top stays", StyleColoursAndDescriptions, {Key_Up, Key_Enter}, 1, 1, "Alpha 1"},
        {"boxes: Right, Down, Enter", StyleColoursOnly, {Key_Right, Key_Down, Key_Return}, 7, 1, "Alpha 8"},
        {"boxes: Down past the last row", StyleColoursOnly, {Key_Down, Key_Down, Key_Down}, 14, 1, "Alpha 15"},
        {"boxes: End, Left", StyleColoursOnly, {Key_End, Key_Left}, 13, 1, "Alpha 14"},
        {"boxes: Left and Up at the first", StyleColoursOnly, {Key_Left, Key_Up, Key_Space}, 1, 1, "Alpha 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmPalette window(catalogue, dialogs.runner());
        window.setListStyle(c.style);
        userinput::activate(&window);
        ASSERT_EQ(window.selectedItem(), 0);
        ASSERT_NO_FATAL_FAILURE(userinput::tabTo(window.picAvailable()));
        for (Qt::Key key : c.keys) QTest::keyClick(userinput::focus(), key);
        EXPECT_EQ(window.selectedItem(), c.selected);
        EXPECT_EQ(window.lblFlossDescription()->text(), c.description);
        EXPECT_EQ(window.picAvailable()->scrollBar()->value(), c.scrolled);
        EXPECT_TRUE(window.cmdChange()->isEnabled());
        EXPECT_EQ(userinput::focus(), window.picAvailable());
        EXPECT_TRUE(focusFrameShown(window, c.selected));
    }
}

}  // namespace
