#pragma once
// The "Print" dialog: printer, print scale (or fit to one page), what to
// print, the page range; Print and Preview. Its rules are methods tests can
// call; the platform dialogs and the modal windows it opens go through hooks.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "grid/DrawTarget.h"
#include "print/InstructionsDocument.h"
#include "print/PageLayout.h"
#include "print/TextMeasure.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace gemo {

class DetailedKey;
class GridGeometry;
class NumericKeyEventFilter;
class Pattern;

// The edit box's selection as a pattern of its own and where it lies in the
// open pattern.
struct PrintSelection {
    const Pattern* pattern = nullptr;
    SquareRect rect;
};

// Windows and platform dialogs the print dialog opens; tests replace them.
struct PrintDialogHooks {
    // The platform's print dialog before printing (printer or PDF file);
    // false when cancelled.
    std::function<bool(QPrinter&)> confirmPrinter;
    // The platform's page set-up dialog; false when cancelled.
    std::function<bool(QPrinter&)> pageSetup;
    // Shows a modal window and waits for it to close.
    std::function<void(QDialog&)> showModal;
    // The Options dialog on its printouts tab.
    std::function<void()> advancedSetup;
    // Builds cut lines around the stitched areas (with its progress window)
    // when cut lines are to be printed and the design has none.
    std::function<void(Pattern&)> generateCutLines;
    // Help on the print dialog (topic 500).
    std::function<void()> help;
};
PrintDialogHooks& printDialogHooks();

// The printer the program prints to: the system's default printer, or a PDF
// file when there is none. It lives for the whole run.
QPrinter& currentPrinter();

// The layout settings of the options.
LayoutSettings CurrentLayoutSettings();

class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    PrintOptionsDialog(Pattern& openPattern, GridGeometry& geometry, QPrinter& printer,
                       std::optional<PrintSelection> selection = std::nullopt, QWidget* parent = nullptr);
    ~PrintOptionsDialog() override;

    bool ValidatePrintEntries();
    void UpdatePageTotal();
    int16_t patternPageCount() const { return pageCount_; }
    int16_t instructionsPageCount() const;
    // The page layout for the current printer and settings.
    PageLayout& layout() { return *layout_; }
    InstructionsDocument& instructions() { return instructions_; }

    // Fills the print job for Print (false) or Preview (true); false when
    // the entries are refused or the job cannot be printed.
    bool PrepareJob(bool preview);
    // The two buttons.
    void Print();
    void Preview();
    void PrinterSetup();

    QLabel* lblPrinter;
    QPushButton* cmdPrinterSetup;
    QLabel* lblGSPI;
    QLineEdit* txtGSPI;
    QCheckBox* chkFitPage;
    QComboBox* cmbStitchesAs;
    QCheckBox* chkSelectedOnly;
    QCheckBox* chkPrintInstructions;
    QCheckBox* chkPrintGridLines;
    QCheckBox* chkOutlineStitch;
    QCheckBox* chkPrintOutlineMarks;
    QCheckBox* chkDetailedKey;
    QPushButton* cmdAdvanced;
    QRadioButton* optAll;
    QRadioButton* optPages;
    QLineEdit* txtFromPage;
    QLabel* lblPages;
    QLineEdit* txtToPage;
    QPushButton* cmdPrint;
    QPushButton* cmdPreview;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void load();
    void rebuildLayout();
    // After the printer or its paper changed: the layout, the fit, the
    // instructions and the page total for the sheet now chosen.
    void printerChanged();
    // The page range handed to the system's print dialog and taken back.
    void offerPageRange();
    void takePageRange();
    void gspiChanged();
    void fitChanged();
    void selectedOnlyChanged();
    void pagesOptionChanged();
    void recomputeFit();
    bool metric() const;
    const Pattern& printPattern() const;
    // Asks about margins outside the printable area; true when they were raised.
    bool checkMargins();

    Pattern& open_;
    GridGeometry& geometry_;
    QPrinter& printer_;
    std::optional<PrintSelection> selection_;
    std::unique_ptr<FontTextMeasure> measure_;
    std::unique_ptr<PageLayout> layout_;
    InstructionsDocument instructions_;
    // The detailed key's pages when it is printed; laid out again with the
    // page total.
    std::unique_ptr<DetailedKey> key_;
    int keyPageCount() const;
    void rebuildKey();
    int16_t pageCount_ = 0;
    bool loading_ = false;
    bool cutLinesPrepared_ = false;
};

}  // namespace gemo
