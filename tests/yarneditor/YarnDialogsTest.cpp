// The catalogue editor's dialogs: colour picker, yarn entry, new yarn list
// and the message that can be switched off.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "YarnEditorFixture.h"
#include "app/SettingsStore.h"
#include "yarneditor/ColourBox.h"
#include "yarneditor/SkeinwrightStartup.h"

namespace {

using namespace gemo;
using picker::Position;
using picker::Rgb;

// Reads the three number boxes as a colour. toInt gives 0 for text that is not a number.
Rgb boxes(const frmColors& c) {
    return {c.txtRed()->text().toInt(), c.txtGreen()->text().toInt(), c.txtBlue()->text().toInt()};
}

class YarnDialogsTest : public testsupport::YarnEditorTest {};

TEST_F(YarnDialogsTest, PickingInTheFieldAndOnTheBar) {
    // The colour picker opens on black, with no original colour shown.
    frmColors colors(0, 0, 0, false, nullptr);
    colors.show();
    // A new yarn starts with the arrow in the middle.
    EXPECT_EQ(colors.position().lightness, 50);

    // (QTest takes the point 0,0 for the widget's centre, hence the call.)
    colors.pickInField({0, 0});
    EXPECT_EQ(boxes(colors), (Rgb{255, 0, 0}));
    EXPECT_EQ(colors.sampleColour(), (Rgb{255, 0, 0}));

    // Dragged down to the bottom edge and beyond: gray.
    QTest::mousePress(colors.colourField(), Qt::LeftButton, {}, QPoint(0, 100));
    QTest::mouseMove(colors.colourField(), QPoint(0, frmColors::kFieldHeight + 20));
    QTest::mouseRelease(colors.colourField(), Qt::LeftButton, {}, QPoint(0, frmColors::kFieldHeight + 20));
    EXPECT_EQ(boxes(colors), (Rgb{127, 127, 127}));

    // The top of the bar is white, its bottom black; the arrow strip reaches
    // one strip width above the bar.
    colors.pickInField({0, 0});
    // The top of the bar is lightness 0, where the shade turns every component into 255.
    QTest::mouseClick(colors.brightnessBar(), Qt::LeftButton, {}, QPoint(5, 0));
    EXPECT_EQ(boxes(colors), (Rgb{255, 255, 255}));
    // The arrow strip starts one strip width above the bar, so this point is the bar's bottom:
    // lightness 100, which is black.
    QTest::mouseClick(colors.arrowStrip(), Qt::LeftButton, {},
                      QPoint(5, frmColors::kArrowStripWidth + frmColors::kFieldHeight));
    EXPECT_EQ(boxes(colors), (Rgb{0, 0, 0}));
    // Halfway down is lightness 50, where the shade returns the base colour unchanged.
    QTest::mouseClick(colors.arrowStrip(), Qt::LeftButton, {},
                      QPoint(5, frmColors::kArrowStripWidth + frmColors::kFieldHeight / 2));
    EXPECT_EQ(colors.position().lightness, 50);
    EXPECT_EQ(boxes(colors), (Rgb{255, 0, 0}));

    // OK closes the picker with Cancel() false, and the picked components can then be read.
    colors.ok();
    EXPECT_FALSE(colors.Cancel());
    EXPECT_EQ(colors.Red(), 255);
    EXPECT_EQ(colors.green(), 0);
}

TEST_F(YarnDialogsTest, TypingIntoANumberBoxMovesFieldAndBar) {
    frmColors colors(0, 0, 0, false, nullptr);
    colors.show();
    QLineEdit* red = colors.txtRed();
    red->setFocus();
    red->selectAll();
    // Typing "300" is clamped to 255, and the cursor stays at the end of the text.
    QTest::keyClicks(red, "300");
    EXPECT_EQ(red->text(), "255");
    EXPECT_EQ(red->cursorPosition(), 3);
    // The typed value moves the field and the bar to red's position.
    EXPECT_EQ(colors.position(), (Position{0, 0, 50}));
    EXPECT_EQ(colors.sampleColour(), (Rgb{255, 0, 0}));

    // Letters and a fourth digit do not get in.
    QTest::keyClicks(red, "x7");
    EXPECT_EQ(red->text(), "255");

    // Cancelling sets Cancel() true.
    colors.cancel();
    EXPECT_TRUE(colors.Cancel());
}

TEST_F(YarnDialogsTest, OpeningWithAnOriginalColourShowsItsPosition) {
    // The fourth argument shows the original colour. Its position is the one the math test gives
    // for (200, 120, 40).
    frmColors colors(200, 120, 40, true, nullptr);
    EXPECT_TRUE(colors.originalShown());
    EXPECT_EQ(boxes(colors), (Rgb{200, 120, 40}));
    EXPECT_EQ(colors.position(), (Position{8, 33, 53}));
    EXPECT_EQ(colors.sampleColour(), (Rgb{200, 120, 40}));

    frmColors fresh(0, 0, 0, false, nullptr);
    EXPECT_FALSE(fresh.originalShown());
}

TEST_F(YarnDialogsTest, EntryDialogStoresTheTrimmedDescription) {
    struct Case {
        QString typed;
        std::string stored;
    };
    const Case cases[] = {{"  Navy  ", "Navy"}, {"   ", ""}};  // spaces only hide the yarn
    for (const auto& c : cases) {
        // The list is set active on every pass so the lookups below read "Gamma".
        catalogue.SetActiveManufacturer(3);
        // This edits yarn 1 of "Gamma", whose red is 7. Only the description is touched, so the
        // colour stays.
        frmFlossEntryMaint entry(catalogue, 1, 3, false, dialogs.runner());
        entry.txtFlossDescription()->setText(c.typed);
        EXPECT_TRUE(entry.ok());
        EXPECT_FALSE(entry.Cancel());
        EXPECT_EQ(catalogue.GetFlossDesc(1), c.stored);
        EXPECT_EQ(catalogue.GetFlossRed(1), 7);
    }
}

TEST_F(YarnDialogsTest, EntryDialogRefusesAnEmptyDescription) {
    catalogue.SetActiveManufacturer(2);
    // Index -1 with true opens a new, empty yarn in "Beta".
    frmFlossEntryMaint entry(catalogue, -1, 2, true, dialogs.runner());
    // OK is refused with an error message, and "Beta" keeps its two yarns.
    EXPECT_FALSE(entry.ok());
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].text, "This floss must have a description.");
    EXPECT_EQ(recorder.calls[0].icon, MsgIcon::Error);
    EXPECT_EQ(catalogue.GetFlossCount(), 2);
}

