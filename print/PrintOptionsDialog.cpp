/*
 * Runs the Print dialog. Most choices are written straight into the shared options, and the dialog
 * keeps a PageLayout, built from the printer's sheet and those options, to count the pages. The
 * total shown is the pattern pages, then the detailed key's pages, then the instructions pages.
 * Changing the printer, the units, the cut lines or the squares per inch rebuilds or adjusts the
 * layout and counts the pages again. Print and Preview both pass through PrepareJob, which checks
 * the entries, fills the shared PrintJob and applies the size limits before PrintPages or
 * PreviewWindow draws anything. printDialogHooks holds callbacks that can be replaced for the
 * system dialogs and for modal display.
 */
#include "print/PrintOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/AnsiText.h"
#include "app/BusyPointer.h"
#include "app/CenterForm.h"
#include "app/NumericKeyFilter.h"
#include "app/YarnSettingsStore.h"
#include "app/OptionParse.h"
#include "grid/GridGeometry.h"
#include "grid/SymbolDrawing.h"
#include "model/Messages.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"
#include "print/DetailedKey.h"
#include "print/PreviewWindow.h"
#include "print/PrintJob.h"
#include "print/PrintToDevice.h"
#include "print/PrintingProgress.h"

namespace gemo {

namespace {

double valueOf(const QString& text) { return Val(toAnsi(text)); }

// "#.0": one decimal, no zero before the point.
QString formatOneDecimal(double v) {
    QString s = QString::number(v, 'f', 1);
    // For example, 0.254 becomes "0.3" and then ".3", while 10.16 stays "10.2".
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    return s;
}

int16_t pageValue(const QString& text) {
    const double v = roundHalfEven(valueOf(text));
    // The value is clamped to the int16_t range before the cast, so an entry of 99999 becomes
    // 32767 instead of overflowing.
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

QString printerName(const QPrinter& printer) {
    // For PDF output the label names the file format, because there is no printer name to show.
    return printer.outputFormat() == QPrinter::PdfFormat ? QStringLiteral("PDF file") : printer.printerName();
}

// Always returns false, so a failed check can be written as a single return fail(...).
bool fail(const std::string& text, QWidget* focus) {
    messages().show(text, "Print", MsgIcon::Warning, MsgButtons::Ok);
    if (focus) focus->setFocus();
    return false;
}

}  // namespace

PrintDialogHooks& printDialogHooks() {
    // The hooks are built once. Only confirmPrinter, pageSetup and showModal get defaults;
    // advancedSetup, help and generateCutLines stay empty, so their steps do nothing until someone
    // sets them.
    static PrintDialogHooks hooks = [] {
        PrintDialogHooks h;
        h.confirmPrinter = [](QPrinter& printer) {
            QPrintDialog dialog(&printer);
            // The system dialog's "selection" choice is hidden, because printing only the
            // selection is chosen in this dialog instead.
            dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
            return dialog.exec() == QDialog::Accepted;
        };
        h.pageSetup = [](QPrinter& printer) {
            QPageSetupDialog dialog(&printer);
            return dialog.exec() == QDialog::Accepted;
        };
        h.showModal = [](QDialog& d) { d.exec(); };
        return h;
    }();
    return hooks;
}

QPrinter& currentPrinter() {
    // One high-resolution printer is kept for the whole program, so choices made in the system
    // dialogs carry over to the next time the dialog opens. The PDF set-up runs only on the first
    // call.
    static QPrinter printer(QPrinter::HighResolution);
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        // Without a printer the job goes to a PDF file, which behaves like a
        // printer with a small unprintable border.
        if (QPrinterInfo::availablePrinters().isEmpty() || printer.outputFormat() == QPrinter::PdfFormat) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setResolution(kReferenceDpi);
            // Page margins are given in points, 72 to the inch, so the border constant in inches
            // is scaled by 72.
            const double border = kPdfBorderInches * 72;
            printer.setPageMargins(QMarginsF(border, border, border, border), QPageLayout::Point);
            printer.setOutputFileName(
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/pattern.pdf");
        }
    }
    return printer;
}

LayoutSettings CurrentLayoutSettings() {
    const Options& o = options();
    return {o.LeftMargin, o.RightMargin, o.TopMargin, o.BottomMargin, o.GSPI, o.PrintPageNumbers, o.PrintCutLines};
}

// Custom hints that ask only for a title bar leave the window without close, minimise or maximise
// buttons, so it closes through Print or Cancel.
PrintOptionsDialog::PrintOptionsDialog(Pattern& openPattern, GridGeometry& geometry, QPrinter& printer,
                                       std::optional<PrintSelection> selection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), open_(openPattern),
      geometry_(geometry), printer_(printer), selection_(selection) {
    setWindowTitle("Print");
    build();
    load();
    adjustSize();
    CenterForm(this, 1);
}

PrintOptionsDialog::~PrintOptionsDialog() {
    // Closing the dialog clears the print pattern.
    printJob().printPattern = nullptr;
    printJob().selection.reset();
}

void PrintOptionsDialog::build() {
    lblPrinter = new QLabel;
    cmdPrinterSetup = new QPushButton("Printer &Setup");
    auto* printerFrame = new QGroupBox("Printer");
    auto* printerRow = new QHBoxLayout(printerFrame);
    printerRow->addWidget(new QLabel("Name:"));
    printerRow->addWidget(lblPrinter, 1);
    printerRow->addWidget(cmdPrinterSetup);

    lblGSPI = new QLabel("Grid Squares Per Inch:");
    txtGSPI = new QLineEdit;
    chkFitPage = new QCheckBox("Fit entire pattern to single page");
    auto* sizeFrame = new QGroupBox("Print Size");
    auto* sizeGrid = new QGridLayout(sizeFrame);
    sizeGrid->addWidget(lblGSPI, 0, 0);
    sizeGrid->addWidget(txtGSPI, 0, 1);
    sizeGrid->addWidget(chkFitPage, 1, 0, 1, 2);

    cmbStitchesAs = new QComboBox;
    chkSelectedOnly = new QCheckBox("Selected Area Only");
    chkPrintInstructions = new QCheckBox("Print Instructions");
    chkPrintGridLines = new QCheckBox("Print Grid Lines");
    chkOutlineStitch = new QCheckBox("Outline Stitches");
    chkPrintOutlineMarks = new QCheckBox("Print Canvas Cut Lines");
    chkDetailedKey = new QCheckBox("Detailed key");
    cmdAdvanced = new QPushButton("&Advanced Setup");
    auto* optionsFrame = new QGroupBox("Print Options");
    auto* optionsLayout = new QVBoxLayout(optionsFrame);
    auto* stitchesRow = new QHBoxLayout;
    stitchesRow->addWidget(new QLabel("Print Stitches As:"));
    stitchesRow->addWidget(cmbStitchesAs, 1);
    optionsLayout->addLayout(stitchesRow);
    for (QWidget* w : std::initializer_list<QWidget*>{chkSelectedOnly, chkPrintInstructions, chkPrintGridLines,
                                                      chkOutlineStitch, chkPrintOutlineMarks, chkDetailedKey, cmdAdvanced})
        optionsLayout->addWidget(w);

    optAll = new QRadioButton("All");
    optPages = new QRadioButton("Pages:");
    txtFromPage = new QLineEdit;
    lblPages = new QLabel("to");
    txtToPage = new QLineEdit;
    auto* rangeFrame = new QGroupBox("Page Range");
    auto* rangeGrid = new QGridLayout(rangeFrame);
    rangeGrid->addWidget(optAll, 0, 0, 1, 4);
    rangeGrid->addWidget(optPages, 1, 0);
    rangeGrid->addWidget(txtFromPage, 1, 1);
    rangeGrid->addWidget(lblPages, 1, 2);
    rangeGrid->addWidget(txtToPage, 1, 3);

    cmdHelp = new QPushButton("&Help");
    cmdPrint = new QPushButton("&Print");
    cmdPreview = new QPushButton("Pre&view");
    cmdCancel = new QPushButton("Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    for (QPushButton* b : {cmdPrint, cmdPreview, cmdCancel}) buttons->addWidget(b);
    cmdPrint->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerFrame);
    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(sizeFrame);
    left->addWidget(rangeFrame);
    left->addStretch();
    middle->addLayout(left);
    middle->addWidget(optionsFrame);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    new NumericKeyEventFilter(txtGSPI, 2, 2);
    new NumericKeyEventFilter(txtFromPage, 3, 0);
    new NumericKeyEventFilter(txtToPage, 3, 0);
    // Each of the three boxes is watched so that its text is selected when it gains focus (see
    // eventFilter).
    for (QLineEdit* box : {txtGSPI, txtFromPage, txtToPage}) box->installEventFilter(this);

    connect(txtGSPI, &QLineEdit::textChanged, this, &PrintOptionsDialog::gspiChanged);
    connect(chkFitPage, &QCheckBox::toggled, this, &PrintOptionsDialog::fitChanged);
    connect(cmbStitchesAs, &QComboBox::currentIndexChanged, this, [this](int i) {
        // While load fills the combo and sets its index, the handler must not write back into the
        // options; index -1 means no item is selected.
        if (!loading_ && i >= 0) options().PrintStitchesDisplayAs = static_cast<int16_t>(cmbStitchesAs->itemData(i).toInt());
    });
    connect(chkPrintGridLines, &QCheckBox::toggled, this, [](bool on) { options().PrintGridLines = on; });
    connect(chkOutlineStitch, &QCheckBox::toggled, this, [](bool on) { options().OutlineStitches = on; });
    connect(chkDetailedKey, &QCheckBox::toggled, this, [this](bool on) {
        // The key's pages are part of the total, so the count is redone whenever the key is turned
        // on or off.
        printDetailedKey() = on;
        UpdatePageTotal();
    });
    connect(chkPrintOutlineMarks, &QCheckBox::toggled, this, [this](bool on) {
        options().PrintCutLines = on;
        // The key keeps room for the cut lines' entry, so the pages may change.
        rebuildLayout();
        recomputeFit();
        UpdatePageTotal();
    });
    connect(chkPrintInstructions, &QCheckBox::toggled, this, [this] { UpdatePageTotal(); });
    connect(chkSelectedOnly, &QCheckBox::toggled, this, &PrintOptionsDialog::selectedOnlyChanged);
    connect(optAll, &QRadioButton::toggled, this, &PrintOptionsDialog::pagesOptionChanged);
    connect(optPages, &QRadioButton::toggled, this, &PrintOptionsDialog::pagesOptionChanged);
    connect(cmdPrinterSetup, &QPushButton::clicked, this, &PrintOptionsDialog::PrinterSetup);
    connect(cmdAdvanced, &QPushButton::clicked, this, [this] {
        // When the units change, the typed value is converted to the new units. For example, 10
        // per inch becomes "3.9" per cm, and 4 per cm becomes "10.2" per inch. Setting the text
        // runs gspiChanged, which stores the new value per inch.
        const std::string unitsBefore = options().Units;
        if (printDialogHooks().advancedSetup) printDialogHooks().advancedSetup();
        if (options().Units != unitsBefore) {
            const double v = valueOf(txtGSPI->text());
            lblGSPI->setText(metric() ? "Grid Squares Per CM" : "Grid Squares Per Inch:");
            txtGSPI->setText(formatOneDecimal(metric() ? v / 2.54 : v * 2.54));
        }
        rebuildLayout();
        recomputeFit();
        UpdatePageTotal();
    });
    // The Options dialog is reached from here once it exists.
    cmdAdvanced->setEnabled(static_cast<bool>(printDialogHooks().advancedSetup));
    connect(cmdPrint, &QPushButton::clicked, this, &PrintOptionsDialog::Print);
    connect(cmdPreview, &QPushButton::clicked, this, &PrintOptionsDialog::Preview);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        if (printDialogHooks().help) printDialogHooks().help();
    });
}

