// The print dialog's page arithmetic and entry rules, the preview's paging
// and export, Cancel in the progress window, and the viewer's scale.
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "grid/GridGeometry.h"
#include "model/Options.h"
#include "print/PreviewWindow.h"
#include "print/PrintJob.h"
#include "print/PrintOptionsDialog.h"
#include "print/PrintToDevice.h"
#include "print/PrintingProgress.h"
#include "print/ViewerWindow.h"
#include "support/MessageRecorder.h"
#include "support/UserInput.h"

namespace {

// RTF instructions long enough for two pages.
std::string twoPagesOfInstructions() {
    // Seventy short paragraphs in a ten-point font are what this fixture's tests count as two
    // instructions pages; changing the count or the \fs20 size changes every page total asserted
    // below.
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs20 ";
    for (int i = 1; i <= 70; ++i) rtf += "Step " + std::to_string(i) + ": work the next row.\\par ";
    return rtf + "}";
}

// Saves the global options and dialog hooks, then replaces the hooks so no system dialog or modal
// window opens; modalShown and printsConfirmed count how often each hook was reached.
class PrintDialogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    gemo::Options saved;
    gemo::PrintDialogHooks savedHooks;
    testsupport::MessageRecorder messages;
    // Set in SetUp to write PDF on Letter, so every print in these tests lands in job.pdf inside
    // the temporary folder.
    QPrinter printer{QPrinter::HighResolution};
    // Declared before geometry on purpose: members are built in declaration order, so geometry is
    // made from a pattern that already exists.
    gemo::Pattern pattern = printtest::makeSamplePattern(150, 60);  // 3 pages across at 7 to the inch
    gemo::GridGeometry geometry{pattern};
    int modalShown = 0;
    int printsConfirmed = 0;

    void SetUp() override {
        saved = gemo::options();
        savedHooks = gemo::printDialogHooks();
        // A quarter inch is 18 points, the same as the printer margins set below, so the margins
        // question stays away except where a test moves a margin.
        gemo::options().LeftMargin = gemo::options().RightMargin = 0.25;
        gemo::options().TopMargin = gemo::options().BottomMargin = 0.25;
        gemo::options().GSPI = 7;
        pattern.Instructions = twoPagesOfInstructions();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        printer.setOutputFileName(dir.filePath("job.pdf"));
        gemo::PrintDialogHooks& hooks = gemo::printDialogHooks();
        // Accepts every print, counting each time the system dialog would have been shown.
        hooks.confirmPrinter = [this](QPrinter&) { return ++printsConfirmed > 0; };
        hooks.showModal = [this](QDialog&) { ++modalShown; };
        hooks.pageSetup = [](QPrinter&) { return true; };
    }
    // Options, hooks and the progress hook are process-wide, so each is put back for the next
    // test; the progress hook is set only by the Cancel test.
    void TearDown() override {
        gemo::options() = saved;
        gemo::printDialogHooks() = savedHooks;
        gemo::printingProgressHook() = nullptr;
    }
    // Checks "Pages:" first so the From and To entries are enabled, as a user would have them
    // before typing.
    void setRange(gemo::PrintOptionsDialog& d, const char* from, const char* to) {
        d.optPages->setChecked(true);
        d.txtFromPage->setText(from);
        d.txtToPage->setText(to);
    }
};

