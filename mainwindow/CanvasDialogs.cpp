/*
 * Two modal dialogs that only gather choices for the window's commands. In the colour dialog, row
 * i of each combo box is palette entry i + 1, and every change to a combo box or to the edit-box
 * option runs refresh, which recounts through CountColourReplacements and disables both actions
 * when the two entries match; Replace and Swap store their action before closing. The canvas
 * dialog turns four side margins into a new size shown live and refuses to close on a size outside
 * kMinCanvasSide..kMaxCanvasSide. After exec the caller reads action(), from(), to(), within() or
 * margins().
 */
#include "mainwindow/CanvasDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/AnsiText.h"
#include "app/HelpGuide.h"
#include "grid/DrawSurface.h"
#include "model/Messages.h"
#include "model/Pattern.h"

namespace gemo {

namespace {

// The palette's entries as the list of a combo box: swatch, number, description.
void fillEntries(QComboBox* box, const Pattern& pattern) {
    // Row i - 1 holds entry i; from() and to() depend on that by adding 1 to the row.
    const Palette& pal = pattern.Pal;
    box->setIconSize(QSize(24, 14));
    for (int i = 1; i <= pal.GetEntriesCount(); ++i) {
        QPixmap swatch(24, 14);
        swatch.fill(toQColor(pal.GetFlossRGB(i)));
        box->addItem(QIcon(swatch), QStringLiteral("%1  %2").arg(i).arg(fromAnsi(pal.GetFlossShortDesc(i))));
    }
}

// Only exactly one takes the singular.
QString stitchesText(int32_t n) { return n == 1 ? QStringLiteral("1 stitch") : QStringLiteral("%1 stitches").arg(n); }

}  // namespace

ReplaceColourDialog::ReplaceColourDialog(const Pattern& pattern, int16_t currentColour, std::optional<BoxRect> box,
                                         QWidget* parent)
    : QDialog(parent), pattern_(pattern), box_(box) {
    setWindowTitle(QStringLiteral("Replace Color"));
    cmbFrom = new QComboBox(this);
    cmbTo = new QComboBox(this);
    fillEntries(cmbFrom, pattern);
    fillEntries(cmbTo, pattern);
    const int entries = pattern.Pal.GetEntriesCount();
    // A current colour outside 1..entries, such as 0, starts on the first row.
    const int first = currentColour >= 1 && currentColour <= entries ? currentColour - 1 : 0;
    cmbFrom->setCurrentIndex(first);
    // The target starts one row after the source and wraps: with 5 entries and colour 5, "from" is
    // row 4 and "to" row 0. With one entry both match, and refresh disables Replace and Swap.
    cmbTo->setCurrentIndex(entries > 1 ? (first + 1) % entries : first);

    auto* form = new QFormLayout;
    auto* fromLabel = new QLabel(QStringLiteral("&Stitches of:"), this);
    fromLabel->setBuddy(cmbFrom);
    auto* toLabel = new QLabel(QStringLiteral("&Become:"), this);
    toLabel->setBuddy(cmbTo);
    form->addRow(fromLabel, cmbFrom);
    form->addRow(toLabel, cmbTo);

    auto* where = new QGroupBox(QStringLiteral("Where"), this);
    optWhole = new QRadioButton(QStringLiteral("The &whole design"), where);
    optBox = new QRadioButton(QStringLiteral("Inside the &edit box only"), where);
    // Without an edit box only the whole design can be chosen; with one, the box is chosen first.
    optBox->setEnabled(box_.has_value());
    (box_ ? optBox : optWhole)->setChecked(true);
    auto* whereLayout = new QVBoxLayout(where);
    whereLayout->addWidget(optWhole);
    whereLayout->addWidget(optBox);

    lblCount = new QLabel(this);
    lblCount->setWordWrap(true);

    cmdReplace = new QPushButton(QStringLiteral("&Replace"), this);
    cmdSwap = new QPushButton(QStringLiteral("Sw&ap"), this);  // "&w" is the whole design's
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdReplace->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    for (QPushButton* b : {cmdReplace, cmdSwap, cmdCancel}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(where);
    layout->addWidget(lblCount);
    layout->addLayout(buttons);

    connect(cmbFrom, &QComboBox::currentIndexChanged, this, &ReplaceColourDialog::refresh);
    connect(cmbTo, &QComboBox::currentIndexChanged, this, &ReplaceColourDialog::refresh);
    connect(optBox, &QRadioButton::toggled, this, &ReplaceColourDialog::refresh);
    connect(cmdReplace, &QPushButton::clicked, this, [this] { finish(Action::Replace); });
    connect(cmdSwap, &QPushButton::clicked, this, [this] { finish(Action::Swap); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // showHelp may be left empty; the button and key then do nothing.
    const auto help = [this] {
        if (showHelp) showHelp(kHelpContext);
    };
    connect(cmdHelp, &QPushButton::clicked, this, help);
    bindHelpKey(this, help);
    // Run once so the label and buttons match the starting choices before any signal fires.
    refresh();
    cmbFrom->setFocus();
}

std::optional<BoxRect> ReplaceColourDialog::within() const {
    // The box counts only when its option is checked and a box was given.
    if (optBox->isChecked() && box_) return box_;
    return std::nullopt;
}

void ReplaceColourDialog::refresh() {
    const bool two = from() != to();
    cmdReplace->setEnabled(two);
    cmdSwap->setEnabled(two);
    if (!two) {
        lblCount->setText(QStringLiteral("Choose two different colors."));
        return;
    }
    // The fourth argument asks for a replace here and a swap on the next line; both counts use the
    // same rectangle within() gives.
    const int32_t replaced = CountColourReplacements(pattern_, from(), to(), false, within());
    const int32_t swapped = CountColourReplacements(pattern_, from(), to(), true, within());
    lblCount->setText(QStringLiteral("Replace changes %1; Swap changes %2.")
                          .arg(stitchesText(replaced), stitchesText(swapped)));
}

void ReplaceColourDialog::finish(Action action) {
    // Stored before accept so the caller reads it after exec; Cancel rejects and leaves
    // Action::None.
    action_ = action;
    accept();
}

CanvasSizeDialog::CanvasSizeDialog(int width, int height, QWidget* parent)
    : QDialog(parent), width_(width), height_(height) {
    setWindowTitle(QStringLiteral("Canvas Size"));
    auto* current = new QLabel(QStringLiteral("Now %1 x %2 squares. Add rows and columns on each side; "
                                              "a negative number removes them.")
                                   .arg(width)
                                   .arg(height),
                               this);
    current->setWordWrap(true);
    const auto spin = [this](const char* label, QSpinBox*& box, QGridLayout* grid, int row, int col) {
        box = new QSpinBox(this);
        // Each side alone stays under the largest side; pressOk checks the totals.
        box->setRange(-(kMaxCanvasSide - 1), kMaxCanvasSide - 1);
        box->setValue(0);
        box->setAccelerated(true);
        auto* l = new QLabel(QString::fromLatin1(label), this);
        l->setBuddy(box);
        grid->addWidget(l, row, col);
        grid->addWidget(box, row, col + 1);
        connect(box, &QSpinBox::valueChanged, this, &CanvasSizeDialog::refresh);
    };
    auto* grid = new QGridLayout;
    // Row and column place the four boxes in a cross: top and bottom in the middle column, left
    // and right either side.
    spin("&Left:", spnLeft, grid, 1, 0);
    spin("&Top:", spnTop, grid, 0, 2);
    spin("&Right:", spnRight, grid, 1, 4);
    spin("&Bottom:", spnBottom, grid, 2, 2);
    // Tab goes round the sides in order: left, top, right, bottom.
    setTabOrder(spnLeft, spnTop);
    setTabOrder(spnTop, spnRight);
    setTabOrder(spnRight, spnBottom);
    lblNewSize = new QLabel(this);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(current);
    layout->addLayout(grid);
    layout->addWidget(lblNewSize);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &CanvasSizeDialog::pressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    const auto help = [this] {
        if (showHelp) showHelp(kHelpContext);
    };
    connect(cmdHelp, &QPushButton::clicked, this, help);
    bindHelpKey(this, help);
    // Fills lblNewSize before any value changes.
    refresh();
    spnLeft->setFocus();
}

CanvasMargins CanvasSizeDialog::margins() const {
    return {spnLeft->value(), spnTop->value(), spnRight->value(), spnBottom->value()};
}

void CanvasSizeDialog::refresh() {
    const CanvasMargins m = margins();
    // Example: 100 x 80 with left 5 and right -10 gives 95 x 80.
    const int w = width_ + m.left + m.right, h = height_ + m.top + m.bottom;
    lblNewSize->setText(QStringLiteral("New size: %1 x %2 squares").arg(w).arg(h));
}

void CanvasSizeDialog::pressOk() {
    const CanvasMargins m = margins();
    const int w = width_ + m.left + m.right, h = height_ + m.top + m.bottom;
    // An out-of-range size shows an error and returns without accept, so the dialog stays open
    // with the values entered.
    if (w < kMinCanvasSide || h < kMinCanvasSide || w > kMaxCanvasSide || h > kMaxCanvasSide) {
        messages().show("A design is " + std::to_string(kMinCanvasSide) + " to " + std::to_string(kMaxCanvasSide) +
                            " squares wide and high; this would make it " + std::to_string(w) + " x " +
                            std::to_string(h) + ".",
                        "Canvas Size", MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    accept();
}

}  // namespace gemo
