// Where the yarn list stands and what it marks: the wheel, a new yarn, a
// changed yarn, and the selected colour box in "Colors Only".
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "YarnEditorFixture.h"
#include "yarneditor/YarnListSurface.h"
#include "yarneditor/frmPalette.h"

namespace {

using namespace gemo;

class YarnListScrollTest : public testsupport::YarnEditorTest {
protected:
    // One notch of the wheel over the list, sent where the system sends it:
    // to the widget under the pointer.
    void turnWheel(frmPalette& window, int notches) {
        YarnListSurface* list = window.picAvailable();
        const QPoint at(40, 40);
        QWidget* under = list->childAt(at) ? list->childAt(at) : list;
        QWheelEvent event(at, list->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &event);
    }
};

TEST_F(YarnListScrollTest, TheWheelScrollsTheList) {
    frmPalette window(catalogue, dialogs.runner());
    window.show();
    QScrollBar* bar = window.picAvailable()->scrollBar();
    ASSERT_EQ(bar->maximum(), 3);  // 14 yarns, 12 rows
    turnWheel(window, -1);
    EXPECT_EQ(bar->value(), 3);
    turnWheel(window, 1);
    EXPECT_EQ(bar->value(), 1);
}

TEST_F(YarnListScrollTest, ANewYarnIsShownAndSelected) {
    frmPalette window(catalogue, dialogs.runner());
    window.show();
    dialogs.onEntry = [](frmFlossEntryMaint& entry) {
        entry.txtFlossDescription()->setText("Alpha 16");
        entry.ok();
    };
    window.newYarn();
    ASSERT_EQ(window.items().size(), 15u);
    EXPECT_EQ(window.selectedItem(), 15);
    EXPECT_EQ(window.picAvailable()->scrollBar()->value(), 4);  // rows 4..15: the last one shows
    EXPECT_EQ(window.lblFlossDescription()->text(), "Alpha 16");

    // In "Colors Only" the row of the new box is brought into view too.
    window.setListStyle(StyleColoursOnly);
    for (int i = 0; i < 60; ++i) catalogue.AddEntry("More", 1, 2, 3);
    window.rebuildList();
    window.newYarn();
    EXPECT_EQ(window.selectedItem(), 76);
    EXPECT_EQ(window.picAvailable()->scrollBar()->value(), 5);  // rows 5..16, the new box on row 16

    // A yarn of spaces only is stored without a description and not listed.
    dialogs.onEntry = [](frmFlossEntryMaint& entry) {
        entry.txtFlossDescription()->setText("   ");
        entry.ok();
    };
    window.newYarn();
    EXPECT_EQ(window.items().size(), 76u);
    EXPECT_EQ(window.selectedItem(), 76);
}

TEST_F(YarnListScrollTest, ChangeKeepsTheListWhereItWas) {
    frmPalette window(catalogue, dialogs.runner());
    window.show();
    window.picAvailable()->scrollBar()->setValue(3);
    window.selectItem(13);
    dialogs.onEntry = [](frmFlossEntryMaint& entry) {
        entry.txtFlossDescription()->setText("Renamed");
        entry.ok();
    };
    window.changeYarn();
    EXPECT_EQ(window.picAvailable()->scrollBar()->value(), 3);
    EXPECT_EQ(window.selectedItem(), 13);
    EXPECT_EQ(window.items()[12].desc, "Renamed");
}

TEST_F(YarnListScrollTest, ColorsOnlyMarksTheSelectedBox) {
    frmPalette window(catalogue, dialogs.runner());
    window.show();
    window.setListStyle(StyleColoursOnly);
    window.selectItem(7);  // second row, second box
    YarnListSurface* list = window.picAvailable();
    const QImage shown = list->grab().toImage();
    const double box = list->boxWidth();
    // A point just inside the left edge of a box, halfway down its row.
    auto nearLeftEdge = [&](int column, int row) {
        const QPoint corner = list->pixelOf(box * (column - 1), 325.0 * (row - 1));
        const QPoint middle = list->pixelOf(0, 325.0 * (row - 0.5));
        return QPoint(corner.x() + 2, middle.y());
    };
    const QColor highlight = list->palette().color(QPalette::Highlight);
    EXPECT_EQ(shown.pixelColor(nearLeftEdge(2, 2)), highlight);
    EXPECT_EQ(shown.pixelColor(nearLeftEdge(3, 2)), QColor(90, 20, 30));  // item 8: the list's ninth yarn

    window.selectItem(0);
    EXPECT_EQ(list->grab().toImage().pixelColor(nearLeftEdge(2, 2)), QColor(80, 20, 30));
}

}  // namespace
