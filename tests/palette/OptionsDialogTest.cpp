// The Options dialog: tabs and their keys, unit switching of the margins and
// their key filter, Apply, OK with and without saving defaults, Cancel; and
// the colour-list customisation it opens, which writes every edit at once.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "PaletteFixture.h"
#include "support/UserInput.h"
#include "grid/GridView.h"
#include "grid/PaletteStrip.h"
#include "palette/ClothColorsDialog.h"
#include "palette/OptionsDialog.h"
#include "palette/PaintSurface.h"

namespace {

using gemo::ClothColorsDialog;
using gemo::Cmd;
using gemo::OptionsDialog;
using testsupport::PaletteWindowTest;

class OptionsTest : public PaletteWindowTest {
protected:
    // Opens Options; `options` plays it, `colours` plays any colour-list dialog it opens.
    void runOptions(std::function<void(OptionsDialog&)> options,
                    std::function<void(ClothColorsDialog&)> colours = {}) {
        int shown = 0;
        gemo::modalHooks().runDialog = [&](QDialog& d) {
            if (auto* o = dynamic_cast<OptionsDialog*>(&d)) {
                ++shown;
                options(*o);
            } else if (auto* c = dynamic_cast<ClothColorsDialog*>(&d)) {
                ASSERT_TRUE(colours);
                colours(*c);
            }
        };
        window->run(Cmd::ViewOptions);
        EXPECT_EQ(shown, 1);
    }

