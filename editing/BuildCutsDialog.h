#pragma once
// The progress window of cut-line generation: no caption, centred on the
// screen, "Building canvas cut lines" over a bar from 1 to the design's
// width. Shortly after it shows, it builds the cut lines, advancing the bar
// column by column, and closes itself.
#include <QDialog>

class QProgressBar;

namespace gemo {

class Pattern;

class BuildCutsDialog : public QDialog {
    Q_OBJECT
public:
    BuildCutsDialog(Pattern& pattern, int startDelayMs, QWidget* parent = nullptr);

    // The work of the timer's tick: scan, merge, close.
    void build();
    QProgressBar* bar() const { return bar_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Pattern& pattern_;
    int delay_;
    bool started_ = false;
    QProgressBar* bar_;
};

}  // namespace gemo
