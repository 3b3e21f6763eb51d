// The main window's printing commands open the print dialog and the viewer,
// and print the instructions pages alone, with or without a printer.
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

#include <QCheckBox>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "app/LoadOptions.h"
#include "editing/EditBox.h"
#include "print/PrintJob.h"
#include "print/PrintOptionsDialog.h"
#include "print/PrintToDevice.h"
#include "print/ViewerWindow.h"
#include "support/UserInput.h"

namespace {

using gemo::Cmd;
using testsupport::MainWindowTest;

class PrintCommandsTest : public MainWindowTest {
protected:
    gemo::PrintDialogHooks saved = gemo::printDialogHooks();
    std::vector<std::string> shown;
    void SetUp() override {
        MainWindowTest::SetUp();
        gemo::printDialogHooks().showModal = [this](QDialog& d) {
            shown.push_back(d.metaObject()->className());
            d.reject();
        };
    }
    void TearDown() override {
        gemo::printDialogHooks() = saved;
        MainWindowTest::TearDown();
    }
};

TEST_F(PrintCommandsTest, PrintAndViewOpenTheirWindowsWithoutAPrinter) {
    app.printerMissing = true;
    window->run(Cmd::FilePrintPreview);
    window->run(Cmd::ViewPattern);
    EXPECT_EQ(shown, (std::vector<std::string>{"gemo::PrintOptionsDialog", "gemo::ViewerWindow"}));
    EXPECT_TRUE(messages.calls.empty());
}

// Without an installed printer the program prints to a PDF file: its page
// set-up is offered, and the first print asks nothing about margins, which
// start at that target's printable border.
TEST_F(PrintCommandsTest, WithoutAPrinterThePdfTargetIsSetUpAndPrintedWithoutQuestions) {
    app.printerMissing = QPrinterInfo::availablePrinters().isEmpty();
    gemo::LoadOptions();  // a first run: no margins stored
    const gemo::SheetSize sheet = gemo::SheetOf(gemo::currentPrinter().pageLayout());
    EXPECT_DOUBLE_EQ(gemo::options().LeftMargin, sheet.offX() / 1440);
    EXPECT_DOUBLE_EQ(gemo::options().TopMargin, sheet.offY() / 1440);
    userinput::activate(window.get());

    std::vector<bool> setUpPrinters;  // whether each printer set up was the PDF file
    gemo::printDialogHooks().pageSetup = [&](QPrinter& printer) {
        setUpPrinters.push_back(printer.outputFormat() == QPrinter::PdfFormat);
        return false;
    };
    userinput::clickMenu(*window, {"File", "Printer Setup..."});
    EXPECT_EQ(setUpPrinters, std::vector<bool>{app.printerMissing});
    EXPECT_TRUE(messages.calls.empty());

    gemo::printDialogHooks().showModal = [this](QDialog& d) {
        shown.push_back(d.metaObject()->className());
        if (auto* dialog = dynamic_cast<gemo::PrintOptionsDialog*>(&d)) {
            userinput::activate(dialog);
            userinput::click(dialog->cmdPreview);
        }
        d.reject();
    };
    userinput::clickMenu(*window, {"File", "Print/Preview"});
    EXPECT_EQ(shown, (std::vector<std::string>{"gemo::PrintOptionsDialog", "gemo::PreviewWindow"}));
    EXPECT_TRUE(messages.calls.empty()) << messages.calls.front().text;
}

TEST_F(PrintCommandsTest, TheEditBoxSelectionCanBePrintedAlone) {
    app.pattern->SetStitchByType(gemo::STITCH_TENT, 4, 4, 5, 1);
    bool selectable = true, advanced = false;
    gemo::printDialogHooks().showModal = [&](QDialog& d) {
        auto& dialog = dynamic_cast<gemo::PrintOptionsDialog&>(d);
        selectable = dialog.chkSelectedOnly->isEnabled();
        advanced = dialog.cmdAdvanced->isEnabled();  // the Options dialog is reachable
        if (selectable) {
            dialog.chkSelectedOnly->setChecked(true);
            EXPECT_EQ(gemo::printJob().printPattern, window->editBox().block().get());
        }
        d.reject();
    };
    window->run(Cmd::FilePrintPreview);
    EXPECT_FALSE(selectable);  // no selection yet
    EXPECT_TRUE(advanced);
    window->run(Cmd::EditSelectAll);
    window->run(Cmd::FilePrintPreview);
    EXPECT_TRUE(selectable);
    EXPECT_FALSE(gemo::printDialogHooks().advancedSetup);  // the window's hooks last only while it is open
}

TEST_F(PrintCommandsTest, PrintInstructionsPrintsTheChosenPages) {
    app.pattern->Title = "Rose";
    const std::string pdf = dir.file("instructions.pdf");
    int asked = 0;
    gemo::printDialogHooks().confirmPrinter = [&](QPrinter& printer) {
        ++asked;
        EXPECT_EQ(printer.fromPage(), 1);
        EXPECT_EQ(printer.toPage(), 1);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    window->run(Cmd::FilePrintInstructions);
    EXPECT_EQ(asked, 1);
    QFile f(QString::fromStdString(pdf));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

}  // namespace
