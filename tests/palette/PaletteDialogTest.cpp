// The palette dialog: merging by dragging, removal with renumbering, its
// refusals, the catalogue list and its click rules, the undo step of a visit.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "PaletteFixture.h"
#include "palette/PaintSurface.h"
#include "grid/GridView.h"
#include "grid/PaletteStrip.h"
#include "palette/PaletteDialog.h"
#include "palette/PaletteMatchDialog.h"
#include <QTableWidget>

namespace {

using gemo::Cmd;
using gemo::MsgAnswer;
using gemo::MsgButtons;
using gemo::MsgIcon;
using gemo::PaletteDialog;
using testsupport::PaletteWindowTest;

// The middle of palette cell `index` (1-based) in picPalette's pixels.
QPoint cellCentre(const PaletteDialog& d, int index) {
    // Cells run five to a row, 1-based. For example, index 7 gives column 1 and row 1, the second
    // cell of the second row.
    const int col = (index - 1) % 5, row = (index - 1) / 5;
    // The grid is divided as five columns by twenty rows, which is a hundred cells. Floating
    // division keeps the centre from drifting when the widget size is not a multiple of 5 or 20.
    const double w = d.picPalette->width() / 5.0, h = d.picPalette->height() / 20.0;
    return QPoint(static_cast<int>((col + 0.5) * w), static_cast<int>((row + 0.5) * h));
}

TEST_F(PaletteWindowTest, MergingByDraggingOneColourOntoAnother) {
    // Each case drags `source` onto `target`. The source keeps its colour and its name, and the
    // target entry disappears.
    struct Case {
        int source, target;
        int selectedAfter;
        int32_t mergedColour;  // the colour the merged stitches show
    };
    // When 3 is dragged onto 7, entry 3 stays at 3 with colour 3's RGB(6,100,249). When 7 is
    // dragged onto 3, entry 3 is removed, so the old 7 moves down to 6 and keeps RGB(14,100,241).
    for (const Case& c : std::vector<Case>{{3, 7, 3, gemo::RGB(6, 100, 249)}, {7, 3, 6, gemo::RGB(14, 100, 241)}}) {
        // Each case starts again from ten colours with two stitches each, so the cases do not
        // affect one another.
        makePalette(10, 2);
        // The prompt list is emptied so that the size check below counts only this case's merge
        // prompt.
        messages.calls.clear();
        runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
            d.show();
            d.SelectPaletteEntry(c.source);
            // A real drag: press on the source cell, move onto the target, let go.
            QTest::mousePress(d.picPalette, Qt::LeftButton, {}, cellCentre(d, c.source));
            // The drag icon reads "DROP" while the pointer is over a palette cell during a palette
            // drag.
            QTest::mouseMove(d.picPalette, cellCentre(d, c.target));
            EXPECT_EQ(d.dragIcon(), "DROP");
            QTest::mouseRelease(d.picPalette, Qt::LeftButton, {}, cellCentre(d, c.target));
            // Releasing the button ends the drag and clears the icon.
            EXPECT_EQ(d.dragIcon(), "");
            EXPECT_EQ(d.selectedEntry(), c.selectedAfter) << c.source;
            d.pressClose();
        });
        // No answer is queued, yet the merge still goes ahead after its single prompt.
        ASSERT_EQ(messages.calls.size(), 1u);
        // The "2 stitches" are the target's stitches, which change colour to the source.
        EXPECT_EQ(messages.calls[0].text,
                  "The Floss you are about to change the color of 2 stitches in your current pattern.  \n\n"
                  "Do you wish to continue?");
        EXPECT_EQ(messages.calls[0].title, "Replace Floss Color");
        EXPECT_EQ(messages.calls[0].buttons, MsgButtons::YesNo);
        const gemo::Palette& pal = app.pattern->Pal;
        // Ten entries minus the merged target leaves nine.
        EXPECT_EQ(pal.GetEntriesCount(), 9);
        const std::vector<int> counts = stitchesPerColour();
        // The surviving entry has its own two stitches plus the target's two, which makes 4.
        EXPECT_EQ(counts[static_cast<size_t>(c.selectedAfter)], 4) << c.source;
        EXPECT_EQ(pal.GetFlossRGB(c.selectedAfter), c.mergedColour) << c.source;
        EXPECT_EQ(pal.GetFlossShortDesc(c.selectedAfter), "Colour " + std::to_string(c.source));
        EXPECT_EQ(undoCaption(), "Undo Palette Changes");
    }
    // Undo brings back the ten colours and their stitches.
    window->run(Cmd::EditUndo);
    EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), 10);
    EXPECT_EQ(stitchesPerColour()[3], 2);
}