// Any Units value other than "inches", in any letter case, counts as metric.
bool PrintOptionsDialog::metric() const { return QString::fromStdString(options().Units).toLower() != "inches"; }

const Pattern& PrintOptionsDialog::printPattern() const {
    // The selection's pattern is used only when the box is ticked and a selection was given.
    return chkSelectedOnly->isChecked() && selection_ ? *selection_->pattern : open_;
}

void PrintOptionsDialog::rebuildLayout() {
    // The measure is rebuilt first, because the new layout is built over *measure_.
    measure_ = std::make_unique<FontTextMeasure>(TextInfoFont(options()));
    layout_ = std::make_unique<PageLayout>(SheetOf(printer_.pageLayout()), CurrentLayoutSettings(), *measure_);
}

void PrintOptionsDialog::load() {
    // While loading_ is set, the combo handler, gspiChanged and UpdatePageTotal do nothing as the
    // controls are filled.
    loading_ = true;
    PrintJob& job = printJob();
    // Each opening starts by printing the whole open pattern.
    job.printPattern = &open_;
    job.selection.reset();
    rebuildLayout();
    lblPrinter->setText(printerName(printer_) + " ");
    cmbStitchesAs->addItem("Color Yarn", 1);
    cmbStitchesAs->addItem("Gray Scale Yarn", 2);
    cmbStitchesAs->addItem("None", -1);
    cmbStitchesAs->addItem("Symbols", kSymbolsColourMode);
    // When the stored mode matches no item, findData returns -1 and the first item, Color Yarn, is
    // chosen.
    cmbStitchesAs->setCurrentIndex(std::max(0, cmbStitchesAs->findData(options().PrintStitchesDisplayAs)));
    chkPrintGridLines->setChecked(options().PrintGridLines);
    chkOutlineStitch->setChecked(options().OutlineStitches);
    chkPrintOutlineMarks->setChecked(options().PrintCutLines);
    chkDetailedKey->setChecked(printDetailedKey());
    chkSelectedOnly->setEnabled(selection_.has_value());
    optAll->setChecked(true);
    loading_ = false;
    // loading_ is cleared before the text is set, so the change reaches gspiChanged. The direct
    // call at 602 covers the case where the text did not change and no signal fires.
    if (metric()) {
        lblGSPI->setText("Grid Squares Per CM");
        // GSPI is stored per inch, so it is shown per cm by dividing by 2.54.
        txtGSPI->setText(formatOneDecimal(options().GSPI / 2.54));
    } else {
        // The 'g' format drops trailing zeros, so 10 is shown as "10" and 12.5 as "12.5".
        txtGSPI->setText(QString::number(options().GSPI, 'g', 15));
    }
    gspiChanged();
    instructions_.Build(open_, layout_->sheet(), CurrentLayoutSettings());
    job.InstructionsPageCount = instructions_.PageCount();
    UpdatePageTotal();
    // With All selected this sets From to 1 and turns off the range boxes.
    pagesOptionChanged();
}

