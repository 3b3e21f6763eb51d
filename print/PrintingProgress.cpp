/*
 * A frameless, application-modal window that shows which page is rendering and offers Cancel. The
 * renderer receives callback(), which moves the bar, runs pending events so a Cancel click is
 * handled in the middle of a page, and then reports the cancelled flag. cancel() also sets the
 * PrintJob flag that PrintPages checks after each page.
 */
#include "print/PrintingProgress.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "print/PrintJob.h"

namespace gemo {

std::function<void(PrintingProgress&)>& printingProgressHook() {
    static std::function<void(PrintingProgress&)> hook;
    return hook;
}

PrintingProgress::PrintingProgress(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowModality(Qt::ApplicationModal);
    lblPrinting = new QLabel(this);
    lblPrinting->setAlignment(Qt::AlignCenter);
    progress = new QProgressBar(this);
    progress->setRange(0, 100);
    progress->setTextVisible(false);
    cmdCancel = new QPushButton("Cancel", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrinting);
    layout->addWidget(progress);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdCancel);
    row->addStretch();
    layout->addLayout(row);
    setMinimumWidth(320);
    connect(cmdCancel, &QPushButton::clicked, this, &PrintingProgress::cancel);
}

void PrintingProgress::setCaption(const QString& text) {
    lblPrinting->setText(text);
    // Each page starts its bar again from zero.
    progress->setValue(0);
}

// Preview ignores the counts. With four pattern pages and one key page, page 5 reads "Key Page 1"
// and page 7 reads "Pattern Info Page 2".
QString PrintingProgress::CaptionFor(bool preview, int page, int patternPages, int keyPages) {
    if (preview) return "Previewing Page " + QString::number(page);
    if (page <= patternPages) return "Printing Pattern Page " + QString::number(page);
    if (page <= patternPages + keyPages) return "Printing Key Page " + QString::number(page - patternPages);
    return "Printing Pattern Info Page " + QString::number(page - patternPages - keyPages);
}

void PrintingProgress::cancel() {
    cancelled_ = true;
    // Both flags are set: the callback returns the first, and PrintPages reads the second.
    printJob().PrintCancelled = true;
}

RenderProgress PrintingProgress::callback() {
    // The lambda captures this, so it must not be called after the window is destroyed.
    return [this](int percent) {
        progress->setValue(percent);
        // Without this the Cancel click would wait in the queue until the page had finished
        // drawing.
        QCoreApplication::processEvents();
        if (printingProgressHook()) printingProgressHook()(*this);
        return cancelled_;
    };
}

}  // namespace gemo
