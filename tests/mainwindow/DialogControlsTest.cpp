// Every dialog of the main window, and every tab of it, used the way a user
// uses it: opened by a click on its menu item (or its shortcut typed where the
// focus is), the tab chosen by a click on the tab bar, one control changed by
// the mouse and one by keys, and the dialog closed by a click on its button.
// The effect is read back from the saved design file, the settings file or
// the file the dialog wrote.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include "MainWindowFixture.h"
#include "exchange/export/ExportWizard.h"
#include "exchange/patterninfo/InstructionsToolbar.h"
#include "grid/ExportPicture.h"
#include "grid/GridGeometry.h"
#include "mainwindow/CanvasDialogs.h"
#include "mainwindow/TracingPictureDialog.h"
#include "mainwindow/ZoomDialog.h"
#include "model/Colour.h"
#include "palette/ClothColorsDialog.h"
#include "palette/ModalHooks.h"
#include "palette/OptionsDialog.h"
#include "palette/PaintSurface.h"
#include "palette/PaletteDialog.h"
#include "print/PrintOptionsDialog.h"
#include "support/UserInput.h"

namespace {

using gemo::Cmd;

using namespace userinput;

// Shows the dialog as the active window, modal as the program shows it, so
// that keys and focus reach it and the main window does not take them back.
void activateModal(QWidget* w) {
    // Modality is set before the window is activated, so the dialog is already modal when it
    // becomes the active window.
    w->setWindowModality(Qt::ApplicationModal);
    activate(w);
}

// ---------------------------------------------------------------- the table

class DialogControlsTest;

// One row of the table: how a dialog is opened, then the four steps the test body plays inside it
// in field order (choose, byMouse, byKeys, close), and finally check, which runs after open has
// returned and the dialog is gone.
struct DialogCase {
    const char* name;  // the test's name: dialog and tab
    // Opens the dialog as a user does; the script plays it once it shows.
    std::function<void(DialogControlsTest&, std::function<void(QDialog&)> script)> open;
    // Chooses the tab (a click on its tab bar) or the part of the dialog.
    std::function<void(QDialog&)> choose;
    // Changes one control with the mouse. A fatal assertion here returns only from this function,
    // and byKeys still runs before the test body looks for fatal failures and rejects the dialog.
    std::function<void(DialogControlsTest&, QDialog&)> byMouse;
    // Changes one control from the keyboard, usually by tabbing to it and typing over its
    // contents.
    std::function<void(DialogControlsTest&, QDialog&)> byKeys;
    // Presses the dialog's closing button by clicking it.
    std::function<void(DialogControlsTest&, QDialog&)> close;
    // Reads the effect back from the files.
    std::function<void(DialogControlsTest&)> check;
};

// The fixture, parameterised by a DialogCase. The using declarations in the public section expose
// the base's members, so the free helper functions and the table's lambdas can reach the window,
// the application, the temporary directory and the dialog stubs.
class DialogControlsTest : public testsupport::MainWindowTest, public ::testing::WithParamInterface<DialogCase> {
public:
    using MainWindowTest::app;
    using MainWindowTest::dialogs;
    using MainWindowTest::dir;
    using MainWindowTest::patternInfo;
    using MainWindowTest::window;

    // Base setup comes first. If it fails fatally, no design is written and nothing is loaded.
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // A design of four colours with a stitch of each, opened from its file.
        design = dir.file("Design.GMP");
        {
            // Each stitch gets palette index i + 1, so colours 1 to 4 each own exactly one stitch.
            // The ReplaceColor case relies on this.
            gemo::Pattern p;
            p.Initialize(12, 12, 7, 7);
            // The palette is cleared first, so the four entries below are numbered 1 to 4 and a
            // later added yarn becomes entry 5.
            p.Pal.ClearPalette();
            const int32_t colours[] = {gemo::RGB(200, 30, 30), gemo::RGB(30, 160, 40), gemo::RGB(20, 40, 220),
                                       gemo::RGB(240, 220, 40)};
            for (int i = 0; i < 4; ++i) {
                p.Pal.AddPaletteEntry(colours[i], "Colour " + std::to_string(i + 1), 0);
                p.SetStitchByType(gemo::STITCH_TENT, static_cast<int16_t>(2 + 2 * i), 3, 5, static_cast<uint8_t>(i + 1));
            }
            // A fatal failure here ends SetUp, and the test body then skips on HasFatalFailure.
            ASSERT_EQ(p.Save(design), 0);
        }
        // The design is opened from its file, so saved() can write back to that same path with
        // Ctrl+S.
        window->LoadPatternFile(QString::fromStdString(design));
        // The main window must be active so that the menu clicks and the Ctrl+S keys reach it.
        activate(window.get());
        // The Print case replaces these hooks, so a copy is kept for TearDown to put back.
        savedPrintHooks = gemo::printDialogHooks();
    }
    // The hook lambdas installed by the cases capture locals such as the counter shown by
    // reference. They are cleared or restored here before the base tears the window down, so no
    // later dialog calls into them.
    void TearDown() override {
        gemo::resetModalHooks();
        gemo::printDialogHooks() = savedPrintHooks;
        MainWindowTest::TearDown();
    }