int16_t PrintOptionsDialog::instructionsPageCount() const { return instructions_.PageCount(); }

int PrintOptionsDialog::keyPageCount() const { return key_ ? key_->PageCount() : 0; }

void PrintOptionsDialog::rebuildKey() {
    // The key to shop from: the yarn amounts as Tools -> Yarn Amounts gives them.
    key_.reset();
    // Without a key, keyPageCount is 0.
    if (!chkDetailedKey->isChecked() || !layout_) return;
    const YarnSettings settings = LoadYarnSettings();
    const double skeinYards = LoadSkeinYards(fromAnsi(open_.Pal.GetManuDesc(1)).trimmed());
    // Yarn amounts are worked out for the open pattern, while the key is also given the pattern
    // actually printed.
    key_ = std::make_unique<DetailedKey>(open_, printPattern(), ComputeYarnAmounts(open_, settings, skeinYards),
                                         *layout_, *measure_, skeinYards);
}

void PrintOptionsDialog::UpdatePageTotal() {
    // This does nothing during load or before a layout exists.
    if (loading_ || !layout_) return;
    pageCount_ = layout_->PatternPageCount(printPattern(), open_);
    rebuildKey();
    const int total =
        pageCount_ + keyPageCount() + (chkPrintInstructions->isChecked() ? instructionsPageCount() : 0);
    txtToPage->setText(QString::number(total));
    optAll->setText(total == 1 ? "All:   (1 Page)" : "All:   (" + QString::number(total) + " Pages)");
}

