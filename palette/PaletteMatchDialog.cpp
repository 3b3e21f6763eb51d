/*
 * Shows, before anything changes, which yarn of a chosen manufacturer's line would replace each
 * palette colour, and lets the user accept or cancel. The constructor lists the manufacturers 1 to
 * GetManuCount in the combo box, builds a read-only four-column table and calls chooseLine.
 * chooseLine computes the matches again for the line (MatchPaletteToLine over YarnsOfLine) and
 * refills the table and the summary. Apply records applied_ and accepts only when there are
 * matches; the caller then reads matches() and line() and changes the palette itself.
 */
#include "palette/PaletteMatchDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AnsiText.h"
#include "catalogue/AvailColors.h"
#include "model/Colour.h"
#include "model/Palette.h"

namespace gemo {

namespace {

// A 28 x 18 pixel swatch with a one-pixel black border; the size equals the table's icon size, so
// the icons are shown unscaled.
QIcon swatch(int32_t c) {
    QPixmap pm(28, 18);
    // A negative colour value is painted black; any other value is split into its red, green and
    // blue channels.
    pm.fill(c < 0 ? QColor(Qt::black) : QColor(RedOf(c), GreenOf(c), BlueOf(c)));
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return QIcon(pm);
}

}  // namespace

PaletteMatchDialog::PaletteMatchDialog(const Palette& palette, const AvailColors& catalogue, int16_t family,
                                       QWidget* parent)
    : QDialog(parent), palette_(palette), catalogue_(catalogue) {
    setWindowTitle(QStringLiteral("Match Palette to Another Yarn Line"));
    cmbLine = new QComboBox(this);
    // Each item carries its 1-based manufacturer number as data, so chooseLine finds the row with
    // findData and the activated handler reads the number back instead of relying on row order.
    for (int16_t m = 1; m <= catalogue.GetManuCount(); ++m)
        cmbLine->addItem(fromAnsi(catalogue.GetManuDesc(m)).trimmed(), m);
    auto* intro = new QLabel(
        QStringLiteral("Each colour of the palette takes the yarn of this line that looks most like it. "
                       "The stitches keep their colours' places in the palette."),
        this);
    intro->setWordWrap(true);
    tblMatches = new QTableWidget(0, 4, this);
    tblMatches->setHorizontalHeaderLabels(
        {QStringLiteral("#"), QStringLiteral("Now"), QStringLiteral("New yarn"), QStringLiteral("Difference")});
    tblMatches->verticalHeader()->hide();
    tblMatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblMatches->setSelectionMode(QAbstractItemView::NoSelection);
    tblMatches->setIconSize(QSize(28, 18));
    tblMatches->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tblMatches->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    tblMatches->setMinimumSize(560, 360);
    lblSummary = new QLabel(this);
    cmdApply = new QPushButton(QStringLiteral("Apply"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdApply->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Yarn line:"), this));
    top->addWidget(cmbLine, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblSummary, 1);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(intro);
    all->addLayout(top);
    all->addWidget(tblMatches, 1);
    all->addLayout(buttons);

    // activated fires only on the user's choice, not on setCurrentIndex, so chooseLine setting the
    // combo does not call itself again.
    connect(cmbLine, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { chooseLine(static_cast<int16_t>(cmbLine->itemData(i).toInt())); });
    connect(cmdApply, &QPushButton::clicked, this, &PaletteMatchDialog::pressApply);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    chooseLine(family >= 1 && family <= catalogue.GetManuCount() ? family : int16_t{1});
}

void PaletteMatchDialog::chooseLine(int16_t family) {
    family_ = family;
    // findData gives -1 when no item carries this number, and then the combo keeps its current
    // row.
    const int combo = cmbLine->findData(family);
    if (combo >= 0) cmbLine->setCurrentIndex(combo);
    // The matches are rebuilt from scratch on every call; row r of the table is palette entry r +
    // 1, which column 0 shows.
    matches_ = MatchPaletteToLine(palette_, YarnsOfLine(catalogue_, family));
    // Resizing to the new count drops surplus rows, and setItem replaces the items of the rows
    // that stay.
    tblMatches->setRowCount(static_cast<int>(matches_.size()));
    // Starts at 0, so a line whose matches all differ by 0 reports "0.0".
    double worst = 0;
    for (int row = 0; row < static_cast<int>(matches_.size()); ++row) {
        const YarnMatch& m = matches_[static_cast<size_t>(row)];
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        number->setTextAlignment(Qt::AlignCenter);
        tblMatches->setItem(row, 0, number);
        tblMatches->setItem(row, 1, new QTableWidgetItem(swatch(m.oldColor), fromAnsi(m.oldDescription)));
        tblMatches->setItem(row, 2, new QTableWidgetItem(swatch(m.yarn.color), fromAnsi(m.yarn.description)));
        auto* delta = new QTableWidgetItem(QString::number(m.deltaE, 'f', 1));
        delta->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tblMatches->setItem(row, 3, delta);
        worst = std::max(worst, m.deltaE);
    }
    tblMatches->resizeColumnToContents(0);
    // With no yarns there is nothing to apply, so Apply is disabled; pressApply checks again for
    // callers that press it directly.
    if (matches_.empty()) {
        lblSummary->setText(QStringLiteral("This yarn line has no yarns to match with."));
    } else {
        lblSummary->setText(QStringLiteral("Largest difference: %1 (below 2 is hard to see)")
                                .arg(QString::number(worst, 'f', 1)));
    }
    cmdApply->setEnabled(!matches_.empty());
}

void PaletteMatchDialog::pressApply() {
    // Does nothing for an empty match list, so applied() stays false and the dialog stays open.
    if (matches_.empty()) return;
    applied_ = true;
    accept();
}

}  // namespace gemo
