#pragma once
// The key filter of every number box: digits, at most one decimal point and
// limits on the digits before and after it.
#include <QObject>
#include <QString>

class QLineEdit;

namespace gemo {

// Decides on one typed character code for a box holding `text` with the given
// selection and caret. Returns the code to let through, or 0 to swallow it.
// A limit below 0 means no limit.
int NumericKeyFilter(const QString& text, int selectionStart, int selectionLength, int cursorPos,
                     int keyCode, int maxBefore, int maxAfter);

// Applies NumericKeyFilter to the key presses of one line edit. Keys that type
// nothing (arrows, Delete, Enter, shortcuts) reach the box untouched.
class NumericKeyEventFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on `box` and lives as long as it.
    NumericKeyEventFilter(QLineEdit* box, int maxBefore, int maxAfter);
    // Some boxes change their limits with the unit shown.
    void setLimits(int maxBefore, int maxAfter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box_;
    int maxBefore_;
    int maxAfter_;
};

}  // namespace gemo
