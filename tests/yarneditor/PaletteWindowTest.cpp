// The main window of the catalogue editor: its list, commands and "Close".
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "YarnEditorFixture.h"
#include "app/AnsiText.h"
#include "app/SettingsStore.h"
#include "yarneditor/YarnListSurface.h"
#include "yarneditor/frmPalette.h"

namespace {

using namespace gemo;
using testsupport::readBytes;

// Each test starts from a fresh settings store and from the three-list catalogue, which is written
// to a temporary folder and loaded into catalogue. It also gets a message recorder and scripted
// dialogs, so no box ever waits for a user.
class PaletteWindowTest : public testsupport::YarnEditorTest {};

TEST_F(PaletteWindowTest, LoadsTheYarnListsAndShowsTheFirst) {
    // dialogs.runner() sends each modal dialog the window opens to the matching scripted handler,
    // so the dialog never blocks.
    frmPalette window(catalogue, dialogs.runner());
    ASSERT_EQ(window.cmbCategory()->count(), 3);
    // Names are shown as stored, padded to 25 characters.
    EXPECT_EQ(window.cmbCategory()->itemText(1), QString("Beta").leftJustified(25));
    // Item data holds the yarn list's number, not its row. Row 2 is "Gamma", the third list, so
    // the number is 3.
    EXPECT_EQ(window.cmbCategory()->itemData(2).toInt(), 3);
    EXPECT_EQ(window.cmbCategory()->currentIndex(), 0);
    // "Alpha" holds 15 yarns, but the second has no description and is not listed, which leaves 14
    // items.
    EXPECT_EQ(window.items().size(), 14u);
    // Item numbers start at 1, so 0 means nothing is selected. That is why both commands that need
    // a yarn are disabled.
    EXPECT_EQ(window.selectedItem(), 0);
    EXPECT_FALSE(window.cmdChange()->isEnabled());
    EXPECT_FALSE(window.cmdRemove()->isEnabled());
    // Without a selection the component labels show their bare captions.
    EXPECT_EQ(window.lblRed()->text() + window.lblGreen()->text() + window.lblBlue()->text(), "R:G:B:");

    // Changing the box reloads the list with "Gamma", which holds two yarns.
    window.cmbCategory()->setCurrentIndex(2);
    ASSERT_EQ(window.items().size(), 2u);
    EXPECT_EQ(window.items()[1].desc, "Gamma 2");
}

TEST_F(PaletteWindowTest, ClickingTheListSelectsTheItemUnderThePointer) {
    frmPalette window(catalogue, dialogs.runner());
    window.show();
    YarnListSurface* list = window.picAvailable();
    // The box width is used to place the clicks in the colours-only style, where items sit side by
    // side.
    const double box = list->boxWidth();
    struct Case {
        int style, scroll;
        double x, y;  // twips
        int expected;
    };
    // The first visible row is the scroll value's item. In the first style, scroll 3 with y at
    // 11.5 rows gives 3 + 11 = 14. The expected items imply five boxes to a row in the
    // colours-only style: the third box of the second row is 5 + 3 = 8, and the fifth box of the
    // third row would be 15, which is past the 14 listed, so it gives 0.
    const Case cases[] = {
        {StyleColoursAndDescriptions, 1, 1500, 325 * 1.5, 2},
        {StyleColoursAndDescriptions, 3, 300, 325 * 0.5, 3},
        {StyleColoursAndDescriptions, 3, 300, 325 * 11.5, 14},
        {StyleColoursOnly, 1, box * 2.5, 325 * 1.5, 8},  // third box, second visible row
        {StyleColoursOnly, 1, box * 0.5, 325 * 2.5, 11},
        {StyleColoursOnly, 1, box * 4.5, 325 * 2.5, 0},  // beyond the last item
    };
    for (const auto& c : cases) {
        window.setListStyle(c.style);
        list->scrollBar()->setValue(c.scroll);
        // This check matters because a value outside the bar's range would be clamped, and the
        // expected items would then be off.
        ASSERT_EQ(list->scrollBar()->value(), c.scroll);
        // Item 1 is selected before each click so that a click beyond the last item can be seen to
        // clear the selection. Without it, a selection left over from the last case would remain.
        window.selectItem(1);
        const QPoint at = list->pixelOf(c.x, c.y);
        QTest::mouseClick(list, Qt::LeftButton, {}, at);
        EXPECT_EQ(window.selectedItem(), c.expected) << "style " << c.style << " at " << c.x << "," << c.y;
        QTest::mouseMove(list, at);
        // items() counts from 0 while item numbers count from 1, hence the minus one. A point with
        // no item should show no tooltip.
        const QString tip = c.expected ? fromAnsi(window.items()[static_cast<size_t>(c.expected - 1)].desc) : QString();
        EXPECT_EQ(list->toolTip(), tip);
    }
}

TEST_F(PaletteWindowTest, ChangeAndRemoveActOnTheListedYarnNotTheItemNumber) {
    frmPalette window(catalogue, dialogs.runner());
    // Item 2 is the third yarn of "Alpha": the second has no description.
    window.selectItem(2);
    // Item 2 shows catalogue index 3. Its red is 10 × 3 = 30.
    EXPECT_EQ(window.lblFlossDescription()->text(), "Alpha 3");
    EXPECT_EQ(window.lblRed()->text(), "R: 30");
    EXPECT_TRUE(window.cmdChange()->isEnabled());

    // The entry dialog opens with the selected yarn's text. The handler edits it and presses OK,
    // which returns true when the entry is accepted.
    dialogs.onEntry = [](frmFlossEntryMaint& entry) {
        EXPECT_EQ(entry.txtFlossDescription()->text(), "Alpha 3");
        entry.txtFlossDescription()->setText("Changed");
        EXPECT_TRUE(entry.ok());
    };
    window.changeYarn();
    EXPECT_EQ(window.selectedItem(), 2);
    EXPECT_EQ(window.lblFlossDescription()->text(), "Changed");
    // The change lands on catalogue index 3 and leaves the hidden yarn at index 2 alone.
    catalogue.SetActiveManufacturer(1);
    EXPECT_EQ(catalogue.GetFlossDesc(3), "Changed");
    EXPECT_EQ(catalogue.GetFlossDesc(2), "");

    // The first answer, No, declines the removal. The second, Yes, confirms it.
    recorder.answers = {MsgAnswer::No, MsgAnswer::Yes};
    window.removeYarn();
    // GetFlossCount counts every yarn of the list, the hidden one included, so nothing was
    // removed.
    EXPECT_EQ(catalogue.GetFlossCount(), 15);
    EXPECT_EQ(window.selectedItem(), 2);
    window.removeYarn();
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[1].text, "Are you sure you want to remove this floss entry?");
    EXPECT_EQ(recorder.calls[1].title, "Remove a Floss");
    EXPECT_EQ(catalogue.GetFlossCount(), 14);
    // The yarn after the removed one moves up to index 3.
    EXPECT_EQ(catalogue.GetFlossDesc(3), "Alpha 4");
    EXPECT_EQ(catalogue.GetFlossDesc(2), "");  // the hidden yarn stays
    // After a removal nothing is selected, so the commands are disabled and the labels go back to
    // their captions.
    EXPECT_EQ(window.selectedItem(), 0);
    EXPECT_FALSE(window.cmdRemove()->isEnabled());
    EXPECT_EQ(window.lblRed()->text(), "R:");  // not the removed yarn's red
}