// Four colours with one stitch each. A merge asks first only when the target has stitches.
TEST_F(PaletteWindowTest, MergingAsksNothingForAnUnusedTargetAndStopsOnNo) {
    makePalette(4, 1);
    runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
        // This single queued No answers the first merge. Any later prompt would find no queued
        // answer.
        messages.answers = {MsgAnswer::No};
        d.SelectPaletteEntry(1);
        d.mergeInto(2);
        EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), 4);
        // Merging onto itself or onto an empty cell does nothing and shows no prompt, so the
        // prompt count stays at 1.
        d.mergeInto(1);  // onto itself: nothing
        d.mergeInto(9);  // an empty cell: nothing
        EXPECT_EQ(messages.calls.size(), 1u);
        // After this the target has no stitches. The next merge must then go through without
        // asking, and the count stays at 1.
        clearStitches();
        d.mergeInto(4);
        EXPECT_EQ(messages.calls.size(), 1u);
        EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), 3);
        // Target 4 comes after source 1, so the source keeps index 1.
        EXPECT_EQ(d.selectedEntry(), 1);
    });
}

TEST_F(PaletteWindowTest, RemovingAColourTakesItsStitchesAndRenumbersTheLaterOnes) {
    makePalette(4, 1);
    // The window's current colour is set to 4 so the check at the end can see it change.
    window->SetCurrentColour(4);
    runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
        d.SelectPaletteEntry(2);
        // The first removal is refused with No. The second finds no answer queued and removes
        // entry 2.
        messages.answers = {MsgAnswer::No};
        d.removeColor();
        EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), 4);
        d.removeColor();
        // After removal no entry is selected, and Remove is disabled until one is.
        EXPECT_EQ(d.selectedEntry(), 0);
        EXPECT_FALSE(d.cmdRemoveColor->isEnabled());
        EXPECT_TRUE(d.changed());
    });
    ASSERT_EQ(messages.calls.size(), 2u);
    // The count in the text is the removed colour's stitches: makePalette gave it one.
    EXPECT_EQ(messages.calls[0].text,
              "The Floss you are about to remove has 1 stitches in your current pattern.  Removing this color will "
              "remove all stitches of this color in your current pattern.\n\nDo you wish to remove this color?");
    EXPECT_EQ(messages.calls[0].title, "Remove Floss");
    EXPECT_EQ(messages.calls[0].buttons, MsgButtons::YesNo);
    const gemo::Palette& pal = app.pattern->Pal;
    ASSERT_EQ(pal.GetEntriesCount(), 3);
    // Entries after the removed one move down one place, so old 3 is now 2.
    EXPECT_EQ(pal.GetFlossShortDesc(2), "Colour 3");
    EXPECT_EQ(stitchesPerColour(), (std::vector<int>{0, 1, 1, 1}));
    // The stitch of old colour 4 (row 4) is colour 3 now; the one of colour 2 is gone.
    for (const gemo::StitchRecord& s : app.pattern->stitches()) {
        if (s.IsDeleted) continue;
        EXPECT_NE(s.StartY / 2, 2);
        if (s.StartY / 2 == 4) {
            EXPECT_EQ(s.PalIndex, 3);
        }
    }
    // The window's current colour is 1 after the removal. It was 4 before.
    EXPECT_EQ(window->currentColour(), 1);
}