    // The design as saved: Ctrl+S where the focus is, then the file read back.
    gemo::Pattern saved() {
        // Closing a dialog gives the main window back the keys.
        if (QApplication::activeWindow() != window.get()) activate(window.get());
        // The design is saved through the keyboard shortcut, not a direct call. The file is then
        // loaded; a failed load is only an EXPECT, so the caller still gets a Pattern back.
        QTest::keyClick(focus() ? focus() : window.get(), Qt::Key_S, Qt::ControlModifier);
        gemo::Pattern p;
        EXPECT_EQ(p.Load(design), 0);
        return p;
    }
    // Reads a value from the raw settings store as a string; the Options, colour list and tracing
    // picture checks compare against it.
    static QString stored(const QString& key) { return testsupport::rawStore().value(key).toString(); }

    // Opens a dialog shown through the modal hooks by clicking its menu item.
    void openByMenu(const QStringList& path, std::function<void(QDialog&)> script) {
        // Counts how many times the hook ran. It is captured by reference, so it is valid only
        // until openByMenu returns, which is why TearDown clears the hook.
        int shown = 0;
        // The script runs inside the hook, while the menu click is still being handled. When it
        // returns, the dialog must already have been closed by its own button.
        gemo::modalHooks().runDialog = [&, script](QDialog& d) {
            ++shown;
            activateModal(&d);
            script(d);
            EXPECT_FALSE(d.isVisible()) << "the dialog is still open";
        };
        clickMenu(*window, path);
        // Exactly one dialog must have gone through the hook for this one click.
        EXPECT_EQ(shown, 1) << path.join(" > ").toStdString();
    }

    // Path of the design file that SetUp writes and saved() reloads.
    std::string design;
    // Filled by the Print case's close step from the dialog's own page counts, and read by its
    // check.
    int expectedPages = 0;
    // Copy of the print hooks as they were before the test.
    gemo::PrintDialogHooks savedPrintHooks;
};

// The Options dialog, opened from View > Options..., on one of its tabs.
void openOptions(DialogControlsTest& t, std::function<void(QDialog&)> script) {
    t.openByMenu({"View", "Options..."}, script);
}
// The dynamic_cast to a reference throws std::bad_cast if the hooked dialog is of another type.
gemo::OptionsDialog& optionsOf(QDialog& d) { return dynamic_cast<gemo::OptionsDialog&>(d); }
// The name is kept as a raw pointer; the table passes only string literals, which live for the
// whole program.
std::function<void(QDialog&)> optionsTab(const char* name) {
    return [name](QDialog& d) { clickTab(optionsOf(d).tbsOptions, name); };
}
// Ticks "Save these options as defaults" and clicks OK.
void okAsDefaults(DialogControlsTest&, QDialog& d) {
    // The EXPECT after the click confirms the box started unticked. The Options cases then read
    // their values back from the settings store.
    auto& o = optionsOf(d);
    click(o.chkDefault);
    EXPECT_TRUE(o.chkDefault->isChecked());
    click(o.cmdOK);
}

// Same cast as optionsOf, for the pattern info dialog.
gemo::PatternInfoDialog& infoOf(QDialog& d) { return dynamic_cast<gemo::PatternInfoDialog&>(d); }
// Pattern info is not shown through the modal hooks but through the stub's script member. That
// member receives the typed dialog, and unlike openByMenu it does not test whether the dialog was
// left open.
void openPatternInfo(DialogControlsTest& t, std::function<void(QDialog&)> script) {
    int shown = 0;
    t.patternInfo->script = [&, script](gemo::PatternInfoDialog& d) {
        ++shown;
        activateModal(&d);
        script(d);
    };
    clickMenu(*t.window, {"Tools", "Pattern Info"});
    EXPECT_EQ(shown, 1);
}