TEST_F(PaletteWindowTest, NewYarnIsAddedToTheShownList) {
    frmPalette window(catalogue, dialogs.runner());
    // Row 1 is "Beta", which starts with two yarns.
    window.cmbCategory()->setCurrentIndex(1);
    dialogs.onEntry = [](frmFlossEntryMaint& entry) {
        // The spaces around the text are trimmed before it is stored.
        entry.txtFlossDescription()->setText("  Beta 3  ");
        entry.ok();
    };
    window.newYarn();
    ASSERT_EQ(window.items().size(), 3u);
    EXPECT_EQ(window.items()[2].desc, "Beta 3");

    // A cancelled dialog changes nothing.
    dialogs.onEntry = [](frmFlossEntryMaint& entry) { entry.cancel(); };
    window.newYarn();
    EXPECT_EQ(window.items().size(), 3u);
}

TEST_F(PaletteWindowTest, CloseWithNoLeavesTheFileUntouched) {
    const auto before = readBytes(path);
    frmPalette window(catalogue, dialogs.runner());
    window.selectItem(1);
    // This single Yes is used up by the removal's confirmation.
    recorder.answers = {MsgAnswer::Yes};  // remove
    window.removeYarn();
    dialogs.onNewList = [](frmNewList& n) {
        n.txtYarnListName()->setText("Delta");
        n.ok();
    };
    window.createNewList();

    // No to the save question must leave the file byte for byte as it was, with no backup made,
    // even after a yarn was removed and a list was added.
    recorder.answers = {MsgAnswer::No};
    EXPECT_TRUE(window.closeEditor());
    EXPECT_TRUE(window.closedByUser());
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(std::filesystem::exists(dir.file("MESHYARN.BAK")));
    const RecordedMessage& question = recorder.calls.back();
    EXPECT_EQ(question.title, "Save Changes");
    // An intact file gets a plain Yes/No. A damaged one gets No as its default.
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
}