TEST_F(YarnDialogsTest, EntryDialogTakesTheChosenColour) {
    catalogue.SetActiveManufacturer(2);
    frmFlossEntryMaint entry(catalogue, -1, 2, true, dialogs.runner());
    // A new yarn shows no colour until one is chosen.
    EXPECT_FALSE(entry.picColor()->colour().has_value());
    EXPECT_TRUE(entry.lblRed()->text().isEmpty());

    // "Change colour" opens the picker through the runner. The handler picks red and presses OK.
    dialogs.onColors = [](frmColors& colors) {
        EXPECT_FALSE(colors.originalShown());
        colors.pickInField({0, 0});
        colors.ok();
    };
    entry.changeColor();
    EXPECT_EQ(entry.lblRed()->text(), "R: 255");
    EXPECT_EQ(entry.picColor()->colour(), QColor(255, 0, 0));

    entry.txtFlossDescription()->setText("Scarlet");
    ASSERT_TRUE(entry.ok());
    // The new yarn is added after "Beta"'s two yarns, at index 3.
    EXPECT_EQ(catalogue.GetFlossCount(), 3);
    EXPECT_EQ(catalogue.GetFlossDesc(3), "Scarlet");
    EXPECT_EQ(catalogue.GetFlossRGB(3), 255);
}

