#pragma once
// The "Pattern Information" dialog: a design's size (in squares or as a
// length), its canvas mesh, title, author, copyright and its instructions.
// In new-design mode OK makes a fresh empty design of the entered size; in
// edit mode it resizes and describes the open one.
//
// Every step is a method that tests can call; only PatternInfoRunner waits.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;

namespace gemo {

class InstructionsToolbar;
class NumericKeyEventFilter;
class Pattern;

class PatternInfoDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { NewDesign, Edit };

    // `resetDesignGrid` empties the main window's design; new-design mode calls
    // it on OK before sizing the design.
    PatternInfoDialog(Pattern& pattern, Mode mode, std::function<void()> resetDesignGrid,
                      QWidget* parent = nullptr);
    ~PatternInfoDialog() override;

    Mode mode() const { return mode_; }
    // 1 for inches, 2.54 for any other unit.
    double unitFactor() const { return unitFactor_; }
    bool unitsShown() const { return unitsShown_; }
    // True once OK has changed the pattern.
    bool okPressed() const { return ok_; }
    // The guide's topic: a new design or the open design's information.
    int helpContext() const { return mode_ == Mode::NewDesign ? 290 : 280; }
    // Help and F1 open this topic through `showHelp` when it is set.
    std::function<void(int helpContext)> showHelp;

    // Width, height and mesh must be above 0; the first that is not is
    // reported and gets the focus.
    bool checkSize();
    // Shows the size as a length (true) or in squares (false), converting
    // the boxes; nothing happens when the size is invalid.
    void showUnits(bool units);
    // The OK button: checks, asks before a shrink in edit mode, writes the
    // pattern and closes. False when the dialog stays open.
    bool pressOk();

    // The most a pattern file's counted text holds.
    static constexpr size_t kMaxInstructionsBytes = 32767;

    QTabWidget* tbsPatternInfo;
    QRadioButton* optUnits;
    QRadioButton* optStitches;
    QLineEdit* txtWidth;
    QLineEdit* txtHeight;
    QComboBox* cmbClothCountX;
    QLineEdit* txtTitle;
    QLineEdit* txtAuthor;
    QLineEdit* txtCopyright;
    QTextEdit* rtxtInstructions;
    InstructionsToolbar* toolbar;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildInfoTab();
    void load();
    void setKeyLimits();
    std::string instructionsText() const;
    // Instructions longer than a pattern file holds are reported (with their
    // size and the limit) and the editor gets the focus; nothing is cut.
    bool instructionsFit(const std::string& instructions);

    Pattern& pattern_;
    Mode mode_;
    std::function<void()> resetDesignGrid_;
    double unitFactor_ = 1.0;
    bool unitsShown_ = false;
    bool loading_ = false;
    bool ok_ = false;
    std::string loadedInstructions_;
    NumericKeyEventFilter* widthKeys_ = nullptr;
    NumericKeyEventFilter* heightKeys_ = nullptr;
};

// Shows the dialog and waits for it to close; tests put a script in its place.
class PatternInfoRunner {
public:
    virtual ~PatternInfoRunner() = default;
    // True when the dialog was closed with OK.
    virtual bool run(PatternInfoDialog& dialog) = 0;
};

std::unique_ptr<PatternInfoRunner> makeModalPatternInfoRunner();

// "#.000": three decimals, no zero before the point.
QString formatThreeDecimals(double value);

}  // namespace gemo
