#pragma once
// The "Options" dialog: four tabs of option values for this run (design
// grid, printouts, pattern properties, palette strip), applied to the
// options, the open pattern and the main window; OK can also store them as
// the defaults of later runs.
//
// Every step is a method tests can call; the opener only waits.
#include <QDialog>
#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace gemo {

class AvailColors;
class Pattern;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        // Shows the options in the main window: bars, palette strip, display
        // style, grid lines; rebuilds and repaints the grid.
        std::function<void()> applyToWindow;
        std::function<void(bool)> setDeferRepaints;
        // After OK: the whole main window drawn anew.
        std::function<void()> refreshWindow;
        std::function<void(int helpContext)> showHelp;
    };

    OptionsDialog(Pattern& pattern, const AvailColors& catalogue, Hooks hooks, QWidget* parent = nullptr);
    ~OptionsDialog() override;

    // The help context of the tab shown.
    int helpContext() const;
    void selectTab(int index);
    void nextTab();
    void previousTab();
    // The unit list chose another unit: the margins are converted.
    void changeUnits();
    void changeFont();
    // Opens the colour customisation of one list ("ClothColor", ...).
    void customize(const QString& listKey);
    // The Options dialog's list of a list key, matched without regard to case.
    QComboBox* colourList(const QString& listKey) const;
    void apply();
    void pressOk();
    void pressCancel();
    // Writes the options as the defaults of later runs.
    void saveAsDefaults() const;
    const QFont& patternInfoFont() const { return font_; }
    static constexpr int kMinFontPoints = 4;
    static constexpr int kMaxFontPoints = 16;
    // 1 for "inches", 2.54 for any other unit.
    static double unitFactor(const QString& units);

    QTabWidget* tbsOptions;
    // Design Grid
    QComboBox* cmbNormalGLWidth;
    QComboBox* cmbBoldGLWidth;
    QComboBox* cmbNormalGLColor;
    QComboBox* cmbBoldGLColor;
    QComboBox* cmbSDA;
    QComboBox* cmbClothColor;
    QComboBox* cmbStitchWidth;
    QComboBox* cmbUnits;
    QCheckBox* chkGridLines;
    QCheckBox* chkStitchToolbar;
    QCheckBox* chkRulers;
    QCheckBox* chkToolbar;
    QCheckBox* chkStatusBar;
    // Printouts
    QComboBox* cmbPNormalGLWidth;
    QComboBox* cmbPNormalGLColor;
    QComboBox* cmbPBoldGLWidth;
    QComboBox* cmbPBoldGLColor;
    QComboBox* cmbPSDA;
    QComboBox* cmbPrintStitchWidth;
    QLineEdit* txtLeftMargin;
    QLineEdit* txtRightMargin;
    QLineEdit* txtTopMargin;
    QLineEdit* txtBottomMargin;
    QLabel* lblMargins;
    QCheckBox* chkPrintGridLines;
    QCheckBox* chkPrintPageNumbers;
    QLabel* lblPatInfoFont;
    QPushButton* cmdChangeFont;
    // Pattern Properties
    QComboBox* cmbClothCountY;
    QComboBox* cmbClothCountX;
    QLineEdit* txtTitle;
    QLineEdit* txtAuthor;
    QLineEdit* txtCopyright;
    // Floss Palette
    QComboBox* cmbPaletteRows;
    QComboBox* cmbPaletteSize;
    QComboBox* cmbFlossFamily;

    QCheckBox* chkDefault;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdApply;
    QPushButton* cmdHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildDesignGridTab();
    QWidget* buildPrintoutsTab();
    QWidget* buildPatternTab();
    QWidget* buildPaletteTab();
    QPushButton* customizeButton(const char* listKey, QWidget* parent);
    void fillLists(const AvailColors& catalogue);
    void showValues();
    void showFont();
    QLineEdit* marginBox(QWidget* parent);
    void enableCurrentTab();
    // Every typed number within its list's range; otherwise says which is not.
    bool valuesInRange();

    Pattern& pattern_;
    Hooks hooks_;
    QFont font_;
    bool loading_ = false;
    bool closed_ = false;
    int unitIndex_ = 0;
};

// The eight entries of a colour list from its settings section ("Desc1"..,
// "Color1"..), with the built-in defaults.
struct ColourListEntry {
    QString text;
    int32_t colour;
};
std::vector<ColourListEntry> ReadColourList(const QString& section);

}  // namespace gemo