// 150 squares at 7 to the inch is about 21.4 inches; pages 8 inches wide (8.5 less two
// quarter-inch margins) hold 56 squares each, so the pattern takes three pages.
TEST_F(PrintDialogTest, PageTotalsCountTheInstructionsPages) {
    gemo::PrintOptionsDialog d(pattern, geometry, printer);
    ASSERT_EQ(d.patternPageCount(), 3);
    ASSERT_EQ(d.instructionsPageCount(), 2);
    EXPECT_EQ(d.optAll->text(), "All:   (3 Pages)");
    EXPECT_FALSE(d.txtFromPage->isEnabled());
    d.chkPrintInstructions->setChecked(true);
    EXPECT_EQ(d.optAll->text(), "All:   (5 Pages)");
    EXPECT_EQ(d.txtToPage->text(), "5");
    setRange(d, "2", "3");
    EXPECT_TRUE(d.txtFromPage->isEnabled());
    d.optAll->setChecked(true);  // "All" takes the whole job again
    EXPECT_EQ(d.txtFromPage->text(), "1");
    EXPECT_EQ(d.txtToPage->text(), "5");
    d.chkPrintInstructions->setChecked(false);
    EXPECT_EQ(d.txtToPage->text(), "3");

    // The last two numbers of any range stand for the instructions pages.
    d.chkPrintInstructions->setChecked(true);
    struct Case {
        const char *from, *to;
        int16_t first, lastPattern;
    };
    // Pattern pages are numbered 1 to 3 and instructions pages 4 and 5, so LastPatternPage is To
    // less two: 5 gives 3, 4 gives 2; for 4 to 5 it is 3, below FirstPrintPage, so no pattern page
    // is printed.
    const Case cases[] = {{"1", "5", 1, 3}, {"2", "4", 2, 2}, {"4", "5", 4, 3}};
    for (const Case& c : cases) {
        setRange(d, c.from, c.to);
        ASSERT_TRUE(d.PrepareJob(false)) << c.from;
        EXPECT_EQ(gemo::printJob().FirstPrintPage, c.first) << c.from;
        EXPECT_EQ(gemo::printJob().LastPatternPage, c.lastPattern) << c.from;
    }
}

TEST_F(PrintDialogTest, SelectedAreaOnlyPrintsTheSelectionsPattern) {
    {
        gemo::PrintOptionsDialog d(pattern, geometry, printer);
        EXPECT_FALSE(d.chkSelectedOnly->isEnabled());  // no selection
    }
    gemo::Pattern block;
    block.Initialize(30, 20, 7, 7);
    // The rectangle's columns 21 to 50 and rows 11 to 30 give 30 by 20 squares, the size of the
    // block, which fits on one page.
    gemo::PrintOptionsDialog d(pattern, geometry, printer, gemo::PrintSelection{&block, {21, 11, 50, 30}});
    ASSERT_TRUE(d.chkSelectedOnly->isEnabled());
    setRange(d, "2", "3");
    d.chkSelectedOnly->setChecked(true);
    // Toggling the box changes the global print job at once, without PrepareJob being called.
    EXPECT_EQ(gemo::printJob().printPattern, &block);
    ASSERT_TRUE(gemo::printJob().selection.has_value());
    EXPECT_EQ(gemo::printJob().selection->left, 21);  // numbered as in the full pattern
    EXPECT_EQ(d.patternPageCount(), 1);
    EXPECT_TRUE(d.optAll->isChecked());
    EXPECT_EQ(d.txtToPage->text(), "1");
    d.chkSelectedOnly->setChecked(false);
    EXPECT_EQ(gemo::printJob().printPattern, &pattern);
    EXPECT_EQ(d.patternPageCount(), 3);
}

