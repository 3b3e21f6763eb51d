/*
 * Shows a table of yarn needed per palette colour, computed by ComputeYarnAmounts from the
 * pattern, the four allowance boxes and the skein-length box. A change in any box runs refresh,
 * which rebuilds every row and the total line. The palette's yarn line name is the key under which
 * the skein length is loaded and saved. Only closeAndKeep stores the boxes; closing the window any
 * other way keeps nothing.
 */
#include "exchange/export/YarnAmountsDialog.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/AnsiText.h"
#include "app/CenterForm.h"
#include "app/YarnSettingsStore.h"
#include "grid/DrawSurface.h"
#include "model/Pattern.h"
#include "model/YarnLines.h"

namespace gemo {

namespace {

// Every box shows two decimals and has the same width cap.
QDoubleSpinBox* numberBox(QWidget* parent, double low, double high, double step, const QString& suffix) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(low, high);
    box->setDecimals(2);
    box->setSingleStep(step);
    box->setSuffix(suffix);
    box->setMaximumWidth(140);
    return box;
}

}  // namespace

YarnAmountsDialog::YarnAmountsDialog(const Pattern& pattern, QWidget* parent) : QDialog(parent), pattern_(pattern) {
    setWindowTitle(QStringLiteral("Yarn Amounts"));
    const LineSkein skein = SkeinOfPalette(pattern.Pal);
    yarnLine_ = fromAnsi(skein.lineName);
    const YarnSettings s = LoadYarnSettings();

    tblYarn = new QTableWidget(this);
    tblYarn->setObjectName(QStringLiteral("tblYarn"));
    // Column 0 is the colour, columns 1 to 6 are stitch kinds, and columns 7 to 10 are stitches,
    // yards, metres and skeins, matching the cells refresh writes.
    tblYarn->setColumnCount(11);
    tblYarn->setHorizontalHeaderLabels({QStringLiteral("Colour"), QStringLiteral("Tent"),
                                        QStringLiteral("Reverse Tent"), QStringLiteral("Horizontal"),
                                        QStringLiteral("Vertical"), QStringLiteral("Gobelin"),
                                        QStringLiteral("French Knot"), QStringLiteral("Stitches"),
                                        QStringLiteral("Yards"), QStringLiteral("Metres"), QStringLiteral("Skeins")});
    tblYarn->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblYarn->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblYarn->verticalHeader()->hide();
    tblYarn->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblYarn->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    txtTail = numberBox(this, 0, 100, 0.5, QStringLiteral(" in"));
    txtWaste = numberBox(this, 0, 500, 5, QStringLiteral(" %"));
    txtStrand = numberBox(this, 1, 1000, 1, QStringLiteral(" in"));
    txtKnot = numberBox(this, 0, 100, 0.25, QStringLiteral(" in"));
    txtSkein = numberBox(this, 0.1, 100000, 1, QStringLiteral(" yd"));
    // The stored values are set before valueChanged is connected, so loading them causes no
    // refresh; a value outside a box's range is clamped by the spin box.
    txtTail->setValue(s.tailInches);
    txtWaste->setValue(s.wastePercent);
    txtStrand->setValue(s.strandInches);
    txtKnot->setValue(s.knotInches);
    txtSkein->setValue(LoadSkeinYards(yarnLine_));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tail at each end of a strand:"), txtTail);
    form->addRow(QStringLiteral("Waste allowance:"), txtWaste);
    form->addRow(QStringLiteral("Strand length:"), txtStrand);
    form->addRow(QStringLiteral("Yarn for one French knot:"), txtKnot);
    // With no yarn line name the label reads "this yarn".
    const QString line = yarnLine_.isEmpty() ? QStringLiteral("this yarn") : yarnLine_;
    form->addRow(QStringLiteral("One skein of %1:").arg(line), txtSkein);
    lblSkein = new QLabel(fromAnsi(SkeinSourceText(skein)), this);
    lblSkein->setObjectName(QStringLiteral("lblSkein"));
    lblSkein->setWordWrap(true);
    form->addRow(QString(), lblSkein);
    for (QDoubleSpinBox* box : {txtTail, txtWaste, txtStrand, txtKnot, txtSkein})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { refresh(); });

    lblTotal = new QLabel(this);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeAndKeep(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblTotal, 1);
    bottom->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tblYarn, 1);
    layout->addLayout(form);
    layout->addWidget(new QLabel(
        QStringLiteral("Each stitch takes twice the length it covers on the canvas (front and back); the sum grows "
                       "by the waste allowance, and every strand adds a tail at each end."),
        this));
    layout->addLayout(bottom);
    // Item 2 is the explanation label, since the table and the form were added before it; adding
    // layout items earlier would change which widget gets word wrap.
    layout->itemAt(2)->widget()->setProperty("wordWrap", true);
    resize(1000, 480);
    // This is the first fill, because the box connections above fire only on later changes.
    refresh();
    CenterForm(this, CenterOnScreen);
}

YarnSettings YarnAmountsDialog::settingsFromBoxes() const {
    YarnSettings s;
    s.tailInches = txtTail->value();
    s.wastePercent = txtWaste->value();
    s.strandInches = txtStrand->value();
    s.knotInches = txtKnot->value();
    return s;
}

void YarnAmountsDialog::refresh() {
    // The row count follows the new list, dropping or adding rows, and every cell is replaced.
    amounts_ = ComputeYarnAmounts(pattern_, settingsFromBoxes(), txtSkein->value());
    tblYarn->setRowCount(static_cast<int>(amounts_.size()));
    double yards = 0;
    int32_t skeins = 0;
    for (int row = 0; row < static_cast<int>(amounts_.size()); ++row) {
        const YarnAmount& a = amounts_[static_cast<size_t>(row)];
        QPixmap swatch(16, 16);
        swatch.fill(toQColor(pattern_.Pal.GetFlossRGB(a.palIndex)));
        auto* colour = new QTableWidgetItem(
            QIcon(swatch), QString::number(a.palIndex) + QStringLiteral(". ") +
                               fromAnsi(pattern_.Pal.GetFlossShortDesc(a.palIndex)));
        tblYarn->setItem(row, 0, colour);
        auto cell = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tblYarn->setItem(row, column, item);
        };
        // Stitch kind k goes to column 1 + k.
        for (size_t k = 0; k < a.byKind.size(); ++k) cell(1 + static_cast<int>(k), QString::number(a.byKind[k]));
        cell(7, QString::number(a.stitches));
        cell(8, QString::number(a.yards, 'f', 2));
        cell(9, QString::number(a.metres, 'f', 2));
        cell(10, QString::number(a.skeins));
        yards += a.yards;
        skeins += a.skeins;
    }
    // Metres are yards times 0.9144, so 10 yd reads 9.14 m. The skein total adds each colour's own
    // count, so two colours needing one skein each give 2.
    lblTotal->setText(amounts_.empty() ? QStringLiteral("The design has no stitches.")
                                       : QStringLiteral("In all: %1 yd (%2 m), %3 skeins")
                                             .arg(QString::number(yards, 'f', 2),
                                                  QString::number(yards * 0.9144, 'f', 2), QString::number(skeins)));
}

void YarnAmountsDialog::closeAndKeep() {
    // The allowances are saved, then the skein length under the current yarn line name, and only
    // then does the dialog close.
    SaveYarnSettings(settingsFromBoxes());
    SaveSkeinYards(yarnLine_, txtSkein->value());
    accept();
}

}  // namespace gemo