// With a single colour, removal is refused before any confirmation. The only message is the
// information box, and the colour's three stitches stay.
TEST_F(PaletteWindowTest, TheLastColourCannotBeRemoved) {
    makePalette(1, 3);
    runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
        d.SelectPaletteEntry(1);
        d.removeColor();
    });
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].text, "Your palette must contain at least one color");
    EXPECT_EQ(messages.calls[0].title, "Remove Floss");
    EXPECT_EQ(messages.calls[0].icon, MsgIcon::Information);
    EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), 1);
    EXPECT_EQ(stitchesPerColour()[1], 3);
}

// Starting from 99 colours, one Add reaches the limit of 100. The next Add is refused.
TEST_F(PaletteWindowTest, APaletteHoldsAtMostAHundredColours) {
    makePalette(99, 0);
    runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
        // Catalogue entry 1 in the list is "Wool 1".
        d.SelectCatalogueEntry(1);
        d.addYarn();
        EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), 100);
        EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(100), "Wool 1");
        // Entry 1 was selected on opening and stays selected. Adding does not move the selection.
        EXPECT_EQ(d.selectedEntry(), 1);  // the new entry is not selected
        EXPECT_TRUE(messages.calls.empty());
        d.addYarn();
        EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), 100);
        // A colour of one's own is refused too, and the selection stays.
        gemo::modalHooks().chooseColour = [](QWidget*, int32_t, const QString&) { return 0x123456; };
        d.SelectPaletteEntry(5);
        d.createColour();
        EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), 100);
        EXPECT_EQ(d.selectedEntry(), 5);
    });
    // Only the refused Add shows the limit message. The refused createColour shows nothing more.
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].text, "Patterns can only contain 100 colors.");
    EXPECT_EQ(messages.calls[0].icon, MsgIcon::None);
}

TEST_F(PaletteWindowTest, TheCatalogueListLeavesOutYarnsWithoutDescriptionAndMapsClicks) {
    makePalette(3);
    runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
        d.show();
        ASSERT_EQ(d.cmbCategory->currentData().toInt(), line);
        // The list holds 22 yarns, which is the fixture's 23 minus yarn 2, whose description is
        // empty.
        ASSERT_EQ(d.availableItems().size(), 22u);
        EXPECT_EQ(d.availableItems()[1].description, "Wool 3");
        // List positions skip the missing yarn, but catalogueIndex keeps the catalogue's own
        // number: position 1 (0-based) is yarn 3.
        EXPECT_EQ(d.availableItems()[1].catalogueIndex, 3);
        const int rows = d.visibleListRows();
        // The scroll value is the 1-based list position of the top row. Its maximum puts the last
        // yarn on the bottom visible row.
        EXPECT_EQ(d.vsbAvailable->maximum(), 22 - rows + 1);
        EXPECT_TRUE(d.vsbAvailable->isEnabled());

        // "Colors Only": five swatches a row; the third swatch of the second
        // visible row with the scroll bar at 1 is yarn 8.
        d.cmbListStyle->setCurrentIndex(1);
        // The combo box index is set and chooseListStyle is also called, so the style change takes
        // effect before the checks.
        d.chooseListStyle(1);
        EXPECT_EQ(d.vsbAvailable->value(), 1);
        // Five rows of swatches fit: nothing to scroll.
        ASSERT_LT(22 / 5 + 1, rows);
        EXPECT_EQ(d.vsbAvailable->maximum(), 1);
        EXPECT_FALSE(d.vsbAvailable->isEnabled());
        // Swatches share the list's width minus the scroll bar's width.
        const double swatch = (d.picAvailable->width() - d.vsbAvailable->width()) / 5.0;
        // A list row is 325/15 pixels high, about 21.7.
        const double row = 325.0 / 15.0;
        // Column 3 of visible row 2 is position 5+3 = 8 in the list. The selection reports list
        // positions, not catalogue numbers.
        QTest::mouseClick(d.picAvailable, Qt::LeftButton, {},
                          QPoint(static_cast<int>(2.5 * swatch), static_cast<int>(1.5 * row)));
        EXPECT_EQ(d.selectedCatalogueEntry(), 8);
        EXPECT_TRUE(d.cmdAdd->isEnabled());
        // Hovering shows the yarn's description with a space on each side.
        QTest::mouseMove(d.picAvailable, QPoint(static_cast<int>(0.5 * swatch), static_cast<int>(0.5 * row)));
        // Hovering over the first swatch shows " Wool 1 " as the tooltip.
        EXPECT_EQ(d.picAvailable->toolTip(), " Wool 1 ");

        // "Colors & Descriptions": one yarn a row, from the scroll bar's value.
        d.cmbListStyle->setCurrentIndex(0);
        d.chooseListStyle(0);
        d.vsbAvailable->setValue(3);
        QTest::mouseClick(d.picAvailable, Qt::LeftButton, {}, QPoint(40, static_cast<int>(1.5 * row)));
        // In this style the row under the pointer is the scroll value plus the row's offset: top
        // row 3, second row, gives position 4.
        EXPECT_EQ(d.selectedCatalogueEntry(), 4);
        // Beyond the list nothing is selected and Add is off.
        d.SelectCatalogueEntry(23);
        EXPECT_EQ(d.selectedCatalogueEntry(), 0);
        EXPECT_FALSE(d.cmdAdd->isEnabled());
    });
}