// Notes which window is the active one, the one a message box stands over,
// when each message is shown; the recorder behind it answers.
struct ActiveWindowAtEachMessage final : MessageService {
    // It installs itself as the message service for its lifetime and forwards to the service
    // messages() returned at construction. That must be the recorder for recorder.calls to fill.
    // The destructor puts that service back.
    ActiveWindowAtEachMessage() : answering(&messages()) { setMessageService(this); }
    ~ActiveWindowAtEachMessage() override { setMessageService(answering); }
    MsgAnswer show(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons) override {
        // The active window is noted at the moment the message is shown, then the call is passed
        // on unchanged.
        activeWindows.push_back(QApplication::activeWindow());
        return answering->show(text, title, icon, buttons);
    }
    MessageService* answering;
    std::vector<QWidget*> activeWindows;
};

// "Close" clicked where it is drawn asks one question, over the window, with
// the advice to keep a copy in it unless that was switched off.
TEST_F(PaletteWindowTest, CloseAsksOneQuestionOverTheWindow) {
    const std::string advice =
        "You are about to save all of your changes to the floss file.\n\n"
        "We suggest that you make a copy of this file for your own backup purposes after you are finished.\n\n";
    struct Case {
        // nullptr leaves the key unwritten, and the case shows that this behaves as "SHOW".
        const char* setting;  // "Messages" / "FlossEditSaveWarn"
        std::string text;
    };
    const Case cases[] = {
        {nullptr, advice + "Save changes to the floss file? \n\n" + path},
        {"SHOW", advice + "Save changes to the floss file? \n\n" + path},
        {"HIDE", "Save changes to the floss file? \n\n" + path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        // The store is not reset between cases, so the unset case must come first while the key is
        // still absent.
        if (c.setting) WriteSetting("Messages", "FlossEditSaveWarn", c.setting);
        recorder.calls.clear();
        // Declared inside the loop, so each case starts with no noted windows and puts the service
        // back at the end of the case.
        ActiveWindowAtEachMessage noting;
        // Any dialog the window opens shows as the program shows it, and its
        // OK is clicked where it is drawn.
        int dialogsShown = 0;
        // This replaces the scripted runner. It counts each dialog, shows it application-modal and
        // active, and clicks its OK where it is drawn.
        const ModalRunner showAndOk = [&](QDialog& d) {
            ++dialogsShown;
            d.setWindowModality(Qt::ApplicationModal);
            d.show();
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            for (QPushButton* b : d.findChildren<QPushButton*>()) {
                if (b->text() != "OK") continue;
                const QPoint at = b->mapTo(&d, b->rect().center());
                // The click goes to whatever widget lies under the button's centre, so a widget
                // covering the button would take it.
                QWidget* under = d.childAt(at);
                QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&d, at));
            }
            EXPECT_FALSE(d.isVisible());
        };
        frmPalette window(catalogue, showAndOk);
        window.show();
        // The window must be active for the message to be seen standing over it.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        QPushButton* close = nullptr;
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == "Close") close = b;
        ASSERT_NE(close, nullptr);
        // No, so nothing is written.
        recorder.answers = {MsgAnswer::No};
        const QPoint at = close->mapTo(&window, close->rect().center());
        QWidget* under = window.childAt(at);
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&window, at));

        EXPECT_TRUE(window.closedByUser());
        // No dialog opens: the advice travels inside the one question rather than in a message
        // window of its own.
        EXPECT_EQ(dialogsShown, 0);
        ASSERT_EQ(recorder.calls.size(), 1u);
        EXPECT_EQ(recorder.calls[0].text, c.text);
        EXPECT_EQ(recorder.calls[0].title, "Save Changes");
        EXPECT_EQ(recorder.calls[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(noting.activeWindows, std::vector<QWidget*>{&window});
    }
}

