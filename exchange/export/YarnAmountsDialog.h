#pragma once
// The "Yarn Amounts" window: for every palette colour the design uses, its
// stitches of each kind and the yarn they take in yards, metres and skeins,
// with the allowances and the skein length of the palette's yarn line (named
// in full, with where its length comes from). "Close" keeps changed
// allowances in the settings.
#include <QDialog>
#include <vector>

#include "model/YarnAmounts.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace gemo {

class Pattern;

class YarnAmountsDialog : public QDialog {
    Q_OBJECT
public:
    YarnAmountsDialog(const Pattern& pattern, QWidget* parent = nullptr);

    // Recomputes the table from the boxes.
    void refresh();
    // Keeps the allowances and the skein length and closes.
    void closeAndKeep();

    const std::vector<YarnAmount>& amounts() const { return amounts_; }
    QString yarnLine() const { return yarnLine_; }

    QTableWidget* tblYarn;
    QDoubleSpinBox* txtTail;
    QDoubleSpinBox* txtWaste;
    QDoubleSpinBox* txtStrand;
    QDoubleSpinBox* txtKnot;
    QDoubleSpinBox* txtSkein;
    QLabel* lblSkein;  // where the skein's length comes from
    QLabel* lblTotal;
    QPushButton* cmdClose;

private:
    YarnSettings settingsFromBoxes() const;

    const Pattern& pattern_;
    QString yarnLine_;
    std::vector<YarnAmount> amounts_;
};

}  // namespace gemo