TEST_F(PaletteWindowTest, ReplacingAColourAsksOnlyWhenStitchesUseIt) {
    makePalette(3, 2);
    // After clearing, a single tent stitch of colour 2 is added, so only entry 2 is in use.
    clearStitches();
    app.pattern->SetStitchByType(gemo::STITCH_TENT, 2, 2, 5, 2);
    runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
        d.SelectCatalogueEntry(1);
        d.SelectPaletteEntry(1);
        EXPECT_TRUE(d.cmdReplaceColor->isEnabled());
        // Entry 1 has no stitches, so the replacement is made without a prompt. The description
        // box updates at the same time.
        d.replaceColor();
        EXPECT_TRUE(messages.calls.empty());
        EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(1), "Wool 1");
        EXPECT_EQ(d.txtFlossDescription->text(), "Wool 1");
        d.SelectPaletteEntry(2);
        messages.answers = {MsgAnswer::Cancel};
        // List position 3 is "Wool 4", because "Wool 2" is not listed.
        d.SelectCatalogueEntry(3);
        // Cancel answers the prompt and entry 2 keeps "Colour 2". The second call finds no answer
        // queued and replaces it.
        d.replaceColor();
        EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(2), "Colour 2");
        d.replaceColor();
        EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(2), "Wool 4");
    });
    ASSERT_EQ(messages.calls.size(), 2u);
    EXPECT_EQ(messages.calls[0].text,
              "The Floss you are about to change the color of 1 stitches in your current pattern.  \n\n"
              "Do you wish to continue?");
    EXPECT_EQ(messages.calls[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(messages.calls[0].icon, MsgIcon::Question);
    // Replacing changes the entry in place, so its stitch stays on index 2.
    EXPECT_EQ(stitchesPerColour()[2], 1);
}

TEST_F(PaletteWindowTest, DescriptionAndGrayLevelReachThePaletteOnLeavingTheEntry) {
    makePalette(3);
    runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
        d.show();
        d.SelectPaletteEntry(2);
        // The typed description is only held in the box at this point. The palette checks below
        // show it is not yet stored.
        d.txtFlossDescription->setText("Sky");
        // A click on the gray bar at a quarter of its width.
        QTest::mouseClick(d.picGrayScale, Qt::LeftButton, {}, QPoint(d.picGrayScale->width() / 4, 5));
        EXPECT_EQ(d.grayLevel(), 25);
        EXPECT_EQ(d.grayColour(), gemo::RGB(64, 64, 64));
        EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(2), "Colour 2");
        // Moving to another entry stores the pending description and gray of entry 2.
        d.SelectPaletteEntry(3);
        EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(2), "Sky");
        EXPECT_EQ(app.pattern->Pal.GetFlossGrayScaleRGB(2), gemo::RGB(64, 64, 64));
        d.txtFlossDescription->setText("Unsaved");
        // close() differs from pressClose(): the "Unsaved" text never reaches entry 3.
        d.close();  // the close box keeps nothing pending
    });
    EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(3), "Colour 3");
}

