/*
 * Shows a modal, frameless progress window. On its first show it starts a one-shot timer of the
 * given delay. The timer's tick runs GenerateCutLines on the pattern, feeds each reported column
 * into the bar, and then accepts the dialog.
 */
#include "editing/BuildCutsDialog.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/CenterForm.h"
#include "editing/CutLineGeneration.h"
#include "model/Pattern.h"

namespace gemo {

BuildCutsDialog::BuildCutsDialog(Pattern& pattern, int startDelayMs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), pattern_(pattern), delay_(startDelayMs) {
    setModal(true);
    // A fixed border without caption or control box.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    auto* label = new QLabel(QStringLiteral("Building canvas cut lines"), frame);
    label->setAlignment(Qt::AlignCenter);
    bar_ = new QProgressBar(frame);
    // The bar's top is at least 1, so a pattern of width 0 still gives a valid range.
    bar_->setRange(1, std::max<int>(1, pattern.GetPatternWidth()));
    bar_->setValue(1);
    layout->addWidget(label);
    layout->addWidget(bar_);
    resize(320, sizeHint().height());
}

void BuildCutsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterForm(this, CenterOnScreen);
    // showEvent can run again when the window is shown again; started_ keeps the build to one run.
    if (started_) return;
    started_ = true;
    // The timer returns to the event loop first, so the window can be drawn before the scan runs.
    QTimer::singleShot(delay_, this, &BuildCutsDialog::build);
}

void BuildCutsDialog::build() {
    const int last = bar_->maximum();
    GenerateCutLines(pattern_, [this, last](int column) {
        // The bar stops at the width; the scan also walks the line after the last column.
        bar_->setValue(std::min(column, last));
    });
    accept();
}

}  // namespace gemo