void PrintOptionsDialog::gspiChanged() {
    if (loading_) return;
    const double v = valueOf(txtGSPI->text());
    // Empty, zero or negative entries are ignored, and the last good GSPI is kept.
    if (v <= 0) return;
    // In metric, 4 per cm is stored as 10.16 per inch.
    options().GSPI = metric() ? v * 2.54 : v;
    layout_->setGspi(options().GSPI);
    UpdatePageTotal();
}

void PrintOptionsDialog::recomputeFit() {
    if (!chkFitPage->isChecked()) return;
    const int16_t fit = layout_->FitPatternToPage(printPattern(), open_);
    // FitPatternToPage returns whole squares per inch; setting the text runs gspiChanged, which
    // stores the value and counts the pages again.
    txtGSPI->setText(metric() ? formatOneDecimal(fit / 2.54) : QString::number(fit));
}

void PrintOptionsDialog::fitChanged() {
    const bool fit = chkFitPage->isChecked();
    // While fitting is on, the squares-per-inch entry is set by recomputeFit and cannot be typed
    // in.
    lblGSPI->setEnabled(!fit);
    txtGSPI->setEnabled(!fit);
    recomputeFit();
}

void PrintOptionsDialog::selectedOnlyChanged() {
    PrintJob& job = printJob();
    const bool selected = chkSelectedOnly->isChecked() && selection_;
    job.printPattern = selected ? selection_->pattern : &open_;
    // The rectangle is kept so the printed grid is numbered as in the full pattern.
    if (selected) job.selection = selection_->rect;
    else job.selection.reset();
    recomputeFit();
    // The page count differs between the selection and the whole pattern, so the range goes back
    // to All.
    optAll->setChecked(true);
    UpdatePageTotal();
    pagesOptionChanged();
}

