// The design grid window's printing commands: Printer Setup, Print/Preview,
// Print Instructions and View Pattern. Printing to a PDF file works with or
// without an installed printer.
#include <QPrinter>

#include "app/AppContext.h"
#include "app/HelpGuide.h"
#include "app/BusyPointer.h"
#include "editing/BuildCutsDialog.h"
#include "editing/EditBox.h"
#include "grid/GridView.h"
#include "mainwindow/MainWindow.h"
#include "model/Messages.h"
#include "model/Pattern.h"
#include "print/InstructionsDocument.h"
#include "print/PrintOptionsDialog.h"
#include "print/PrintToDevice.h"
#include "print/ViewerWindow.h"

namespace gemo {

namespace {
constexpr int kPrintHelpContext = 500;
}  // namespace

void MainWindow::printCommand(Cmd id) {
    PrintDialogHooks& hooks = printDialogHooks();
    QPrinter& printer = currentPrinter();
    switch (id) {
    case Cmd::FilePrinterSetup:
        // Without an installed printer this is the page set-up of the PDF
        // file the program prints to.
        if (hooks.pageSetup) hooks.pageSetup(printer);
        return;
    case Cmd::FilePrintPreview: {
        // The edit box's selection can be printed alone, numbered where it lies.
        std::optional<PrintSelection> selection;
        if (editBox().exists() && editBox().block()) {
            const BoxRect& box = editBox().box();
            selection = PrintSelection{editBox().block().get(), SquareRect{box.Left, box.Top, box.Right, box.Bottom}};
        }
        // While the dialog is open its Help, Advanced Setup and cut-line
        // generation are this window's.
        const PrintDialogHooks saved = hooks;
        hooks.help = [this] { helpContents(kPrintHelpContext); };
        if (!hooks.advancedSetup) hooks.advancedSetup = [this] { optionsDialog(1); };
        if (!hooks.generateCutLines)
            hooks.generateCutLines = [this](Pattern& pattern) {
                {
                    BuildCutsDialog dialog(pattern, buildCutsDelay_, this);
                    dialog.exec();
                }
                grid_->picGrid->repaintAll();
            };
        {
            // A block floating unwritten is printed where it floats.
            const std::unique_ptr<Pattern> shown = designAsSeen();
            PrintOptionsDialog dialog(shown ? *shown : *app_.pattern, geometry(), printer, selection, this);
            bindHelpKey(&dialog, [this] { helpContents(kPrintHelpContext); });
            if (hooks.showModal) hooks.showModal(dialog);
        }
        hooks = saved;
        return;
    }
    case Cmd::FilePrintInstructions: {
        InstructionsDocument document;
        {
            BusyPointer busy;
            document.Build(*app_.pattern, SheetOf(printer.pageLayout()), CurrentLayoutSettings());
        }
        printer.setFromTo(1, document.PageCount());
        if (hooks.confirmPrinter && !hooks.confirmPrinter(printer)) return;
        const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
        const int to = printer.toPage() > 0 ? printer.toPage() : document.PageCount();
        // The chosen printer's sheet may differ from the one measured above.
        document.Build(*app_.pattern, SheetOf(printer.pageLayout()), CurrentLayoutSettings());
        if (PrintInstructionsPages(printer, document, from, to) == PrintOutcome::Failed)
            messages().show("The printer could not be started.", "", MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    case Cmd::ViewPattern: {
        const std::unique_ptr<Pattern> shown = designAsSeen();
        ViewerWindow viewer(shown ? *shown : *app_.pattern, geometry(), this);
        if (hooks.showModal) hooks.showModal(viewer);
        return;
    }
    default: return;
    }
}

}  // namespace gemo