TEST_F(PaletteWindowTest, CloseWithYesSavesAndKeepsTheOldFileAsBackup) {
    const auto before = readBytes(path);
    // "HIDE" drops the advice, and the empty importantMessages check below shows that no message
    // window opened either.
    WriteSetting("Messages", "FlossEditSaveWarn", "HIDE");
    frmPalette window(catalogue, dialogs.runner());
    window.selectItem(1);
    // The answers are used up in order: Yes to the removal, then Yes to the save.
    recorder.answers = {MsgAnswer::Yes, MsgAnswer::Yes};  // remove, then save
    window.removeYarn();
    EXPECT_TRUE(window.closeEditor());
    EXPECT_TRUE(dialogs.importantMessages.empty());
    // The backup holds the file as it was before the save.
    EXPECT_EQ(readBytes(dir.file("MESHYARN.BAK")), before);
    AvailColors reloaded;
    reloaded.Initialize(path);
    reloaded.SetActiveManufacturer(1);
    EXPECT_EQ(reloaded.GetFlossCount(), 14);
    // Item 1 was "Alpha 1". Once it is gone, the yarn without a description moves up to index 1.
    EXPECT_EQ(reloaded.GetFlossDesc(1), "");
}

TEST_F(PaletteWindowTest, AFailedSaveKeepsTheWindowOpen) {
    // The catalogue's folder vanishes, so the save cannot write.
    const std::string folder = dir.file("gone");
    // The file is copied into a subfolder and loaded, and then the folder is deleted, so writing
    // back to movedPath fails.
    std::filesystem::create_directories(folder);
    const std::string movedPath = folder + "/MESHYARN.COL";
    std::filesystem::copy_file(path, movedPath);
    AvailColors moved;
    moved.Initialize(movedPath);
    std::filesystem::remove_all(folder);

    frmPalette window(moved, dialogs.runner());
    recorder.calls.clear();
    recorder.answers = {MsgAnswer::Yes};
    // A failed save returns false and leaves the window open.
    EXPECT_FALSE(window.closeEditor());
    EXPECT_FALSE(window.closedByUser());
    ASSERT_EQ(recorder.calls.size(), 2u);  // the question, then the save's own warning
    EXPECT_EQ(recorder.calls[1].icon, MsgIcon::Warning);

    // Answering No afterwards still lets the window close without writing.
    recorder.answers = {MsgAnswer::No};
    EXPECT_TRUE(window.closeEditor());
}