// Built once, on the first call, as a function-local static. The INSTANTIATE below calls it when
// the tests are registered.
const std::vector<DialogCase>& cases() {
    static const std::vector<DialogCase> all = {
        {"Options_DesignGrid", openOptions, optionsTab("Design Grid"),
         [](DialogControlsTest&, QDialog& d) {
             auto& o = optionsOf(d);
             // The rulers start ticked, so one click turns them off and the store then holds
             // "FALSE".
             ASSERT_TRUE(o.chkRulers->isChecked());
             click(o.chkRulers);
         },
         [](DialogControlsTest&, QDialog& d) {
             // Focus reaches the stitch width box by Tab, and the typed value replaces whatever
             // was there.
             tabTo(optionsOf(d).cmbStitchWidth);
             typeOver("60");
         },
         okAsDefaults,
         [](DialogControlsTest& t) {
             EXPECT_EQ(t.stored("Design Grid Opts/RulersVisible"), "FALSE");
             EXPECT_EQ(t.stored("Design Grid Opts/StitchWidth"), "60");
         }},
        {"Options_Printouts", openOptions, optionsTab("Printouts"),
         [](DialogControlsTest&, QDialog& d) {
             auto& o = optionsOf(d);
             ASSERT_TRUE(o.chkPrintPageNumbers->isChecked());
             click(o.chkPrintPageNumbers);
         },
         [](DialogControlsTest&, QDialog& d) {
             tabTo(optionsOf(d).txtLeftMargin);
             typeOver("0.75");
         },
         okAsDefaults,
         [](DialogControlsTest& t) {
             // The printer section stores its booleans as "False", not the "FALSE" of the design
             // grid section, and the checks expect each form as written.
             EXPECT_EQ(t.stored("Printer Opts/PrintPageNumbers"), "False");
             EXPECT_EQ(t.stored("Printer Opts/LeftMargin"), "0.75");
         }},
        {"Options_PatternProperties", openOptions, optionsTab("Pattern Properties"),
         [](DialogControlsTest&, QDialog& d) { pickItem(optionsOf(d).cmbClothCountX, "10"); },
         [](DialogControlsTest&, QDialog& d) {
             tabTo(optionsOf(d).txtTitle);
             typeOver("Harbour");
         },
         okAsDefaults,
         [](DialogControlsTest& t) {
             EXPECT_EQ(t.stored("Pattern Default Properties/PatternClothCountX"), "10");
             EXPECT_EQ(t.stored("Pattern Default Properties/Title"), "Harbour");
             // Besides the stored defaults, the Pattern Properties values reach the open design,
             // as the saved file shows.
             const gemo::Pattern p = t.saved();
             EXPECT_EQ(p.GetPatternClothCountX(), 10);
             EXPECT_EQ(p.Title, "Harbour");
         }},
        {"Options_FlossPalette", openOptions, optionsTab("Floss Palette"),
         [](DialogControlsTest&, QDialog& d) { pickItem(optionsOf(d).cmbPaletteRows, "3"); },
         [](DialogControlsTest&, QDialog& d) {
             tabTo(optionsOf(d).cmbPaletteSize);
             // A single key press selects the combo item that starts with that letter; the store
             // then keeps the value "2" for it.
             QTest::keyClicks(focus(), "L");  // "Large" by its first letter
         },
         okAsDefaults,
         [](DialogControlsTest& t) {
             EXPECT_EQ(t.stored("Design Grid Opts/PaletteDisplayRows"), "3");
             EXPECT_EQ(t.stored("Design Grid Opts/PaletteDisplaySize"), "2");
         }},
        // The colour-list customisation, opened by the Customize button of
        // the background colour on the Design Grid tab.
        {"ColourList_ClothColors",
         [](DialogControlsTest& t, std::function<void(QDialog&)> script) {
             // This hook sees two dialogs: the Options dialog opened by the menu, and the colour
             // list that the Customize button opens from inside it. Only the colour list is
             // counted and scripted.
             int shown = 0;
             gemo::modalHooks().runDialog = [&, script](QDialog& d) {
                 if (auto* o = dynamic_cast<gemo::OptionsDialog*>(&d)) {
                     // The Options dialog is driven here by the hook itself, not by the script,
                     // and it is closed with OK once the nested colour list has finished.
                     activateModal(o);
                     clickTab(o->tbsOptions, "Design Grid");
                     // The Customize button beside the background colour list.
                     QPushButton* customize = nullptr;
                     // Page 0 of the tab widget may hold several Customize buttons. The one chosen
                     // is the one whose vertical centre lies within 6 pixels of the cloth colour
                     // combo's centre, and if several match, the last one wins.
                     for (QPushButton* b : o->tbsOptions->widget(0)->findChildren<QPushButton*>())
                         if (b->text() == "Customize" &&
                             qAbs(b->mapToGlobal(QPoint(0, b->height() / 2)).y() -
                                  o->cmbClothColor->mapToGlobal(QPoint(0, o->cmbClothColor->height() / 2)).y()) < 6)
                             customize = b;
                     ASSERT_NE(customize, nullptr);
                     // The click re-enters runDialog for the colour list, which runs the script.
                     // That is why shown must already be 1 once the click returns.
                     click(customize);
                     EXPECT_EQ(shown, 1) << "Customize opened no colour list";
                     click(o->cmdOK);
                 } else {
                     ++shown;
                     activateModal(&d);
                     script(d);
                 }
             };
             clickMenu(*t.window, {"View", "Options..."});
             EXPECT_EQ(shown, 1);
         },
         [](QDialog& d) { EXPECT_EQ(d.windowTitle(), "Customize Cloth Colors"); },
         [](DialogControlsTest&, QDialog& d) {
             auto& c = dynamic_cast<gemo::ClothColorsDialog&>(d);
             // The third entry: rows of rowTwips() twips, 15 twips a pixel.
             QTest::mouseClick(c.picList, Qt::LeftButton, {}, QPoint(30, 2 + (2 * c.rowTwips() + c.rowTwips() / 2) / 15));
             EXPECT_EQ(c.currentEntry(), 2);
         },
         [](DialogControlsTest&, QDialog& d) {
             tabTo(dynamic_cast<gemo::ClothColorsDialog&>(d).txtDescription);
             typeOver("Sand");
         },
         [](DialogControlsTest&, QDialog& d) { click(dynamic_cast<gemo::ClothColorsDialog&>(d).cmdClose); },
         [](DialogControlsTest& t) { EXPECT_EQ(t.stored("ClothColor/Desc3"), "Sand"); }},
        // The palette dialog: its palette part.
        {"Palette",
         [](DialogControlsTest& t, std::function<void(QDialog&)> script) {
             // The palette dialog opens with palette entry 1 selected, as the choose step checks.
             t.openByMenu({"Options", "Yarn Palette"}, script);
         },
         [](QDialog& d) { EXPECT_EQ(dynamic_cast<gemo::PaletteDialog&>(d).selectedEntry(), 1); },
         [](DialogControlsTest&, QDialog& d) { click(dynamic_cast<gemo::PaletteDialog&>(d).cmdAutoSetGray); },
         [](DialogControlsTest&, QDialog& d) {
             tabTo(dynamic_cast<gemo::PaletteDialog&>(d).txtFlossDescription);
             typeOver("Moss");
         },
         [](DialogControlsTest&, QDialog& d) { click(dynamic_cast<gemo::PaletteDialog&>(d).cmdOK); },
         [](DialogControlsTest& t) {
             // The expected gray levels come from the same design, read fresh from disk with
             // AutoSetGrayScaleColors applied. Colours 2 to 4 must match those; colour 1 is
             // checked on its own.
             gemo::Pattern expected;
             ASSERT_EQ(expected.Load(t.design), 0);
             expected.Pal.AutoSetGrayScaleColors();
             const gemo::Pattern p = t.saved();
             EXPECT_EQ(p.Pal.GetFlossShortDesc(1), "Moss");
             // The selected colour keeps its level as the gray bar shows it, in whole percents.
             EXPECT_EQ(p.Pal.GetFlossGrayScaleRGB(1) & 0xFF, 84);
             for (int i = 2; i <= 4; ++i)
                 EXPECT_EQ(p.Pal.GetFlossGrayScaleRGB(i), expected.Pal.GetFlossGrayScaleRGB(i)) << "colour " << i;
         }},
        // The palette dialog: its yarn list, narrowed by the search box.
        {"Palette_YarnSearch",
         [](DialogControlsTest& t, std::function<void(QDialog&)> script) {
             // Adds a yarn line to the catalogue the palette dialog lists. Entry i is named (100 +
             // i) Wool with RGB(8i, 100, 200 − 5i), so entry 3 is "103 Wool" at (24, 100, 185) and
             // entry 27 is "127 Wool" at (216, 100, 65), as the check expects.
             gemo::AvailColors& c = *t.app.catalogue;
             const int16_t line = c.AddManufacturer("Search Wool");
             c.SetActiveManufacturer(line);
             for (int i = 1; i <= 30; ++i)
                 c.AddEntry(std::to_string(100 + i) + " Wool", static_cast<int16_t>(8 * i), 100,
                            static_cast<int16_t>(200 - 5 * i));
             // Making the new line the chosen family is what makes the dialog show these 30 yarns,
             // as the choose step counts.
             gemo::options().FlossFamily = line;
             t.openByMenu({"Options", "Yarn Palette"}, script);
         },
         [](QDialog& d) { EXPECT_EQ(dynamic_cast<gemo::PaletteDialog&>(d).availableItems().size(), 30u); },
         [](DialogControlsTest&, QDialog& d) {
             auto& p = dynamic_cast<gemo::PaletteDialog&>(d);
             // The third row of the list: rows of 325 twips, 15 twips a pixel.
             QTest::mouseClick(p.picAvailable, Qt::LeftButton, {}, QPoint(40, (2 * 325 + 325 / 2) / 15));
             click(p.cmdAdd);
         },
         [](DialogControlsTest&, QDialog& d) {
             auto& p = dynamic_cast<gemo::PaletteDialog&>(d);
             // Ctrl+F puts the focus in the search box, where "127" narrows the list to the single
             // match. Return, Space, and then Tab to Add with Space add it as entry 6.
             keyWhereFocused(&d, Qt::Key_F, Qt::ControlModifier);
             QTest::keyClicks(focus(), "127");
             QTest::keyClick(focus(), Qt::Key_Return);  // to the list
             QTest::keyClick(focus(), Qt::Key_Space);   // its first yarn
             tabTo(p.cmdAdd);
             QTest::keyClick(focus(), Qt::Key_Space);
         },
         [](DialogControlsTest&, QDialog& d) { click(dynamic_cast<gemo::PaletteDialog&>(d).cmdOK); },
         [](DialogControlsTest& t) {
             const gemo::Pattern p = t.saved();
             // Four colours from SetUp plus one yarn added by mouse and one by keys make six
             // entries.
             ASSERT_EQ(p.Pal.GetEntriesCount(), 6);
             EXPECT_EQ(p.Pal.GetFlossShortDesc(5), "103 Wool");
             EXPECT_EQ(p.Pal.GetFlossRGB(5), gemo::RGB(24, 100, 185));
             EXPECT_EQ(p.Pal.GetFlossShortDesc(6), "127 Wool");
             EXPECT_EQ(p.Pal.GetFlossRGB(6), gemo::RGB(216, 100, 65));
         }},
        // The print dialog, opened by File > Print/Preview, printing to a PDF file.
        {"Print",
         [](DialogControlsTest& t, std::function<void(QDialog&)> script) {
             int shown = 0;
             // The print dialog goes through its own hook. A zero-delay timer plays the script
             // once d.exec() has entered its loop, and the timer is parented to the dialog.
             gemo::printDialogHooks().showModal = [&, script](QDialog& d) {
                 ++shown;
                 // As the program shows it: waiting in the dialog's own loop.
                 QTimer::singleShot(0, &d, [&d, script] {
                     activateModal(&d);
                     script(d);
                     // If the script left the dialog open, reject() makes exec() return, so the
                     // menu click does not wait for ever.
                     if (d.isVisible()) {
                         ADD_FAILURE() << "the print dialog is still open";
                         d.reject();
                     }
                 });
                 d.exec();
             };
             const std::string pdf = t.dir.file("printed.pdf");
             // Each printer the program confirms is sent to a PDF file in the test directory, and
             // returning true lets printing go on.
             gemo::printDialogHooks().confirmPrinter = [pdf](QPrinter& printer) {
                 printer.setOutputFormat(QPrinter::PdfFormat);
                 printer.setOutputFileName(QString::fromStdString(pdf));
                 return true;
             };
             // Margins inside the PDF printer's printable area, so nothing is asked.
             for (double* m : {&gemo::options().LeftMargin, &gemo::options().RightMargin, &gemo::options().TopMargin,
                               &gemo::options().BottomMargin})
                 *m = 0.5;
             // The hooks and the margins must all be set before this click, because the dialog
             // runs inside it.
             clickMenu(*t.window, {"File", "Print/Preview"});
             EXPECT_EQ(shown, 1);
         },
         [](QDialog& d) { EXPECT_EQ(d.windowTitle(), "Print"); },
         [](DialogControlsTest&, QDialog& d) {
             auto& p = dynamic_cast<gemo::PrintOptionsDialog&>(d);
             // The instructions box starts unticked; ticking it adds the instructions pages
             // counted below.
             ASSERT_FALSE(p.chkPrintInstructions->isChecked());
             click(p.chkPrintInstructions);
         },
         [](DialogControlsTest&, QDialog& d) {
             tabTo(dynamic_cast<gemo::PrintOptionsDialog&>(d).txtGSPI);
             typeOver("1");
         },
         [](DialogControlsTest& t, QDialog& d) {
             auto& p = dynamic_cast<gemo::PrintOptionsDialog&>(d);
             // 12 squares at 1 an inch need more than one sheet.
             EXPECT_GT(p.patternPageCount(), 1);
             EXPECT_GE(p.instructionsPageCount(), 1);
             // The dialog's own page counts are taken before Print is clicked, and the check
             // compares them with the pages in the PDF.
             t.expectedPages = p.patternPageCount() + p.instructionsPageCount();
             click(p.cmdPrint);
         },
         [](DialogControlsTest& t) {
             QFile f(QString::fromStdString(t.dir.file("printed.pdf")));
             ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "nothing was printed";
             const QByteArray pdf = f.readAll();
             // The pattern pages and the instructions pages.
             EXPECT_EQ(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), t.expectedPages);
             // The typed GSPI value ends up in the program options as 1.0.
             EXPECT_DOUBLE_EQ(gemo::options().GSPI, 1.0);
         }},
        {"PatternInfo_PatternInfo", openPatternInfo,
         [](QDialog& d) { clickTab(infoOf(d).tbsPatternInfo, "Pattern Info"); },
         [](DialogControlsTest&, QDialog& d) { pickItem(infoOf(d).cmbClothCountX, "10"); },
         [](DialogControlsTest&, QDialog& d) {
             tabTo(infoOf(d).txtTitle);
             typeOver("Lighthouse");
         },
         [](DialogControlsTest&, QDialog& d) { click(infoOf(d).cmdOK); },
         [](DialogControlsTest& t) {
             const gemo::Pattern p = t.saved();
             EXPECT_EQ(p.GetPatternClothCountX(), 10);
             EXPECT_EQ(p.Title, "Lighthouse");
         }},
        {"PatternInfo_Instructions", openPatternInfo,
         [](QDialog& d) { clickTab(infoOf(d).tbsPatternInfo, "Instructions"); },
         [](DialogControlsTest&, QDialog& d) {
             auto& info = infoOf(d);
             // The toolbar maps the action named BOLD to its button widget, and that widget is
             // clicked.
             click(info.toolbar->widgetForAction(info.toolbar->button("BOLD")));
         },
         [](DialogControlsTest&, QDialog& d) {
             tabTo(infoOf(d).rtxtInstructions);
             QTest::keyClicks(focus(), "Start at the top");
         },
         [](DialogControlsTest&, QDialog& d) { click(infoOf(d).cmdOK); },
         [](DialogControlsTest& t) {
             const gemo::Pattern p = t.saved();
             EXPECT_NE(p.Instructions.find("Start at the top"), std::string::npos) << p.Instructions;
             // The saved instructions must contain the two characters backslash and b alongside
             // the typed words, which shows the bold click had an effect.
             EXPECT_NE(p.Instructions.find("\\b"), std::string::npos) << p.Instructions;
         }},
        // The export window: the picture at a typed zoom in gray scale, saved.
        {"Export",
         [](DialogControlsTest& t, std::function<void(QDialog&)> script) {
             // The wrapper sets the wizard's askPath hook before the case script runs. Save Image
             // then gets the PNG path in the test directory without asking, and the hook ignores
             // its arguments.
             t.openByMenu({"File", "Export", "Picture and Legend ..."}, [&t, script](QDialog& d) {
                 const std::string png = t.dir.file("picture.png");
                 dynamic_cast<gemo::ExportWizard&>(d).hooks().askPath =
                     [png](gemo::ExportWizard::SaveKind, const QString&, QWidget*) { return QString::fromStdString(png); };
                 script(d);
             });
         },
         [](QDialog& d) { EXPECT_EQ(d.windowTitle(), "Export Pattern"); },
         [](DialogControlsTest&, QDialog& d) {
             pickItem(dynamic_cast<gemo::ExportWizard&>(d).cmbSDA, "Gray Scale Yarn");
         },
         [](DialogControlsTest&, QDialog& d) {
             tabTo(dynamic_cast<gemo::ExportWizard&>(d).txtPixelsPerSquare);
             // This pixels-per-square value is the zoom the check repeats in its ExportRequest.
             typeOver("50");
         },
         [](DialogControlsTest&, QDialog& d) {
             // The order is Export first, then Save Image, then Close.
             auto& w = dynamic_cast<gemo::ExportWizard&>(d);
             click(w.cmdExport);
             click(w.cmdSaveImage);
             click(w.cmdClose);
         },
         [](DialogControlsTest& t) {
             const QImage saved(QString::fromStdString(t.dir.file("picture.png")));
             ASSERT_FALSE(saved.isNull()) << "no picture was saved";
             // The expected picture size is computed by the same ExportPictureSize, from a
             // geometry with the application's screen twips per pixel and a zoom of 50.
             gemo::GridGeometry g(*t.app.pattern);
             g.setScreenTwipsPerPixel(t.app.screenTwipsPerPixelX, t.app.screenTwipsPerPixelY);
             gemo::ExportRequest r;
             r.zoom = 50;
             EXPECT_EQ(saved.size(), gemo::ExportPictureSize(*t.app.pattern, g, r));
             // Counts every pixel whose red, green and blue differ; any such pixel means a stitch
             // was drawn in colour.
             int coloured = 0;
             for (int y = 0; y < saved.height(); ++y)
                 for (int x = 0; x < saved.width(); ++x) {
                     const QColor c = saved.pixelColor(x, y);
                     if (c.red() != c.green() || c.green() != c.blue()) ++coloured;
                 }
             EXPECT_EQ(coloured, 0) << "the stitches are not drawn in gray scale";
         }},
        // The zoom dialog, whose exec() waits by itself.
        {"Zoom",
         [](DialogControlsTest& t, std::function<void(QDialog&)> script) {
             bool shown = false;
             // Plays the dialog once it waits.
             QTimer poll;
             QObject::connect(&poll, &QTimer::timeout, [&, script] {
                 auto* d = qobject_cast<gemo::ZoomDialog*>(QApplication::activeModalWidget());
                 // The flag stops a second run of the script if the timer fires again before
                 // stop() takes effect.
                 if (!d || shown) return;
                 shown = true;
                 poll.stop();
                 activateModal(d);
                 script(*d);
                 // reject() ends exec() if the script left the dialog open, so clickMenu can
                 // return.
                 if (d->isVisible()) {
                     ADD_FAILURE() << "the zoom dialog is still open";
                     d->reject();
                 }
             });
             poll.start(10);
             clickMenu(*t.window, {"View", "Zoom ..."});
             EXPECT_TRUE(shown);
         },
         [](QDialog& d) { EXPECT_EQ(d.windowTitle(), "Zoom"); },
         [](DialogControlsTest&, QDialog& d) { click(dynamic_cast<gemo::ZoomDialog&>(d).optCustom); },
         [](DialogControlsTest&, QDialog& d) {
             tabTo(dynamic_cast<gemo::ZoomDialog&>(d).txtCustom);
             typeOver("175");
         },
         [](DialogControlsTest&, QDialog& d) {
             // OK is found by its plain() text among the dialog's buttons; if several match, the
             // last one is used.
             QPushButton* ok = nullptr;
             for (QPushButton* b : d.findChildren<QPushButton*>())
                 if (plain(b->text()) == "OK") ok = b;
             click(ok);
         },
         [](DialogControlsTest& t) {
             // A zoom is kept by neither file: the window shows it.
             EXPECT_EQ(t.window->geometry().zoom(), 175);
         }},
        // View > Tracing Picture...: the picture by Browse, the opacity by keys.
        {"TracingPicture",
         [](DialogControlsTest& t, std::function<void(QDialog&)> script) {
             // Writes a small 8×8 picture for Browse to choose.
             QImage picture(8, 8, QImage::Format_RGB32);
             picture.fill(QColor(40, 90, 200));
             ASSERT_TRUE(picture.save(QString::fromStdString(t.dir.file("sketch.png"))));
             t.openByMenu({"View", "Tracing Picture..."}, script);
         },
         [](QDialog& d) { EXPECT_EQ(d.windowTitle(), "Tracing Picture"); },
         [](DialogControlsTest& t, QDialog& d) {
             // Queues the picture's path as the answer the dialog stub gives when Browse asks for
             // a file.
             t.dialogs->answers.push_back(QString::fromStdString(t.dir.file("sketch.png")));
             click(dynamic_cast<gemo::TracingPictureDialog&>(d).cmdBrowse);
         },
         [](DialogControlsTest&, QDialog& d) {
             auto& tracing = dynamic_cast<gemo::TracingPictureDialog&>(d);
             tabTo(tracing.sldOpacity);
             // End moves the slider to its maximum, which the label shows as 90%.
             QTest::keyClick(focus(), Qt::Key_End);
             EXPECT_EQ(tracing.lblOpacity->text(), "90%");
         },
         [](DialogControlsTest&, QDialog& d) { click(dynamic_cast<gemo::TracingPictureDialog&>(d).cmdOk); },
         [](DialogControlsTest& t) {
             // Kept for the design's file in the settings; the file holds no trace of it.
             QString key = QString::fromStdString(t.design);
             key.replace("%", "%25").replace("/", "%2F").replace("\\", "%5C");
             EXPECT_EQ(DialogControlsTest::stored("Tracing Pictures/" + key), QString::fromStdString(t.dir.file("sketch.png")));
             EXPECT_EQ(DialogControlsTest::stored("Tracing Picture Opacity/" + key), "90");
             EXPECT_EQ(t.window->tracingPictureOpacity(), 90);
         }},
        // Edit > Replace Color ...: colour 2 by the mouse, colour 3 by keys, then Swap.
        {"ReplaceColor",
         [](DialogControlsTest& t, std::function<void(QDialog&)> script) {
             t.openByMenu({"Edit", "Replace Color ..."}, script);
         },
         [](QDialog& d) { EXPECT_EQ(d.windowTitle(), "Replace Color"); },
         [](DialogControlsTest&, QDialog& d) {
             auto& r = dynamic_cast<gemo::ReplaceColourDialog&>(d);
             // Item 1 of the from list is the second entry, colour 2.
             pickItem(r.cmbFrom, r.cmbFrom->itemText(1));
         },
         [](DialogControlsTest&, QDialog& d) {
             auto& r = dynamic_cast<gemo::ReplaceColourDialog&>(d);
             tabTo(r.cmbTo);
             // Down moves the to list on by one item from where it stands; the case's comment
             // calls that colour 3.
             QTest::keyClick(focus(), Qt::Key_Down);
         },
         [](DialogControlsTest&, QDialog& d) { click(dynamic_cast<gemo::ReplaceColourDialog&>(d).cmdSwap); },
         [](DialogControlsTest& t) {
             const gemo::Pattern p = t.saved();
             std::vector<int> colours;
             for (const gemo::StitchRecord& s : p.stitches()) colours.push_back(s.PalIndex);
             // The stitches held colours 1, 2, 3 and 4. After Swap, the stitch of colour 2 holds 3
             // and the stitch of colour 3 holds 2, so the two colours were exchanged rather than
             // one replaced.
             EXPECT_EQ(colours, (std::vector<int>{1, 3, 2, 4}));
         }},
        // Edit > Canvas Size ...: a column on the right by the up arrow, three rows below by keys.
        {"CanvasSize",
         [](DialogControlsTest& t, std::function<void(QDialog&)> script) {
             t.openByMenu({"Edit", "Canvas Size ..."}, script);
         },
         [](QDialog& d) { EXPECT_EQ(d.windowTitle(), "Canvas Size"); },
         [](DialogControlsTest&, QDialog& d) {
             QSpinBox* right = dynamic_cast<gemo::CanvasSizeDialog&>(d).spnRight;
             // The option describes the spin box the way it is painted, with both steps enabled,
             // so the style returns where it draws the up arrow.
             QStyleOptionSpinBox option;
             option.initFrom(right);
             option.subControls = QStyle::SC_All;
             option.buttonSymbols = right->buttonSymbols();
             option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
             const QRect up = right->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, right);
             // A click on the arrow's centre steps the right margin from 0 to 1.
             QTest::mouseClick(right, Qt::LeftButton, {}, up.center());
             EXPECT_EQ(right->value(), 1);
         },
         [](DialogControlsTest&, QDialog& d) {
             tabTo(dynamic_cast<gemo::CanvasSizeDialog&>(d).spnBottom);
             typeOver("3");
         },
         [](DialogControlsTest&, QDialog& d) { click(dynamic_cast<gemo::CanvasSizeDialog&>(d).cmdOK); },
         [](DialogControlsTest& t) {
             const gemo::Pattern p = t.saved();
             // 12 columns plus 1 on the right give 13, and 12 rows plus 3 below give 15.
             EXPECT_EQ(p.GetPatternWidth(), 13);
             EXPECT_EQ(p.GetPatternHeight(), 15);
             EXPECT_EQ(p.stitch(4).StartX, 7);
         }},
    };
    return all;
}

// The whole scenario runs inside open's script. A fatal failure after choose or after byKeys
// rejects the dialog, so the waiting hook or loop returns and the failure is reported here.
TEST_P(DialogControlsTest, MouseAndKeysChangeWhatTheDialogShowsAndItsButtonKeepsIt) {
    const DialogCase& c = GetParam();
    c.open(*this, [&](QDialog& d) {
        c.choose(d);
        if (HasFatalFailure()) return d.reject();
        c.byMouse(*this, d);
        c.byKeys(*this, d);
        if (HasFatalFailure()) return d.reject();
        c.close(*this, d);
    });
    // Without a finished dialog there is nothing in the files to check.
    if (HasFatalFailure()) return;
    c.check(*this);
    // No message box may have been shown. The streamed text is evaluated only when the expectation
    // fails, that is, when calls is not empty.
    EXPECT_TRUE(messages.calls.empty()) << messages.calls.front().text;
}

// Prints a case by its name in gtest's failure messages.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

// Each case's name becomes the test name, so the names must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryTab, DialogControlsTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace
