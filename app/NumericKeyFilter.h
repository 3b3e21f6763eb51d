#pragma once
// The key filter of every number box: digits, at most one decimal point and
// limits on the digits before and after it.
#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace gemo {

// Decides on one typed character code for a box holding `text` with the given
// selection and caret. Returns the code to let through, or 0 to swallow it.
// A limit below 0 means no limit.
int NumericKeyFilter(const QString& text, int selectionStart, int selectionLength, int cursorPos,
                     int keyCode, int maxBefore, int maxAfter);

// True when `text` is what a number box with these limits may hold: digits,
// at most one decimal point (none when `maxAfter` is 0 or less), and no more
// digits before and after it than the limits allow.
bool NumericTextFits(const QString& text, int maxBefore, int maxAfter);

// Applies NumericKeyFilter to the key presses of one number box. Keys that type
// nothing (arrows, Delete, Enter, shortcuts) reach the box untouched. Text that
// arrives otherwise (pasted, dropped) must fit the limits as a whole.
class NumericKeyEventFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on `box` and lives as long as it.
    NumericKeyEventFilter(QLineEdit* box, int maxBefore, int maxAfter);
    // An editable combo box takes the keys and the focus itself and hands
    // them to its line edit directly, past any filter there: the filter sits
    // on the combo box.
    NumericKeyEventFilter(QComboBox* box, int maxBefore, int maxAfter);
    // Some boxes change their limits with the unit shown.
    void setLimits(int maxBefore, int maxAfter);
    int maxBefore() const { return maxBefore_; }
    int maxAfter() const { return maxAfter_; }
    // True while a key the filter let through is being typed.
    bool typing() const { return typing_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NumericKeyEventFilter(QWidget* keys, QLineEdit* box, int maxBefore, int maxAfter);

    QWidget* keys_;  // the widget the key presses arrive at
    QLineEdit* box_;
    int maxBefore_;
    int maxAfter_;
    bool typing_ = false;
};

}  // namespace gemo