TEST_F(PaletteWindowTest, DeleteListRenumbersTheLaterListsInBoxAndFile) {
    frmPalette window(catalogue, dialogs.runner());
    window.cmbCategory()->setCurrentIndex(1);
    // Yes confirms the deletion of "Beta", the list at row 1.
    recorder.answers = {MsgAnswer::Yes};
    window.deleteList();
    // The name without the padding it is stored with.
    EXPECT_EQ(recorder.calls.back().text, "Are you sure you want to delete Beta ?");
    ASSERT_EQ(window.cmbCategory()->count(), 2);
    // After a deletion the box goes back to its first row.
    EXPECT_EQ(window.cmbCategory()->currentIndex(), 0);
    EXPECT_EQ(window.cmbCategory()->itemText(1).trimmed(), "Gamma");
    // "Gamma" is renumbered from 3 to 2.
    EXPECT_EQ(window.cmbCategory()->itemData(1).toInt(), 2);

    window.cmbCategory()->setCurrentIndex(1);
    ASSERT_EQ(window.items().size(), 2u);
    EXPECT_EQ(window.items()[0].desc, "Gamma 1");

    // The save question is answered Yes, so the renumbering is written to the file.
    WriteSetting("Messages", "FlossEditSaveWarn", "HIDE");
    recorder.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(window.closeEditor());
    AvailColors reloaded;
    reloaded.Initialize(path);
    ASSERT_EQ(reloaded.GetManuCount(), 2);
    // The stored name is padded to 25 characters: "Gamma" plus 20 spaces.
    EXPECT_EQ(reloaded.GetManuDesc(2), std::string("Gamma").append(20, ' '));
    EXPECT_EQ(testsupport::descriptionsOf(reloaded, 2), (std::vector<std::string>{"Gamma 1", "Gamma 2"}));
    // "Alpha" keeps all 15 yarns, the one without a description included, because descriptionsOf
    // reads every index.
    EXPECT_EQ(testsupport::descriptionsOf(reloaded, 1).size(), 15u);
}

TEST_F(PaletteWindowTest, WithoutYarnListsOnlyANewListCanBeMade) {
    AvailColors missing;
    missing.Initialize(dir.file("NOFILE.COL"));
    frmPalette window(missing, dialogs.runner());
    // The failed load still counts three yarn lists, but names none.
    EXPECT_EQ(window.cmbCategory()->count(), 0);
    // With no list named, neither a yarn nor a list can be chosen, so both commands stay off.
    EXPECT_FALSE(window.cmdNew()->isEnabled());
    EXPECT_FALSE(window.cmdDeleteList()->isEnabled());

    dialogs.onNewList = [](frmNewList& n) {
        n.txtYarnListName()->setText("Wool");
        n.ok();
    };
    window.createNewList();
    ASSERT_EQ(window.cmbCategory()->count(), 1);
    // The new list is numbered after the three unnamed ones.
    const int number = window.cmbCategory()->itemData(0).toInt();
    // As with "Gamma", the name is padded to 25 characters: "Wool" plus 21 spaces.
    EXPECT_EQ(missing.GetManuDesc(static_cast<int16_t>(number)), std::string("Wool").append(21, ' '));
    // The new list becomes the active one, which is what enables "New".
    EXPECT_EQ(missing.activeManufacturer(), number);
    EXPECT_TRUE(window.cmdNew()->isEnabled());

    // Deleting the last list disables the yarn commands again.
    recorder.answers = {MsgAnswer::Yes};
    // Yes confirms the deletion of the only list.
    window.deleteList();
    EXPECT_EQ(window.cmbCategory()->count(), 0);
    EXPECT_FALSE(window.cmdNew()->isEnabled());
    EXPECT_TRUE(window.items().empty());
}


}  // namespace