TEST_F(YarnDialogsTest, EntryDialogKeepsALongStoredDescription) {
    catalogue.SetActiveManufacturer(1);
    // A description longer than typing allows can still be stored directly in the catalogue.
    catalogue.ModifyEntry(1, "24 characters long text!", 1, 2, 3);
    frmFlossEntryMaint entry(catalogue, 1, 1, false, dialogs.runner());
    EXPECT_EQ(entry.txtFlossDescription()->text(), "24 characters long text!");
    // OK keeps the long description as stored and does not cut it.
    ASSERT_TRUE(entry.ok());
    EXPECT_EQ(catalogue.GetFlossDesc(1), "24 characters long text!");

    // Typing stops at 23 characters.
    frmFlossEntryMaint fresh(catalogue, -1, 1, true, dialogs.runner());
    QTest::keyClicks(fresh.txtFlossDescription(), QString(30, 'x'));
    EXPECT_EQ(fresh.txtFlossDescription()->text().size(), frmFlossEntryMaint::kMaxDescription);
}

TEST_F(YarnDialogsTest, NewListNeedsAName) {
    frmNewList newList;
    newList.txtYarnListName()->setText("   ");
    // Spaces alone count as no name. OK is refused with a message, and gblnCancel stays true.
    EXPECT_FALSE(newList.ok());
    EXPECT_TRUE(newList.gblnCancel());
    EXPECT_EQ(recorder.texts(), std::vector<std::string>{"You must enter the Yarn List Name"});
    newList.txtYarnListName()->setText(" Wool ");
    // A padded name is accepted, and only then does gblnCancel turn false.
    EXPECT_TRUE(newList.ok());
    EXPECT_FALSE(newList.gblnCancel());
}

TEST_F(YarnDialogsTest, MessagesCanBeSwitchedOff) {
    // Shown at first; its check box stores the choice.
    EXPECT_TRUE(showStartupMessage(dialogs.runner()));
    ASSERT_EQ(dialogs.importantMessages.size(), 1u);
    EXPECT_EQ(dialogs.importantMessages[0],
              "You are about to modify the file that contains the yarn information for The Gridloom.\n\n"
              "Any changes you make here will effect ALL FUTURE PATTERNS!\n\n");
    EXPECT_EQ(ReadSetting("Messages", "FlossEditStartupWarn", ""), "SHOW");

    // Each state of the check box is written as "HIDE" or "SHOW" when OK is pressed.
    for (bool hide : {true, false}) {
        frmMessage message("A & B", "FlossEditStartupWarn");
        EXPECT_EQ(message.textLabel()->text(), "A & B");
        EXPECT_TRUE(message.hideCheckBox()->isVisibleTo(&message));
        message.hideCheckBox()->setChecked(hide);
        message.ok();
        EXPECT_EQ(ReadSetting("Messages", "FlossEditStartupWarn", ""), hide ? "HIDE" : "SHOW");
    }

    WriteSetting("Messages", "FlossEditStartupWarn", "HIDE");
    dialogs.importantMessages.clear();
    // Once the key is "HIDE", nothing is shown and the call returns false.
    EXPECT_FALSE(showStartupMessage(dialogs.runner()));
    EXPECT_TRUE(dialogs.importantMessages.empty());

    // Without a key there is no check box and nothing is stored.
    frmMessage plain("Note", "");
    EXPECT_FALSE(plain.hideCheckBox()->isVisibleTo(&plain));
    plain.ok();
    QSettings store = testsupport::rawStore();
    store.beginGroup("Messages");
    // Only the startup key exists in the group, so the message without a key stored nothing.
    EXPECT_EQ(store.childKeys(), QStringList{"FlossEditStartupWarn"});
}

}  // namespace
