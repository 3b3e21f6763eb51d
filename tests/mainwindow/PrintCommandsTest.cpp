// The main window's printing commands open the print dialog and the viewer,
// and print the instructions pages alone, with or without a printer.
#include <QFile>
#include <QPrinter>

#include <QCheckBox>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "editing/EditBox.h"
#include "print/PrintJob.h"
#include "print/PrintOptionsDialog.h"
#include "print/ViewerWindow.h"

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
    // Printer set-up needs a printer.
    window->run(Cmd::FilePrinterSetup);
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].text, "You need to set up a default printer to perform this function");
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