TEST_F(PaletteWindowTest, OwnColoursAndAutomaticGrayLevels) {
    makePalette(3);
    gemo::modalHooks().chooseColour = [](QWidget*, int32_t, const QString&) { return gemo::RGB(10, 20, 30); };
    runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
        d.show();
        d.SelectPaletteEntry(1);
        // The new colour is added as entry 4 and selected. Its description placeholder is fully
        // selected so that typing replaces it.
        d.createColour();
        EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), 4);
        EXPECT_EQ(app.pattern->Pal.GetFlossRGB(4), gemo::RGB(10, 20, 30));
        EXPECT_EQ(d.selectedEntry(), 4);
        EXPECT_EQ(d.txtFlossDescription->text(), "<Enter Description>");
        EXPECT_EQ(d.txtFlossDescription->selectedText(), "<Enter Description>");
        // autoSetGray writes its result to the palette entry as well as to the dialog's gray.
        d.autoSetGray();
        EXPECT_EQ(d.grayColour(), app.pattern->Pal.GetFlossGrayScaleRGB(4));
        EXPECT_EQ(d.grayColour(), 0);  // the darkest colour
        // Closing with the button stores the placeholder as entry 4's description.
        d.pressClose();
    });
    EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(4), "<Enter Description>");
}

TEST_F(PaletteWindowTest, DraggingAYarnOntoTheGridAddsOrReplaces) {
    makePalette(3, 0);
    runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog& d) {
        d.show();
        // The pointer at y=10 is inside the first list row, which is "Wool 1".
        const QPoint firstYarn(40, 10);
        // Onto an empty cell: added.
        QTest::mousePress(d.picAvailable, Qt::LeftButton, {}, firstYarn);
        // A move of a few pixels after the press is enough to start the drag, as the "DRAG" icon
        // shows.
        QTest::mouseMove(d.picAvailable, firstYarn + QPoint(5, 0));
        EXPECT_EQ(d.dragIcon(), "DRAG");
        QTest::mouseMove(d.picPalette, cellCentre(d, 6));
        EXPECT_EQ(d.dragIcon(), "DROP");
        // Hovering over an empty cell selects no entry.
        EXPECT_EQ(d.selectedEntry(), 0);
        QTest::mouseRelease(d.picPalette, Qt::LeftButton, {}, cellCentre(d, 6));
        // Dropping on an empty cell adds the yarn, so the three entries become four.
        EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), 4);
        // Onto a filled cell: that entry takes the yarn.
        QTest::mousePress(d.picAvailable, Qt::LeftButton, {}, firstYarn);
        QTest::mouseMove(d.picAvailable, firstYarn + QPoint(5, 0));
        QTest::mouseMove(d.picPalette, cellCentre(d, 2));
        // Hovering over a filled cell selects it. Dropping there replaces that entry with the
        // yarn.
        EXPECT_EQ(d.selectedEntry(), 2);
        QTest::mouseRelease(d.picPalette, Qt::LeftButton, {}, cellCentre(d, 2));
        EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(2), "Wool 1");
        // A palette entry dragged onto the list is removed.
        d.SelectPaletteEntry(1);
        QTest::mousePress(d.picPalette, Qt::LeftButton, {}, cellCentre(d, 1));
        QTest::mouseMove(d.picPalette, cellCentre(d, 1) + QPoint(3, 0));
        QTest::mouseMove(d.picAvailable, firstYarn);
        // A palette entry carried over the yarn list shows "REMOVE". Dropping it there removes the
        // entry.
        EXPECT_EQ(d.dragIcon(), "REMOVE");
        QTest::mouseRelease(d.picAvailable, Qt::LeftButton, {}, firstYarn);
        EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), 3);
    });
}

TEST_F(PaletteWindowTest, TheGridDefersItsRepaintsWhileTheDialogIsOpen) {
    makePalette(3);
    runWith<PaletteDialog>(Cmd::OptionsPalette, [&](PaletteDialog&) {
        // While the dialog is running, the grid's repaints are deferred.
        EXPECT_TRUE(window->gridView()->picGrid->repaintsDeferred());
    });
    EXPECT_FALSE(window->gridView()->picGrid->repaintsDeferred());
    // The visit leaves an "Undo Palette Changes" step even though the script changed nothing.
    EXPECT_EQ(undoCaption(), "Undo Palette Changes");
}