void PrintOptionsDialog::pagesOptionChanged() {
    const bool range = optPages->isChecked();
    // In All mode, From is 1 and UpdatePageTotal puts the total into To.
    if (!range) {
        txtFromPage->setText("1");
        UpdatePageTotal();
    }
    txtFromPage->setEnabled(range);
    txtToPage->setEnabled(range);
    lblPages->setEnabled(range);
}

bool PrintOptionsDialog::ValidatePrintEntries() {
    // The total is counted the same way as in UpdatePageTotal. The checks run in order: squares
    // per inch, From, To, then the range. With a total of 11, To = 12 fails with the message
    // naming 11.
    const int total =
        pageCount_ + keyPageCount() + (chkPrintInstructions->isChecked() ? instructionsPageCount() : 0);
    if (valueOf(txtGSPI->text()) == 0)
        return fail("Stitches per inch can not be 0.  Please enter a valid entry here.", txtGSPI);
    const int16_t from = pageValue(txtFromPage->text()), to = pageValue(txtToPage->text());
    if (from == 0) return fail("The starting print page can not be 0.  Please enter a valid entry here.", txtFromPage);
    if (to == 0) return fail("The Ending print page can not be 0.  Please enter a valid entry here.", txtToPage);
    if (to < from)
        return fail("The ending print page must be greater then the starting print page.  Please enter a valid "
                    "entry here.",
                    txtFromPage);
    if (to > total) return fail("The ending page can not be larger " + std::to_string(total) + ".", txtToPage);
    return true;
}

bool PrintOptionsDialog::checkMargins() {
    // With no fix returned, the margins are fine and nothing changes.
    const auto fix = layout_->MarginsToAdjust();
    if (!fix) return false;
    const MsgAnswer answer = messages().show(
        "One or more of your margins are outside the printable area for your printer.\n\nDo you wish to "
        "automatically adjust?",
        "", MsgIcon::Question, MsgButtons::YesNo);
    // Yes writes the suggested margins into the options and rebuilds the layout. The method
    // returns true only when the margins were actually changed.
    if (answer == MsgAnswer::Yes) {
        Options& o = options();
        o.LeftMargin = fix->left;
        o.RightMargin = fix->right;
        o.TopMargin = fix->top;
        o.BottomMargin = fix->bottom;
        rebuildLayout();
        return true;
    }
    return false;
}