    static QStringList storedKeys(const QString& section) {
        QSettings store = testsupport::rawStore();
        store.beginGroup(section);
        QStringList keys = store.childKeys();
        keys.sort();
        return keys;
    }
    static QString stored(const QString& key) { return testsupport::rawStore().value(key).toString(); }
};

TEST_F(OptionsTest, SwitchingUnitsConvertsTheMarginsBothWays) {
    gemo::options().LeftMargin = 0.5;
    runOptions([](OptionsDialog& d) {
        EXPECT_EQ(d.txtLeftMargin->text(), "0.50");
        EXPECT_EQ(d.lblMargins->text(), "Printer Margins (inches):");
        d.cmbUnits->setCurrentIndex(1);
        EXPECT_EQ(d.txtLeftMargin->text(), "1.27");
        EXPECT_EQ(d.lblMargins->text(), "Printer Margins (centimeters):");
        d.cmbUnits->setCurrentIndex(0);
        EXPECT_EQ(d.txtLeftMargin->text(), "0.50");
        d.cmbUnits->setCurrentIndex(1);
        d.pressOk();
    });
    // Stored in inches whatever the unit shown.
    EXPECT_DOUBLE_EQ(gemo::options().LeftMargin, 0.5);
    EXPECT_EQ(gemo::options().Units, "centimeters");
    // Shown in the stored unit next time.
    runOptions([](OptionsDialog& d) {
        EXPECT_EQ(d.cmbUnits->currentText(), "centimeters");
        EXPECT_EQ(d.txtLeftMargin->text(), "1.27");
        d.pressCancel();
    });
}

TEST_F(OptionsTest, MarginBoxesTakeOneDigitAndTwoDecimals) {
    struct Case {
        QString start;
        int cursor;
        QString typed;  // a single key
        QString result;
    };
    const std::vector<Case> cases = {
        {"1.2", 3, ".", "1.2"},        // a second decimal point
        {"1.23", 4, "4", "1.23"},      // a third decimal
        {"1", 1, "2", "1"},            // a second integer digit
        {"1.2", 3, "5", "1.25"},
        {"1.2", 3, "a", "1.2"},        // letters never
        {"1.2", 3, "/", "1.2"},
        {"1.2", 3, "!", "1.2"},
        {"1.23", 2, "\b", "1.23"},     // Backspace after "." would make 123
        {"1.23", 4, "\b", "1.2"},
    };
    runOptions([&](OptionsDialog& d) {
        activate(&d);
        d.selectTab(1);
        for (const Case& c : cases) {
            d.txtTopMargin->setFocus();
            d.txtTopMargin->setText(c.start);
            d.txtTopMargin->setCursorPosition(c.cursor);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_EQ(focus, d.txtTopMargin);
            if (c.typed == "\b") QTest::keyClick(focus, Qt::Key_Backspace);
            else QTest::keyClicks(focus, c.typed);
            EXPECT_EQ(d.txtTopMargin->text(), c.result) << c.start.toStdString() << " + " << c.typed.toStdString();
        }
        // Leaving a box writes its number with two decimals.
        d.txtTopMargin->setText("1");
        d.txtBottomMargin->setFocus();
        EXPECT_EQ(d.txtTopMargin->text(), "1.00");
        d.pressCancel();
    });
}

TEST_F(OptionsTest, CtrlTabTurnsTheTabsRoundAtBothEnds) {
    runOptions([](OptionsDialog& d) {
        activate(&d);
        EXPECT_EQ(d.helpContext(), 420);
        d.selectTab(3);
        EXPECT_EQ(d.helpContext(), 450);
        d.cmbFlossFamily->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(d.tbsOptions->currentIndex(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(d.tbsOptions->currentIndex(), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(d.tbsOptions->currentIndex(), 2);
        EXPECT_EQ(d.helpContext(), 440);
        // Only the tab shown can be used.
        EXPECT_TRUE(d.tbsOptions->widget(2)->isEnabled());
        EXPECT_FALSE(d.tbsOptions->widget(0)->isEnabled());
        EXPECT_EQ(d.tbsOptions->tabToolTip(1), "Options for your pattern print outs");
        d.pressCancel();
    });
}

TEST_F(OptionsTest, OkWithoutSavingChangesOnlyThisRun) {
    runOptions([](OptionsDialog& d) {
        EXPECT_FALSE(d.chkDefault->isChecked());
        d.chkToolbar->setChecked(false);
        d.cmbStitchWidth->setCurrentText("40");
        d.cmbPaletteRows->setCurrentIndex(2);
        d.cmbSDA->setCurrentIndex(1);
        d.txtTitle->setText("Autumn Tote");
        d.txtAuthor->setText("Ann");
        d.txtCopyright->setText("2026");
        d.cmbClothCountX->setCurrentText("10");
        d.cmbClothColor->setCurrentIndex(2);
        d.pressOk();
    });
    const gemo::Options& o = gemo::options();
    EXPECT_FALSE(o.ToolbarVisible);
    EXPECT_FALSE(window->mainToolbar()->isVisibleTo(window.get()));
    EXPECT_EQ(o.StitchWidth, 40);
    EXPECT_EQ(o.PaletteDisplayRows, 3);
    EXPECT_EQ(window->paletteStrip()->paletteRows(), 3);
    EXPECT_EQ(o.StitchesDisplayAs, 2);
    EXPECT_EQ(o.ClothColorIndex, 2);
    EXPECT_EQ(o.ClothColor, 0x00FF00);
    EXPECT_EQ(app.pattern->Title, "Autumn Tote");
    EXPECT_EQ(app.pattern->Author, "Ann");
    EXPECT_EQ(app.pattern->CopyRight, "2026");
    EXPECT_EQ(app.pattern->GetPatternClothCountX(), 10);
    for (const char* section : {"Design Grid Opts", "Printer Opts", "Pattern Default Properties"})
        EXPECT_TRUE(storedKeys(section).isEmpty()) << section;
    EXPECT_FALSE(window->gridView()->picGrid->repaintsDeferred());
}

TEST_F(OptionsTest, OkWithSaveAsDefaultsWritesExactlyTheListedKeys) {
    gemo::options().LeftMargin = 0.25;
    runOptions([](OptionsDialog& d) {
        d.chkDefault->setChecked(true);
        d.cmbUnits->setCurrentIndex(1);
        d.chkRulers->setChecked(false);
        d.chkPrintPageNumbers->setChecked(true);
        d.txtTitle->setText("Coaster");
        d.pressOk();
    });
    auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    EXPECT_EQ(storedKeys("Design Grid Opts"),
              sorted({"Units", "StitchWidth", "PrintStitchWidth", "GridLineWidthPercentage1", "GridlineColor1Index",
                      "GridLineColor1", "GridLineWidthPercentage2", "GridlineColor2Index", "GridLineColor2",
                      "FlossFamily", "ClothColor", "ClothColorIndex", "ToolbarVisible", "StitchToolbarVisible",
                      "RulersVisible", "StatusbarVisible", "GridlinesVisible", "StitchesDisplayAs",
                      "PaletteDisplayRows", "PaletteDisplaySize"}));
    EXPECT_EQ(storedKeys("Printer Opts"),
              sorted({"PrintPageNumbers", "GridLineWidthPercentage1", "GridlineColor1Index", "GridLineColor1",
                      "GridLineWidthPercentage2", "GridlineColor2Index", "GridLineColor2", "StitchesDisplayAs",
                      "LeftMargin", "RightMargin", "TopMargin", "BottomMargin", "TextInfoFontName",
                      "TextInfoFontBold", "TextInfoFontItalic", "TextInfoFontUnderline", "TextInfoFontSize",
                      "SymbolFontName", "SymbolFontBold", "SymbolFontItalic", "SymbolFontUnderline",
                      "SymbolFontSize", "SymbolFontCharSet"}));
    EXPECT_EQ(storedKeys("Pattern Default Properties"),
              sorted({"PatternClothCountX", "PatternClothCountY", "Title", "Author", "Copyright"}));
    EXPECT_EQ(stored("Design Grid Opts/Units"), "centimeters");
    EXPECT_EQ(stored("Design Grid Opts/RulersVisible"), "FALSE");
    EXPECT_EQ(stored("Design Grid Opts/ToolbarVisible"), "TRUE");
    EXPECT_EQ(stored("Design Grid Opts/GridLineColor1"), "14671839");
    EXPECT_EQ(stored("Printer Opts/PrintPageNumbers"), "True");
    EXPECT_EQ(stored("Printer Opts/TextInfoFontBold"), "False");
    EXPECT_EQ(stored("Printer Opts/LeftMargin"), "0.25");
    EXPECT_EQ(stored("Pattern Default Properties/Title"), "Coaster");
}

TEST_F(OptionsTest, CancelAppliesNothingAndChangeFontShowsTheChosenFont) {
    gemo::modalHooks().chooseFont = [](QWidget*, const QFont&) -> std::optional<QFont> {
        QFont f(QStringLiteral("Serif"));
        f.setPointSizeF(11.6);
        f.setBold(true);
        return f;
    };
    runOptions([](OptionsDialog& d) {
        EXPECT_EQ(d.lblPatInfoFont->text(), "Arial  (10 Points)");
        d.changeFont();
        EXPECT_EQ(d.lblPatInfoFont->text(), "Serif  (12 Points)");
        d.chkStatusBar->setChecked(false);
        d.pressCancel();
    });
    EXPECT_TRUE(gemo::options().StatusbarVisible);
    EXPECT_EQ(gemo::options().TextInfoFontName, "Arial");
    runOptions([](OptionsDialog& d) {
        d.changeFont();
        d.cmdApply->click();
        d.pressCancel();
    });
    EXPECT_EQ(gemo::options().TextInfoFontName, "Serif");
    EXPECT_TRUE(gemo::options().TextInfoFontBold);
    EXPECT_EQ(gemo::options().TextInfoFontSize, 12);
}

// ---------------------------------------------------------------- colour lists

TEST_F(OptionsTest, ColourListsReadTheirSectionsWithDefaults) {
    testsupport::rawStore().setValue("ClothColor/Desc8", "Ivory");
    testsupport::rawStore().setValue("ClothColor/Color8", "-5");
    const auto cloth = gemo::ReadColourList("ClothColor");
    EXPECT_EQ(cloth[1].text, "Blue");
    EXPECT_EQ(cloth[1].colour, 0xFF0000);
    EXPECT_EQ(cloth[7].text, "Ivory");
    EXPECT_EQ(cloth[7].colour, -5);
    EXPECT_EQ(gemo::ReadColourList("NormalGLColor")[7].colour, 0xDFDFDF);
    EXPECT_EQ(gemo::ReadColourList("PBoldGLColor")[7].colour, 0xCFCFCF);
    EXPECT_EQ(gemo::ReadColourList("BoldGLColor")[1].colour, 0x800000);
    EXPECT_EQ(ClothColorsDialog::captionFor("pnormalglcolor"), "Customize Normal Printed Grid Line Colors");
    EXPECT_EQ(ClothColorsDialog::captionFor("ClothColor"), "Customize Cloth Colors");
}

TEST_F(OptionsTest, CustomisationWritesEveryEditAtOnce) {
    gemo::options().GridlineColor1Index = 7;
    gemo::modalHooks().chooseColour = [](QWidget*, int32_t initial, const QString& title) -> std::optional<int32_t> {
        EXPECT_EQ(title, "Create Cloth Color");
        EXPECT_EQ(initial, 0x008000);  // the entry's colour
        return gemo::RGB(0, 255, 0);
    };
    runOptions(
        [](OptionsDialog& d) {
            d.customize("NormalGLColor");
            // The list shows the edits; renaming kept its selection, recolouring moved it.
            EXPECT_EQ(d.cmbNormalGLColor->itemText(2), "Leaf");
            EXPECT_EQ(d.cmbNormalGLColor->itemData(2).toInt(), 65280);
            EXPECT_EQ(d.cmbNormalGLColor->currentIndex(), 2);
            d.pressCancel();
        },
        [](ClothColorsDialog& c) {
            activate(&c);
            EXPECT_EQ(c.windowTitle(), "Customize Normal Grid Line Colors");
            EXPECT_EQ(c.currentEntry(), 7);
            // Eight rows share an inner height of 2670 twips: 333 each; a press
            // at 700 twips is the third entry.
            EXPECT_EQ(c.innerHeightTwips(), 2670);
            EXPECT_EQ(c.rowTwips(), 333);
            QTest::mouseClick(c.picList, Qt::LeftButton, {}, QPoint(30, 2 + 700 / 15));
            EXPECT_EQ(c.currentEntry(), 2);
            EXPECT_EQ(c.txtDescription->text(), "Green");
            // Renaming: written when the box is left (here by a press on another row).
            c.txtDescription->setFocus();
            c.txtDescription->setText("Leaf");
            QTest::mouseClick(c.picList, Qt::LeftButton, {}, QPoint(30, 2 + 1100 / 15));
            EXPECT_EQ(stored("NormalGLColor/Desc3"), "Leaf");
            EXPECT_EQ(c.currentEntry(), 3);
            QTest::mouseClick(c.picList, Qt::LeftButton, {}, QPoint(30, 2 + 700 / 15));
            c.cmdReMix->click();
            EXPECT_EQ(stored("NormalGLColor/Color3"), "65280");
            c.cmdClose->click();
        });
    // Cancelling Options kept them; the next Options dialog shows them.
    runOptions([](OptionsDialog& d) {
        EXPECT_EQ(d.cmbNormalGLColor->itemText(2), "Leaf");
        EXPECT_EQ(d.cmbNormalGLColor->itemData(2).toInt(), 65280);
        EXPECT_EQ(d.cmbNormalGLColor->currentIndex(), 7);
        d.pressCancel();
    });
}

TEST_F(OptionsTest, CustomisationWithoutASelectedEntryStartsWithNothingToEdit) {
    gemo::options().ClothColorIndex = -1;
    gemo::modalHooks().chooseColour = [](QWidget*, int32_t, const QString&) -> std::optional<int32_t> {
        return std::nullopt;  // cancelled: nothing changes
    };
    runOptions([](OptionsDialog& d) { d.customize("clothcolor"); },
               [](ClothColorsDialog& c) {
                   c.show();
                   EXPECT_EQ(c.currentEntry(), -1);
                   EXPECT_FALSE(c.txtDescription->isEnabled());
                   EXPECT_TRUE(c.txtDescription->text().isEmpty());
                   EXPECT_FALSE(c.cmdReMix->isEnabled());
                   QTest::mouseClick(c.picList, Qt::LeftButton, {}, QPoint(30, 10));
                   EXPECT_EQ(c.currentEntry(), 0);
                   EXPECT_TRUE(c.txtDescription->isEnabled());
                   EXPECT_TRUE(c.cmdReMix->isEnabled());
                   c.changeColour();
                   EXPECT_TRUE(testsupport::rawStore().allKeys().isEmpty());
               });
}

}  // namespace

// ---------------------------------------------------------------- by mouse and keys

namespace {

using namespace userinput;

TEST_F(OptionsTest, ATabClickedOnTheTabBarIsUsable) {
    runOptions([](OptionsDialog& d) {
        activate(&d);
        for (const char* name : {"Printouts", "Pattern Properties", "Floss Palette", "Design Grid"}) {
            SCOPED_TRACE(name);
            clickTab(d.tbsOptions, QString::fromLatin1(name));
            // Every other tab is idle while this one is shown.
            for (int i = 0; i < d.tbsOptions->count(); ++i)
                EXPECT_EQ(d.tbsOptions->widget(i)->isEnabled(), i == d.tbsOptions->currentIndex());
        }
        clickTab(d.tbsOptions, QStringLiteral("Printouts"));
        click(d.txtLeftMargin);
        typeOver(QStringLiteral("0.75"));
        click(d.cmdOK);
    });
    EXPECT_DOUBLE_EQ(gemo::options().LeftMargin, 0.75);
}

TEST_F(OptionsTest, ANumberOutsideItsListIsRefusedNamingTheRangeAndNothingChanges) {
    struct Case {
        const char* tab;
        QComboBox* OptionsDialog::*box;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"Pattern Properties", &OptionsDialog::cmbClothCountX, "0",
         "The horizontal cloth count must be a number from 1 to 40."},
        {"Pattern Properties", &OptionsDialog::cmbClothCountY, "41",
         "The vertical cloth count must be a number from 1 to 40."},
        {"Design Grid", &OptionsDialog::cmbNormalGLWidth, "99",
         "The normal grid line width must be a number from 0 to 50."},
        {"Printouts", &OptionsDialog::cmbPrintStitchWidth, "10",
         "The printed stitch width must be a number from 20 to 80."},
    };
    const int16_t meshX = app.pattern->GetPatternClothCountX(), meshY = app.pattern->GetPatternClothCountY();
    const gemo::Options before = gemo::options();
    const std::string title = app.pattern->Title;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.calls.clear();
        runOptions([&](OptionsDialog& d) {
            activate(&d);
            // Another tab's change must not slip through either.
            clickTab(d.tbsOptions, QStringLiteral("Pattern Properties"));
            click(d.txtTitle);
            typeOver(QStringLiteral("Changed"));
            clickTab(d.tbsOptions, QString::fromLatin1(c.tab));
            QComboBox* box = d.*(c.box);
            click(box->lineEdit());
            typeOver(QString::fromLatin1(c.typed));
            click(d.cmdOK);
            ASSERT_EQ(messages.texts(), std::vector<std::string>{c.message});
            EXPECT_TRUE(d.isVisible());  // the dialog stays open on the value
            EXPECT_EQ(d.tbsOptions->currentWidget()->isAncestorOf(box), true);
            click(d.cmdApply);
            EXPECT_EQ(messages.calls.size(), 2u);
            click(d.cmdCancel);
        });
        EXPECT_EQ(app.pattern->GetPatternClothCountX(), meshX);
        EXPECT_EQ(app.pattern->GetPatternClothCountY(), meshY);
        EXPECT_EQ(app.pattern->Title, title);
        EXPECT_EQ(gemo::options().GridLineWidthPercentage1, before.GridLineWidthPercentage1);
        EXPECT_EQ(gemo::options().PrintStitchWidth, before.PrintStitchWidth);
    }
}

TEST_F(OptionsTest, AFontSizeOutsideFourToSixteenIsChangedAndTheUserTold) {
    struct Case {
        double chosen;
        int kept;
        bool told;
    };
    for (const Case c : {Case{22, 16, true}, Case{2, 4, true}, Case{9, 9, false}}) {
        SCOPED_TRACE(c.chosen);
        messages.calls.clear();
        gemo::modalHooks().chooseFont = [&](QWidget*, const QFont&) -> std::optional<QFont> {
            QFont f(QStringLiteral("Serif"));
            f.setPointSizeF(c.chosen);
            return f;
        };
        runOptions([&](OptionsDialog& d) {
            activate(&d);
            clickTab(d.tbsOptions, QStringLiteral("Printouts"));
            click(d.cmdChangeFont);
            EXPECT_EQ(d.lblPatInfoFont->text(), QStringLiteral("Serif  (%1 Points)").arg(c.kept));
            click(d.cmdOK);
        });
        EXPECT_EQ(gemo::options().TextInfoFontSize, c.kept);
        EXPECT_EQ(messages.calls.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(messages.texts().front(), "The pattern information font can be 4 to 16 points; " +
                                                    std::to_string(static_cast<int>(c.chosen)) +
                                                    " points was changed to " + std::to_string(c.kept) +
                                                    " points.");
        }
    }
}

}  // namespace