TEST_F(PaletteWindowTest, TheStripAndToolbarOpenTheDialog) {
    makePalette(3);
    int shown = 0;
    // No script runs here: the hook only counts each opening and checks the title.
    gemo::modalHooks().runDialog = [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Yarn Palette");
        ++shown;
    };
    // The strip's menu item, the toolbar button and the command each open the same dialog once.
    window->paletteStrip()->displayPaletteWindowItem()->trigger();
    window->toolButton("PALETTE")->trigger();
    window->action(Cmd::OptionsPalette)->trigger();
    EXPECT_EQ(shown, 3);
}

TEST_F(PaletteWindowTest, ReMatchingToAnotherLineShowsOldAndNewAndIsUndoneAsOneStep) {
    // A second line with two yarns gives the matcher something to match against. The fixture's
    // line stays the one the dialog shows.
    gemo::AvailColors& c = *app.catalogue;
    const int16_t other = c.AddManufacturer("Other Line");
    c.SetActiveManufacturer(other);
    c.AddEntry("Deep Blue", 0, 0, 200);
    c.AddEntry("Bright Red", 230, 0, 0);
    makePalette(2, 1);
    // The two entries are renamed pure red and pure blue, so that each has an obvious nearest yarn
    // in the other line.
    app.pattern->Pal.ChangePaletteEntry(1, gemo::RGB(255, 0, 0), "Red", -1);
    app.pattern->Pal.ChangePaletteEntry(2, gemo::RGB(0, 0, 255), "Blue", -1);
    int matchShown = 0;
    // One hook serves both dialogs, because the match dialog is opened from inside the palette
    // dialog through the same hook.
    gemo::modalHooks().runDialog = [&](QDialog& dialog) {
        if (auto* d = dynamic_cast<PaletteDialog*>(&dialog)) {
            d->SelectPaletteEntry(2);
            // The first match dialog returns without Apply, so nothing changes.
            d->matchToAnotherLine();  // cancelled: nothing changes
            EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(1), "Red");
            // This time Apply is pressed, and the selected entry 2 now shows its new match.
            d->matchToAnotherLine();
            EXPECT_EQ(d->txtFlossDescription->text(), "Deep Blue");
            EXPECT_TRUE(d->changed());
            d->pressClose();
        } else if (auto* m = dynamic_cast<gemo::PaletteMatchDialog*>(&dialog)) {
            ++matchShown;
            EXPECT_EQ(m->line(), line);  // starts on the line the palette dialog shows
            // Switching to the other line fills one table row per palette entry: column 1 is the
            // old name and column 2 the nearest yarn.
            m->chooseLine(other);
            ASSERT_EQ(m->tblMatches->rowCount(), 2);
            EXPECT_EQ(m->tblMatches->item(0, 1)->text(), "Red");
            EXPECT_EQ(m->tblMatches->item(0, 2)->text(), "Bright Red");
            EXPECT_EQ(m->tblMatches->item(1, 2)->text(), "Deep Blue");
            // Only the second showing applies. The first leaves the palette untouched.
            if (matchShown == 2) m->pressApply();
        }
    };
    window->run(Cmd::OptionsPalette);
    EXPECT_EQ(matchShown, 2);
    // The whole palette was re-matched, including entry 1, which was not selected.
    EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(1), "Bright Red");
    EXPECT_EQ(app.pattern->Pal.GetFlossRGB(2), gemo::RGB(0, 0, 200));
    // Re-matching changes colours in place. Each entry keeps its single stitch.
    EXPECT_EQ(stitchesPerColour(), (std::vector<int>{0, 1, 1}));
    // A single undo restores both names, so the matching forms one step.
    window->run(Cmd::EditUndo);
    EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(1), "Red");
    EXPECT_EQ(app.pattern->Pal.GetFlossShortDesc(2), "Blue");
}

}  // namespace
