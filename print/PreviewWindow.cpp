/*
 * Shows the print job one page at a time. RenderCurrent draws printJob().CurrentPrintPage through
 * RenderPrintPage onto a white image the size of the sheet, then shows it in a label inside a
 * scroll area. NextPage and PrevPage move that shared page number, jumping over the pattern pages
 * after LastPatternPage, and then draw again. UpdateButtons works out from the same number whether
 * a page comes before or after this one. PrintPage sends only the page shown to the printer.
 * ExportPage saves the image already drawn, so RenderCurrent must have run first.
 */
#include "print/PreviewWindow.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/BusyPointer.h"
#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "model/Messages.h"
#include "print/DetailedKey.h"
#include "print/PrintJob.h"
#include "print/PrintOptionsDialog.h"
#include "print/PrintToDevice.h"
#include "print/PrintingProgress.h"

namespace gemo {

PreviewWindow::PreviewWindow(PageRenderContext context, QPrinter& printer, bool withInstructions, int patternPages,
                             QWidget* parent)
    : QDialog(parent), context_(context), printer_(printer), withInstructions_(withInstructions),
      patternPages_(patternPages) {
    setWindowTitle("Noverel Pattern Preview");
    Picture1 = new QLabel;
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture2 = new QScrollArea(this);
    Picture2->setWidget(Picture1);
    Picture2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture2->setBackgroundRole(QPalette::Dark);
    cmdPrev = new QPushButton("&Prev Page", this);
    cmdNext = new QPushButton("&Next Page", this);
    cmdPrintPage = new QPushButton("P&rint Page", this);
    cmdExport = new QPushButton("&Export page", this);
    cmdClose = new QPushButton("&Close", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture2, 1);
    auto* buttons = new QHBoxLayout;
    // Auto-default is turned off on each button, so none of them becomes the dialog's default
    // button when it takes focus.
    for (QPushButton* b : {cmdPrev, cmdNext, cmdPrintPage, cmdExport, cmdClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(cmdPrev, &QPushButton::clicked, this, &PreviewWindow::PrevPage);
    connect(cmdNext, &QPushButton::clicked, this, &PreviewWindow::NextPage);
    connect(cmdPrintPage, &QPushButton::clicked, this, &PreviewWindow::PrintPage);
    connect(cmdExport, &QPushButton::clicked, this, &PreviewWindow::ExportPageAsked);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // Opened maximised; without a window manager to do that, as large as the
    // screen's free area.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    // Only the buttons are set here; the caller draws the first page by calling RenderCurrent.
    UpdateButtons();
}

bool PreviewWindow::RenderCurrent() {
    const SheetSize& sheet = context_.layout.sheet();
    // The surface is exactly as large as the sheet, at the screen's scale.
    const DeviceInfo device = context_.geometry.screenDevice(DrawTarget::Printer);
    // The sheet size is divided by the device's per-pixel scale, so a 12240-wide sheet at a tppX
    // of 15 gives an image 816 pixels wide.
    page_ = QImage(qRound(sheet.width / device.tppX), qRound(sheet.height / device.tppY), QImage::Format_RGB32);
    // An RGB32 image starts with undefined pixels, so it is filled white first; the renderer then
    // draws only the marks on the page.
    page_.fill(Qt::white);
    PrintingProgress progress(this);
    progress.setCaption(PrintingProgress::CaptionFor(true, printJob().CurrentPrintPage, patternPages_));
    progress.show();
    bool done = false;
    {
        // The inner block ends the surface and the busy pointer before the image is turned into a
        // pixmap.
        ImageSurface surface(page_, device, Qt::white);
        BusyPointer busy;
        // A cancellation left over from an earlier page would otherwise still count;
        // RenderPrintPage sets the flag again if this page is cancelled.
        printJob().PrintCancelled = false;
        done = RenderPrintPage(surface, QSizeF(sheet.width, sheet.height), context_, progress.callback());
    }
    progress.close();
    // The image is shown even when rendering was cancelled, so a partly drawn page stays on
    // screen.
    Picture1->setPixmap(QPixmap::fromImage(page_));
    Picture1->resize(page_.size());
    return done;
}

void PreviewWindow::NextPage() {
    PrintJob& job = printJob();
    // Pages after the chosen pattern pages are numbered after the whole pattern's pages. With 12
    // pattern pages and pages 3 to 5 chosen, Next on page 5 goes to 13 and skips pages 6 to 12.
    if (job.CurrentPrintPage == job.LastPatternPage) job.CurrentPrintPage = static_cast<int16_t>(patternPages_ + 1);
    else ++job.CurrentPrintPage;
    // Each new page is shown from its top-left corner.
    Picture2->horizontalScrollBar()->setValue(0);
    Picture2->verticalScrollBar()->setValue(0);
    UpdateButtons();
    RenderCurrent();
}

void PreviewWindow::PrevPage() {
    PrintJob& job = printJob();
    --job.CurrentPrintPage;
    // From the first instructions page back to the last chosen pattern page.
    if (job.CurrentPrintPage > job.LastPatternPage && job.CurrentPrintPage <= patternPages_)
        job.CurrentPrintPage = job.LastPatternPage;
    Picture2->horizontalScrollBar()->setValue(0);
    Picture2->verticalScrollBar()->setValue(0);
    UpdateButtons();
    RenderCurrent();
}

void PreviewWindow::UpdateButtons() {
    const PrintJob& job = printJob();
    // Prev is off on the first page chosen, and is not limited in any other way.
    cmdPrev->setEnabled(job.CurrentPrintPage != job.FirstPrintPage);
    // After the chosen pattern pages come the detailed key's pages, then the
    // instructions pages.
    const int keyPages = context_.detailedKey ? context_.detailedKey->PageCount() : 0;
    // Without a key or instructions, the last chosen pattern page is the end. Otherwise the end is
    // the last page after the whole pattern: for 12 pattern pages, 2 key pages and 3 instructions
    // pages, that is page 17.
    const bool last = (job.CurrentPrintPage == job.LastPatternPage && !withInstructions_ && keyPages == 0) ||
                      job.CurrentPrintPage == patternPages_ + keyPages + (withInstructions_ ? job.InstructionsPageCount : 0);
    cmdNext->setEnabled(!last);
}

void PreviewWindow::PrintPage() {
    PrintDialogHooks& hooks = printDialogHooks();
    // When the printer confirmation returns false, nothing is printed.
    if (hooks.confirmPrinter && !hooks.confirmPrinter(printer_)) return;
    PrintJob& job = printJob();
    job.PreviewMode = false;
    PrintingProgress progress(this);
    progress.setCaption(PrintingProgress::CaptionFor(false, job.CurrentPrintPage, patternPages_,
                                                     context_.detailedKey ? context_.detailedKey->PageCount() : 0));
    progress.show();
    const int page = job.CurrentPrintPage;
    const PrintOutcome outcome = PrintPages(printer_, {page}, context_, progress.callback());
    // The half-made printer job is thrown away when it is cancelled.
    if (outcome == PrintOutcome::Cancelled) printer_.abort();
    // The page number is set back to the page shown, so Prev and Next carry on from it whatever
    // printing left there.
    job.CurrentPrintPage = static_cast<int16_t>(page);
    progress.close();
    if (outcome == PrintOutcome::TooLarge)
        messages().show(kNotEnoughMemoryToPrint, "Print", MsgIcon::Error, MsgButtons::Ok);
    job.PreviewMode = true;
}

bool PreviewWindow::ExportPage(const QString& path) {
    QString file = path;
    // A name with any extension keeps it. "x.png" is still written as BMP data, because the format
    // is always forced to BMP.
    if (QFileInfo(file).suffix().isEmpty()) file += ".BMP";
    if (!page_.save(file, "BMP")) {
        messages().show("Cannot write " + QFileInfo(file).fileName().toStdString(), "", MsgIcon::Warning,
                        MsgButtons::Ok);
        return false;
    }
    return true;
}

void PreviewWindow::ExportPageAsked() {
    QFileDialog dialog(this, "Export Pattern Print Page", QString(), "Windows Bitmap (*.BMP *.bmp)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("BMP");
    // With this option off, the dialog asks before an existing file is overwritten.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Nothing happens when the dialog is cancelled or returns no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    ExportPage(dialog.selectedFiles().first());
}

}  // namespace gemo