TEST_F(PrintDialogTest, PrintWritesPatternPagesThenEachInstructionsPageOnce) {
    struct Case {
        const char *from, *to;
        int pages;
    };
    // Pages counted in the PDF: 1 to 5 gives 3 pattern plus 2 instructions; 2 to 4 gives pattern
    // page 2 plus both instructions pages, though only page 4 was named; 4 to 5 gives the two
    // instructions pages.
    const Case cases[] = {{"1", "5", 5}, {"2", "4", 3}, {"4", "5", 2}};
    for (const Case& c : cases) {
        // A new dialog for each case; each print writes over job.pdf.
        gemo::PrintOptionsDialog d(pattern, geometry, printer);
        d.chkPrintInstructions->setChecked(true);
        setRange(d, c.from, c.to);
        d.Print();
        EXPECT_EQ(d.result(), QDialog::Accepted) << c.from;
        EXPECT_EQ(printtest::pdfPageCount(dir.filePath("job.pdf")), c.pages) << c.from << "-" << c.to;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The system's print dialog is Qt's own and cannot be clicked offscreen in
// every form; it reaches the job only through the printer it changes. The test
// stands at that seam: in the dialog's place it reads the page range offered
// and changes the printer (orientation, page ranges) as a user would there,
// while this dialog is used by clicks and typed keys.
TEST_F(PrintDialogTest, PrintTakesThePaperAndPagesChosenInTheSystemDialog) {
    // Printable width is 8 inches upright and 10.5 on its side, 56 or 73 squares at 7 to the inch,
    // so 130 squares need three pages upright and two on their side.
    gemo::Pattern wide = printtest::makeSamplePattern(130, 40);  // 2 pages across on landscape, 3 on portrait
    wide.Instructions = twoPagesOfInstructions();
    gemo::GridGeometry wideGeometry{wide};
    const auto portrait = QPageLayout::Portrait, landscape = QPageLayout::Landscape;
    QPageRanges twoToThree, oneAndThree;
    twoToThree.addRange(2, 3);
    oneAndThree.addPage(1);
    oneAndThree.addPage(3);
    struct Case {
        const char* name;
        QPageLayout::Orientation opened, chosen;
        bool instructions;
        const char *from, *to;  // typed after "Pages:"; none for "All"
        QPageRanges chosenRanges;  // set in the system dialog; empty keeps what it was offered
        int patternPages;          // counted on the paper chosen
        int patternPagesPrinted;   // then every instructions page once when asked for
    };
    const Case cases[] = {
        {"landscape to portrait", landscape, portrait, false, nullptr, nullptr, {}, 3, 3},
        {"portrait to landscape, with instructions", portrait, landscape, true, nullptr, nullptr, {}, 2, 2},
        {"pages chosen there", portrait, portrait, false, nullptr, nullptr, twoToThree, 3, 2},
        {"pages typed here", portrait, portrait, false, "2", "3", {}, 3, 2},
        {"pages with a gap", portrait, portrait, false, nullptr, nullptr, oneAndThree, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first so a case that writes nothing cannot pass on the previous case's file.
        QFile::remove(dir.filePath("job.pdf"));
        printer.setPageOrientation(c.opened);
        QPrinter::PrintRange offered = QPrinter::AllPages;
        int offeredFrom = 0, offeredTo = 0;
        // Captures the current case by reference and is set again each pass; it records the range
        // the dialog offered before changing the paper and pages as a user would.
        gemo::printDialogHooks().confirmPrinter = [&](QPrinter& chosen) {
            offered = chosen.printRange();
            offeredFrom = chosen.fromPage();
            offeredTo = chosen.toPage();
            chosen.setPageOrientation(c.chosen);
            if (!c.chosenRanges.isEmpty()) {
                chosen.setPrintRange(QPrinter::PageRange);
                chosen.setPageRanges(c.chosenRanges);
            }
            return true;
        };
        gemo::PrintOptionsDialog d(wide, wideGeometry, printer);
        userinput::activate(&d);
        if (c.instructions) userinput::click(d.chkPrintInstructions);
        if (c.from) {
            userinput::click(d.optPages);
            userinput::click(d.txtFromPage);
            userinput::typeOver(c.from);
            userinput::click(d.txtToPage);
            userinput::typeOver(c.to);
        }
        userinput::click(d.cmdPrint);
        EXPECT_TRUE(messages.shown.empty());
        // A range reaches the system dialog only when pages were typed in this dialog; otherwise
        // it is offered all pages.
        EXPECT_EQ(offered, c.from ? QPrinter::PageRange : QPrinter::AllPages);
        if (c.from) EXPECT_EQ(std::make_pair(offeredFrom, offeredTo), std::make_pair(2, 3));
        // The dialog counts the pages of the paper now chosen.
        EXPECT_EQ(d.patternPageCount(), c.patternPages);
        // The "All" label counts every page on the chosen paper, while the PDF holds only the
        // pages chosen, so the two totals differ where ranges were picked.
        const int total = c.patternPages + (c.instructions ? d.instructionsPageCount() : 0);
        EXPECT_EQ(d.optAll->text().toStdString(), "All:   (" + std::to_string(total) + " Pages)");
        EXPECT_EQ(printtest::pdfPageCount(dir.filePath("job.pdf")),
                  c.patternPagesPrinted + (c.instructions ? d.instructionsPageCount() : 0));
    }
}

TEST_F(PrintDialogTest, EntriesAreCheckedInOrder) {
    struct Case {
        const char *gspi, *from, *to;
        const char* message;
        const char* focus;
    };
    // Each case is valid up to the entry under test, so exactly one warning is expected; an empty
    // To reads as 0, and From 4 above To 2 sends the focus back to From.
    const Case cases[] = {
        {"0", "1", "5", "Stitches per inch can not be 0.  Please enter a valid entry here.", "gspi"},
        {"7", "0", "5", "The starting print page can not be 0.  Please enter a valid entry here.", "from"},
        {"7", "1", "", "The Ending print page can not be 0.  Please enter a valid entry here.", "to"},
        {"7", "4", "2",
         "The ending print page must be greater then the starting print page.  Please enter a valid entry here.",
         "from"},
        {"7", "1", "6", "The ending page can not be larger 5.", "to"},
    };
    for (const Case& c : cases) {
        gemo::PrintOptionsDialog d(pattern, geometry, printer);
        // Shown so the entry the dialog focuses after a warning can be read back through
        // focusWidget.
        d.show();
        d.chkPrintInstructions->setChecked(true);
        d.txtGSPI->setText(c.gspi);
        setRange(d, c.from, c.to);
        // Cleared after setup so only the warnings Preview gives are compared.
        messages.shown.clear();
        d.Preview();
        ASSERT_EQ(messages.texts(), std::vector<std::string>{c.message}) << c.message;
        EXPECT_EQ(messages.shown[0].icon, gemo::MsgIcon::Warning);
        QWidget* focus = std::string(c.focus) == "gspi" ? d.txtGSPI
                         : std::string(c.focus) == "from" ? d.txtFromPage
                                                          : d.txtToPage;
        EXPECT_EQ(d.focusWidget(), focus) << c.message;
        // No preview is opened while any entry is refused.
        EXPECT_EQ(modalShown, 0);
    }
}

// 7 squares per inch is 2.756 per centimetre, shown as 2.8; the options then keep the rounded
// value, 2.8 times 2.54, or 7.112 per inch.
TEST_F(PrintDialogTest, CentimetresShowTheRoundedScale) {
    gemo::options().Units = "centimeters";
    gemo::PrintOptionsDialog d(pattern, geometry, printer);
    EXPECT_EQ(d.lblGSPI->text(), "Grid Squares Per CM");
    EXPECT_EQ(d.txtGSPI->text(), "2.8");
    EXPECT_DOUBLE_EQ(gemo::options().GSPI, 2.8 * 2.54);
    // Fitting to a page writes the fit in centimetres.
    d.chkFitPage->setChecked(true);
    EXPECT_FALSE(d.txtGSPI->isEnabled());
    EXPECT_EQ(d.patternPageCount(), 1);
}

TEST_F(PrintDialogTest, MarginsQuestionAndPagesThatCannotBePrinted) {
    gemo::options().LeftMargin = 0.1;
    gemo::PrintOptionsDialog d(pattern, geometry, printer);
    ASSERT_TRUE(d.PrepareJob(false));
    ASSERT_EQ(messages.texts(), std::vector<std::string>{"One or more of your margins are outside the printable "
                                                         "area for your printer.\n\nDo you wish to automatically "
                                                         "adjust?"});
    // After the question both side margins read 0.25 inches, the 18 points the printer allows.
    EXPECT_DOUBLE_EQ(gemo::options().LeftMargin, 0.25);
    EXPECT_DOUBLE_EQ(gemo::options().RightMargin, 0.25);

    messages.shown.clear();
    // One square ten inches wide cannot fit the 8 printable inches, so PrepareJob fails with a
    // single message.
    d.txtGSPI->setText(".1");  // a square ten inches wide
    EXPECT_FALSE(d.PrepareJob(false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("larger than the printable area"), std::string::npos);
}

// Fitted to one page, 1.1 million knots would be drawn whole in memory: Print
// refuses before the printer is started and keeps the dialog open for a
// smaller scale.
TEST_F(PrintDialogTest, APageTooLargeForMemoryIsRefusedBeforePrinting) {
    // 1100 by 1000 squares, each with a French knot: 1.1 million knots on the one fitted page.
    gemo::Pattern crowded;
    crowded.Initialize(1100, 1000, 7, 7);
    for (int16_t y = 1; y <= 1000; ++y)
        for (int16_t x = 1; x <= 1100; ++x) crowded.SetStitchByType(gemo::STITCH_FKNOT, x, y, 5, 1);
    gemo::GridGeometry crowdedGeometry{crowded};
    gemo::PrintOptionsDialog d(crowded, crowdedGeometry, printer);
    d.show();
    // Mouse clicks reach the widgets only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Clicked near the left edge at mid-height, where the check box's indicator sits.
    QTest::mouseClick(d.chkFitPage, Qt::LeftButton, {}, QPoint(5, d.chkFitPage->height() / 2));
    ASSERT_TRUE(d.chkFitPage->isChecked());
    QTest::mouseClick(d.cmdPrint, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{std::string(gemo::kNotEnoughMemoryToPrint)});
    // The dialog stays open for a smaller scale, and no file is begun.
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(QFile::exists(dir.filePath("job.pdf")));
}

TEST_F(PrintDialogTest, PreviewStepsIntoTheInstructionsAndExportsABitmap) {
    gemo::PrintOptionsDialog d(pattern, geometry, printer);
    d.chkPrintInstructions->setChecked(true);
    setRange(d, "2", "4");  // pattern page 2, then the two instructions pages
    d.Preview();
    // Preview opened its window once through the showModal hook; the lines below build a preview
    // directly so its paging can be stepped.
    EXPECT_EQ(modalShown, 1);
    ASSERT_TRUE(d.PrepareJob(true));
    gemo::PageRenderContext context{pattern, geometry, d.layout(), &d.instructions()};
    gemo::PreviewWindow preview(context, printer, true, d.patternPageCount());
    ASSERT_TRUE(preview.RenderCurrent());
    preview.UpdateButtons();
    EXPECT_EQ(gemo::printJob().CurrentPrintPage, 2);
    EXPECT_FALSE(preview.cmdPrev->isEnabled());
    const QImage patternPage = preview.page();
    EXPECT_EQ(patternPage.width(), 816);  // Letter at 96 dpi
    preview.NextPage();
    // Page 3 is skipped: with this range LastPatternPage is 2, so the next page is the first
    // instructions page.
    EXPECT_EQ(gemo::printJob().CurrentPrintPage, 4);  // the first instructions page
    EXPECT_NE(preview.page(), patternPage);
    preview.NextPage();
    EXPECT_EQ(gemo::printJob().CurrentPrintPage, 5);
    EXPECT_FALSE(preview.cmdNext->isEnabled());
    preview.PrevPage();
    preview.PrevPage();
    EXPECT_EQ(gemo::printJob().CurrentPrintPage, 2);  // back to the last chosen pattern page

    // Given a name without an extension, the bitmap is written as page.BMP, the name read back
    // below.
    EXPECT_TRUE(preview.ExportPage(dir.filePath("page")));
    const QImage exported(dir.filePath("page.BMP"), "BMP");
    EXPECT_EQ(exported.size(), patternPage.size());
    EXPECT_FALSE(preview.ExportPage(dir.filePath("no/such/folder/page.bmp")));
}

TEST_F(PrintDialogTest, CancelStopsThePageAndTheJob) {
    // Same size as the fixture's pattern, so the fixture's geometry serves it.
    gemo::Pattern big = printtest::makeSamplePattern(150, 60);
    gemo::PrintOptionsDialog d(big, geometry, printer);
    int calls = 0;
    // Clicks Cancel only on the first progress call; later calls do nothing.
    gemo::printingProgressHook() = [&](gemo::PrintingProgress& p) {
        if (++calls == 1) QTest::mouseClick(p.cmdCancel, Qt::LeftButton);
    };
    d.Preview();
    EXPECT_GE(calls, 1);
    EXPECT_TRUE(gemo::printJob().PrintCancelled);
    // The flag stays set in the global print job after Preview returns.
    EXPECT_EQ(modalShown, 0);  // a cancelled first page opens no preview
}

// Arguments read as surface width and height in twips, then the pattern's width and height in
// squares; 1440 twips make an inch.
TEST(ViewerTest, ScaleFitsTheSurfaceOneStepFiner) {
    EXPECT_EQ(gemo::GetGSPI(14400, 7200, 100, 20), 11);  // limited by the width: 144 twips, 10, one finer
    EXPECT_EQ(gemo::GetGSPI(14400, 7200, 20, 100), 21);  // limited by the height: 72 twips, 20, one finer
    EXPECT_EQ(gemo::GetGSPI(1440, 1440, 7, 7), 9);       // 205 twips: 7.02 rounds up to 8, one finer
}

TEST(ViewerTest, CloseDuringDrawingClosesWhenTheDrawingEnds) {
    gemo::Pattern p = printtest::makeSamplePattern(40, 30);
    gemo::GridGeometry g(p);
    gemo::ViewerWindow viewer(p, g);
    bool drawingWhenPressed = false;
    // A zero-delay timer runs only when events are processed, which Draw does as it starts, so
    // Close is pressed while drawing is under way.
    QTimer::singleShot(0, &viewer, [&] {
        drawingWhenPressed = viewer.drawing();
        viewer.pressClose();
    });
    viewer.Draw();  // lets pending events run first, as the drawing starts
    EXPECT_TRUE(drawingWhenPressed);
    EXPECT_FALSE(viewer.drawing());
    // The close pressed mid-drawing is held until drawing ends, then accepts the dialog with the
    // picture already set.
    EXPECT_EQ(viewer.result(), QDialog::Accepted);
    EXPECT_FALSE(viewer.picclip->pixmap().isNull());
}

TEST(ViewerTest, DrawingPutsThePrintSettingsBack) {
    gemo::Pattern p = printtest::makeSamplePattern(40, 30);
    gemo::GridGeometry g(p);
    gemo::Options& o = gemo::options();
    const gemo::Options saved = o;
    // Values unlike those drawing uses, so any setting left changed after drawing shows in the
    // checks below.
    o.GSPI = 5.5;
    o.PrintGridLines = true;
    o.PrintStitchesDisplayAs = -1;
    // 6000 by 4500 twips over 40 by 30 squares is 150 twips a square, 9.6 to the inch, rounded up
    // to 10 and one finer to 11.
    const QImage picture = gemo::DrawWholePattern(p, g, QSize(400, 300), gemo::GetGSPI(6000, 4500, 40, 30));
    EXPECT_DOUBLE_EQ(o.GSPI, 5.5);
    EXPECT_TRUE(o.PrintGridLines);
    EXPECT_EQ(o.PrintStitchesDisplayAs, -1);
    ASSERT_FALSE(picture.isNull());
    // Yarn colours on white, the whole design: the last stitched column shows.
    int coloured = 0, lastX = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) ++coloured, lastX = std::max(lastX, x);
    EXPECT_GT(coloured, 1000);
    // The design's last stitched column lies past three quarters of the 400-pixel width, so the
    // whole width was drawn.
    EXPECT_GT(lastX, 300);
    o = saved;
}

}  // namespace
