#pragma once
// "Match Palette to Another Yarn Line": shows every palette colour beside the
// closest yarn (CIEDE2000) of the chosen line before anything changes. Apply
// hands the matches to the palette dialog, which changes the palette.
#include <QDialog>
#include <cstdint>
#include <vector>

#include "catalogue/PaletteMatch.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace gemo {

class AvailColors;
class Palette;

class PaletteMatchDialog : public QDialog {
    Q_OBJECT
public:
    PaletteMatchDialog(const Palette& palette, const AvailColors& catalogue, int16_t family,
                       QWidget* parent = nullptr);

    // Chooses the yarn line (1-based manufacturer number) and shows its matches.
    void chooseLine(int16_t family);
    int16_t line() const { return family_; }
    const std::vector<YarnMatch>& matches() const { return matches_; }
    // True once Apply was pressed on a line with yarns.
    bool applied() const { return applied_; }
    void pressApply();

    QComboBox* cmbLine;
    QTableWidget* tblMatches;
    QLabel* lblSummary;
    QPushButton* cmdApply;
    QPushButton* cmdCancel;

private:
    const Palette& palette_;
    const AvailColors& catalogue_;
    int16_t family_ = 0;
    std::vector<YarnMatch> matches_;
    bool applied_ = false;
};

}  // namespace gemo
