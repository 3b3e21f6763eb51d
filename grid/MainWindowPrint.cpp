// The design grid window's printing commands: Printer Setup, Print/Preview,
// Print Instructions and View Pattern. Printing to a PDF file works with or
// without an installed printer.
#include <QPrinter>

#include "app/AppContext.h"
#include "app/BusyPointer.h"
#include "grid/MainWindow.h"
#include "model/Messages.h"
#include "model/Pattern.h"
#include "print/InstructionsDocument.h"
#include "print/PrintOptionsDialog.h"
#include "print/PrintToDevice.h"
#include "print/ViewerWindow.h"

namespace gemo {

void MainWindow::printCommand(Cmd id) {
    PrintDialogHooks& hooks = printDialogHooks();
    QPrinter& printer = currentPrinter();
    switch (id) {
    case Cmd::FilePrinterSetup:
        if (app_.printerMissing) {
            messages().show("You need to set up a default printer to perform this function", "", MsgIcon::Warning,
                            MsgButtons::Ok);
            return;
        }
        if (hooks.pageSetup) hooks.pageSetup(printer);
        return;
    case Cmd::FilePrintPreview: {
        // The edit box's selection is printed once the edit box exists; until
        // then "Selected Area Only" stays disabled.
        PrintOptionsDialog dialog(*app_.pattern, geometry(), printer, std::nullopt, this);
        // Help is this window's help while the dialog is open.
        const std::function<void()> previousHelp = hooks.help;
        hooks.help = [this] { helpContents(); };
        if (hooks.showModal) hooks.showModal(dialog);
        hooks.help = previousHelp;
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
        ViewerWindow viewer(*app_.pattern, geometry(), this);
        if (hooks.showModal) hooks.showModal(viewer);
        return;
    }
    default: return;
    }
}

}  // namespace gemo
