#pragma once
// The progress window of printing: which page is being rendered, a progress
// bar and Cancel. It lets pending events run while a page is drawn, so that
// Cancel acts within the page.
#include <QDialog>

#include "print/PatternPages.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace gemo {

class PrintingProgress : public QDialog {
    Q_OBJECT
public:
    explicit PrintingProgress(QWidget* parent = nullptr);

    void setCaption(const QString& text);
    // "Previewing Page n", "Printing Pattern Page n" or "Printing Pattern
    // Info Page k" for page n of a job with `patternPages` pattern pages;
    // "Printing Key Page k" for the detailed key's pages after them.
    static QString CaptionFor(bool preview, int page, int patternPages, int keyPages = 0);
    // Handed to the renderer: moves the bar, lets events run, tells whether
    // Cancel was pressed. `hook` (tests) runs each time.
    RenderProgress callback();
    bool cancelled() const { return cancelled_; }
    void cancel();

    QLabel* lblPrinting;
    QProgressBar* progress;
    QPushButton* cmdCancel;

private:
    bool cancelled_ = false;
};

// Tests act here while a page renders (press Cancel, look at the bar).
std::function<void(PrintingProgress&)>& printingProgressHook();

}  // namespace gemo