bool PrintOptionsDialog::PrepareJob(bool preview) {
    if (!ValidatePrintEntries()) return false;
    BusyPointer busy;
    PrintJob& job = printJob();
    job.PreviewMode = preview;
    job.PrintCancelled = false;
    const bool withInstructions = chkPrintInstructions->isChecked();
    // Printing and previewing both start at From.
    job.FirstPrintPage = job.CurrentPrintPage = pageValue(txtFromPage->text());
    // The key and instructions pages are taken off the end of the range. For example, To = 11 with
    // 2 key pages and 3 instructions pages gives 6 as the last pattern page.
    job.LastPatternPage = static_cast<int16_t>(pageValue(txtToPage->text()) - keyPageCount() -
                                               (withInstructions ? instructionsPageCount() : 0));
    // checkMargins is evaluated first, so the margin question is asked whatever range is chosen;
    // only with All is the last pattern page counted again.
    if (checkMargins() && optAll->isChecked()) {
        // Raised margins may change the page count; "All" stays all.
        UpdatePageTotal();
        job.LastPatternPage = pageCount_;
    }
    // The stored squares per inch is applied to the layout, which checkMargins may have just
    // rebuilt, before the size checks below use it.
    layout_->setGspi(options().GSPI);
    // The key is laid out on the sheet and margins the job prints with.
    if (key_) rebuildKey();
    // A page holds at least one square, and a job has an end.
    if (layout_->SquareTooLarge(printPattern(), open_)) {
        fail("A grid square at this size is larger than the printable area of the page.  Please enter more grid "
             "squares per inch.",
             txtGSPI);
        return false;
    }
    const int64_t pages = layout_->TotalPages(printPattern(), open_);
    // The message gives the number of pages needed, so the user can see how far over the limit the
    // job is.
    if (pages > PageLayout::kMaxPages) {
        fail("This pattern would need " + std::to_string(pages) + " pages at this size; at most " +
                 std::to_string(PageLayout::kMaxPages) +
                 " can be printed.  Please enter more grid squares per inch or fit the pattern to a single page.",
             txtGSPI);
        return false;
    }
    if (withInstructions) {
        // The instructions are laid out on the final sheet and margins, and only when they will be
        // printed.
        instructions_.Build(open_, layout_->sheet(), CurrentLayoutSettings());
        job.InstructionsPageCount = instructions_.PageCount();
    }
    // Cut lines to print are generated first when the design has none, once
    // per opening of the dialog.
    if (options().PrintCutLines && !cutLinesPrepared_) {
        if (open_.GetAutoOutlineCount() == 0 && printDialogHooks().generateCutLines)
            printDialogHooks().generateCutLines(open_);
        // The flag is set even when no generator is hooked in or cut lines already exist, so the
        // check runs at most once per opening.
        cutLinesPrepared_ = true;
    }
    return true;
}

void PrintOptionsDialog::offerPageRange() {
    // The system's print dialog starts from the range chosen here.
    if (optPages->isChecked()) {
        printer_.setPrintRange(QPrinter::PageRange);
        // Both ends are kept at 1 or more when passed to the printer.
        printer_.setFromTo(std::max<int>(1, pageValue(txtFromPage->text())),
                           std::max<int>(1, pageValue(txtToPage->text())));
    } else {
        printer_.setPrintRange(QPrinter::AllPages);
        // All clears any ranges left from an earlier print.
        printer_.setPageRanges(QPageRanges());
    }
}

