// Skeinwright's yarn search: Ctrl+F puts the keys in the search box, typing
// narrows the yarn list to the yarns whose number or name holds the text, and
// "Change" and "Remove" act on the yarn picked from the narrowed list. Escape
// in the box empties it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "YarnEditorFixture.h"
#include "support/UserInput.h"
#include "yarneditor/YarnListSurface.h"
#include "yarneditor/frmPalette.h"

namespace {

using namespace gemo;
using namespace userinput;

class YarnSearchTest : public testsupport::YarnEditorTest {
protected:
    static std::vector<std::string> listed(const frmPalette& window) {
        std::vector<std::string> out;
        for (const YarnItem& item : window.items()) out.push_back(item.desc);
        return out;
    }
    // The middle of the row or box `n` (1-based, as shown from the top).
    static QPoint shownAt(frmPalette& window, int n) {
        YarnListSurface* list = window.picAvailable();
        if (window.listStyle() == StyleColoursOnly)
            return list->pixelOf(list->boxWidth() * ((n - 1) % kBoxesPerRow + 0.5),
                                 kYarnRowTwips * ((n - 1) / kBoxesPerRow + 0.5));
        return list->pixelOf(300, kYarnRowTwips * (n - 0.5));
    }
    // Ctrl+F where the focus is; the search box must then have it.
    static QLineEdit* findBox(QWidget* window) {
        keyWhereFocused(window, Qt::Key_F, Qt::ControlModifier);
        auto* box = qobject_cast<QLineEdit*>(focus());
        if (box) EXPECT_EQ(box->placeholderText(), "Search by number or name");
        return box;
    }
};

// "Alpha" lists "Alpha 1" and "Alpha 3".."Alpha 15" (the second yarn has no
// description), so a yarn's catalogue index is its number.
TEST_F(YarnSearchTest, ChangeAndRemoveTakeTheYarnPickedFromTheNarrowedList) {
    enum class Pick { Click, EnterAndDown };
    struct Case {
        const char* name;
        int style;
        const char* typed;
        std::vector<std::string> shown;
        Pick pick;
        int at;  // the row or box shown (EnterAndDown: where Down takes the current yarn from the first)
        bool remove;  // else Change
        int yarn;  // the catalogue index acted on
    };
    const std::vector<std::string> alpha1 = {"Alpha 1",  "Alpha 10", "Alpha 11", "Alpha 12",
                                             "Alpha 13", "Alpha 14", "Alpha 15"};
    const Case cases[] = {
        {"any case, a click, Change", StyleColoursAndDescriptions, "aLPHA 1", alpha1, Pick::Click, 3, false, 11},
        {"boxes, a click, Change", StyleColoursOnly, "alpha 1", alpha1, Pick::Click, 4, false, 12},
        {"by number, Enter and Down, Change", StyleColoursAndDescriptions, "5", {"Alpha 5", "Alpha 15"},
         Pick::EnterAndDown, 2, false, 15},
        {"a click, Remove", StyleColoursAndDescriptions, "1", alpha1, Pick::Click, 5, true, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue.Initialize(path);
        recorder.calls.clear();
        frmPalette window(catalogue, dialogs.runner());
        window.setListStyle(c.style);
        ASSERT_NO_FATAL_FAILURE(activate(&window));
        QLineEdit* box = findBox(&window);
        ASSERT_NE(box, nullptr) << "Ctrl+F gave no search box the keys";
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(listed(window), c.shown);
        if (c.pick == Pick::Click) {
            QTest::mouseClick(window.picAvailable(), Qt::LeftButton, {}, shownAt(window, c.at));
        } else {
            QTest::keyClick(focus(), Qt::Key_Return);
            EXPECT_EQ(focus(), window.picAvailable());
            for (int i = 1; i < c.at; ++i) QTest::keyClick(focus(), Qt::Key_Down);
        }
        const std::string name = "Alpha " + std::to_string(c.yarn);
        EXPECT_EQ(window.lblFlossDescription()->text().toStdString(), name);
        std::vector<std::string> expected = testsupport::descriptionsOf(catalogue, 1);
        if (c.remove) {
            recorder.answers = {MsgAnswer::Yes};
            click(window.cmdRemove());
            ASSERT_EQ(recorder.calls.size(), 1u);
            expected.erase(expected.begin() + (c.yarn - 1));
            EXPECT_EQ(window.selectedItem(), 0);
        } else {
            std::string offered;
            dialogs.onEntry = [&](frmFlossEntryMaint& entry) {
                offered = entry.txtFlossDescription()->text().toStdString();
                entry.txtFlossDescription()->setText(QString::fromStdString(name + " dark"));
                entry.ok();
            };
            click(window.cmdChange());
            dialogs.onEntry = nullptr;
            EXPECT_EQ(offered, name);
            expected[static_cast<size_t>(c.yarn - 1)] = name + " dark";
            // Still listed under the search: still selected.
            EXPECT_EQ(window.lblFlossDescription()->text().toStdString(), name + " dark");
        }
        EXPECT_EQ(testsupport::descriptionsOf(catalogue, 1), expected);
        EXPECT_EQ(box->text().toStdString(), c.typed);
    }
}

// Ctrl+F from anywhere in the window; the search stays while another yarn
// list is chosen; Escape empties the box (a second one does nothing, as
// Escape did before); a new yarn the search would hide empties it so the
// yarn shows, selected.
TEST_F(YarnSearchTest, CtrlFEscapeOtherListsAndNewYarns) {
    frmPalette window(catalogue, dialogs.runner());
    ASSERT_NO_FATAL_FAILURE(activate(&window));
    ASSERT_NO_FATAL_FAILURE(tabTo(window.picAvailable()));
    QLineEdit* box = findBox(&window);
    ASSERT_NE(box, nullptr) << "Ctrl+F gave no search box the keys";
    QTest::keyClicks(box, "2");
    EXPECT_EQ(listed(window), std::vector<std::string>{"Alpha 12"});
    QTest::mouseClick(window.picAvailable(), Qt::LeftButton, {}, shownAt(window, 1));
    EXPECT_EQ(window.selectedItem(), 1);

    pickItem(window.cmbCategory(), QString("Beta").leftJustified(25));
    EXPECT_EQ(box->text(), "2");
    EXPECT_EQ(listed(window), std::vector<std::string>{"Beta 2"});
    EXPECT_EQ(window.selectedItem(), 0);

    // Ctrl+F again takes the box with its text selected; Escape empties it.
    EXPECT_EQ(findBox(&window), box);
    EXPECT_EQ(box->selectedText(), "2");
    QTest::keyClick(focus(), Qt::Key_Escape);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(listed(window), (std::vector<std::string>{"Beta 1", "Beta 2"}));
    QTest::keyClick(focus(), Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(focus(), box);

    // A new yarn the search leaves out: the search is emptied and it shows.
    QTest::keyClicks(box, "beta 1");
    dialogs.onEntry = [](frmFlossEntryMaint& entry) {
        entry.txtFlossDescription()->setText("Beta 3");
        entry.ok();
    };
    click(window.cmdNew());
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(listed(window), (std::vector<std::string>{"Beta 1", "Beta 2", "Beta 3"}));
    EXPECT_EQ(window.lblFlossDescription()->text(), "Beta 3");
    // One the search holds: the search stays.
    ASSERT_EQ(findBox(&window), box);
    QTest::keyClicks(box, "BETA");
    dialogs.onEntry = [](frmFlossEntryMaint& entry) {
        entry.txtFlossDescription()->setText("Beta 4");
        entry.ok();
    };
    click(window.cmdNew());
    EXPECT_EQ(box->text(), "BETA");
    EXPECT_EQ(listed(window).size(), 4u);
    EXPECT_EQ(window.lblFlossDescription()->text(), "Beta 4");
}

}  // namespace