void PrintOptionsDialog::takePageRange() {
    // A range the system dialog returns becomes the Pages choice here; otherwise this falls back
    // to All and counts again.
    if (printer_.printRange() == QPrinter::PageRange && printer_.fromPage() > 0) {
        optPages->setChecked(true);
        txtFromPage->setText(QString::number(printer_.fromPage()));
        txtToPage->setText(QString::number(printer_.toPage()));
    } else {
        // "All" covers the whole job, which the new paper may have changed.
        optAll->setChecked(true);
        pagesOptionChanged();
    }
}

void PrintOptionsDialog::Print() {
    // Entries are checked before the system dialog opens. PrepareJob checks them again after the
    // dialog may have changed the range.
    if (!ValidatePrintEntries()) return;
    PrintDialogHooks& hooks = printDialogHooks();
    if (hooks.confirmPrinter) {
        offerPageRange();
        if (!hooks.confirmPrinter(printer_)) return;
        // The printer, its paper and orientation may have changed: the pages
        // are counted again on the sheet now chosen, before the range is taken.
        printerChanged();
        takePageRange();
    }
    if (!PrepareJob(false)) return;
    PrintJob& job = printJob();
    const bool withInstructions = chkPrintInstructions->isChecked();
    PageRenderContext context{open_, geometry_, *layout_, &instructions_, key_.get()};
    std::vector<int> pages = JobPages(job.FirstPrintPage, job.LastPatternPage, pageCount_, instructionsPageCount(),
                                      withInstructions, keyPageCount());
    // Pages left out between the system dialog's ranges ("1-2,5") stay out.
    const QPageRanges ranges = printer_.printRange() == QPrinter::PageRange ? printer_.pageRanges() : QPageRanges();
    if (hooks.confirmPrinter && !ranges.isEmpty())
        std::erase_if(pages, [&](int page) { return page <= pageCount_ && !ranges.contains(page); });
    PrintingProgress progress(this);
    progress.show();
    const PrintOutcome outcome = PrintPages(printer_, pages, context, progress.callback(), [&](int page) {
        // The caption is updated as each page of the list starts.
        progress.setCaption(PrintingProgress::CaptionFor(false, page, pageCount_, keyPageCount()));
    });
    progress.close();
    if (outcome == PrintOutcome::TooLarge) {
        // Nothing was printed; spread over more pages it may still print.
        messages().show(kNotEnoughMemoryToPrint, "Print", MsgIcon::Error, MsgButtons::Ok);
        // The dialog stays open with focus on squares per inch, so the user can spread the design
        // over more pages.
        txtGSPI->setFocus();
        return;
    }
    if (outcome == PrintOutcome::Cancelled) printer_.abort();
    if (outcome == PrintOutcome::Failed)
        messages().show("The printer could not be started.", "Print", MsgIcon::Warning, MsgButtons::Ok);
    // The dialog closes after a print, a cancel or a printer that failed to start.
    accept();
}

void PrintOptionsDialog::Preview() {
    if (!PrepareJob(true)) return;
    PageRenderContext context{open_, geometry_, *layout_, &instructions_, key_.get()};
    PreviewWindow preview(context, printer_, chkPrintInstructions->isChecked(), pageCount_, this);
    // If the first page is cancelled, the preview window is never shown.
    if (!preview.RenderCurrent()) return;
    preview.UpdateButtons();
    if (printDialogHooks().showModal) printDialogHooks().showModal(preview);
    // The job leaves preview mode once the window is closed.
    printJob().PreviewMode = false;
}

void PrintOptionsDialog::PrinterSetup() {
    PrintDialogHooks& hooks = printDialogHooks();
    // If page setup is cancelled, nothing changes. With no hook at all, the dialog still counts
    // again.
    if (hooks.pageSetup && !hooks.pageSetup(printer_)) return;
    printerChanged();
}

void PrintOptionsDialog::printerChanged() {
    // The layout is rebuilt first, because the fit, the instructions and the count all read the
    // new sheet from it.
    rebuildLayout();
    lblPrinter->setText(printerName(printer_) + " ");
    recomputeFit();
    instructions_.Build(open_, layout_->sheet(), CurrentLayoutSettings());
    printJob().InstructionsPageCount = instructions_.PageCount();
    UpdatePageTotal();
}

bool PrintOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

}  // namespace gemo
