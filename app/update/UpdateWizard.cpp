/*
 * Shows the update check as a fixed-size modal dialog with eight stacked pages, one for each check
 * screen, in the order of their screen numbers. The buttons and the how-often combo box only
 * forward to UpdateCheck, and refresh() redraws every label, button and the focus from the check's
 * state whenever it emits changed(). Closing the dialog by any route goes through the check's
 * cancelPressed(), and the dialog ends only when the check emits closeRequested(). When the check
 * reports no connection, a connection dialog is opened, and the check resumes when that dialog
 * finishes.
 */
#include "app/update/UpdateWizard.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/CenterForm.h"
#include "app/update/BadConnectionDialog.h"

namespace gemo {

namespace {

// Labels show versions, addresses and server answers as written, never as
// rich text that could show pictures.
QLabel* plain(const QString& s) {
    auto* label = new QLabel(s);
    // Plain text means that a server answer containing markup is shown as the characters it sent.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* text(const QString& s) {
    QLabel* label = plain(s);
    label->setWordWrap(true);
    // The text can be selected with the mouse, so that addresses and error messages can be copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A caption on one line, for the left column of the result.
QLabel* caption(const QString& s) { return plain(s); }

QLabel* heading(const QString& s) {
    QLabel* label = text(s);
    QFont f = label->font();
    f.setBold(true);
    // For example, a 10-point font becomes 12.5 points.
    f.setPointSizeF(f.pointSizeF() * 1.25);
    label->setFont(f);
    return label;
}

}  // namespace

UpdateWizard::UpdateWizard(UpdateCheckSetup setup, std::function<void(int)> showHelp, QWidget* parent)
    : QDialog(parent), check_(std::make_unique<UpdateCheck>(std::move(setup))), showHelp_(std::move(showHelp)) {
    setObjectName("frmupdate");
    setWindowTitle("Check for Updates");
    setModal(true);

    // Pages are added in the order of UpdateCheck's Screen values 1 to 8, because refresh() shows
    // the page at index screen - 1.
    stack_ = new QStackedWidget;
    // 1: introduction.
    stack_->addWidget(page({heading("Make sure your software is up to date!"),
                            text("The update check asks the update server whether a newer version of Gridloom is "
                                 "available. When there is one, it downloads it, checks that it is the package "
                                 "that was published and hands it to your software installer."),
                            text("Press Continue to check for updates.")}));
    // 2: checking, then the result.
    checkingText_ = heading("Checking for Updates ...");
    // The labels are created empty; refresh() fills them in from the check.
    heading_ = heading({});
    current_ = text({});
    available_ = text({});
    size_ = text({});
    status_ = text({});
    // The result grid and the "Checking" heading share one page, and refresh() shows one or the
    // other depending on checking().
    result_ = new QWidget;
    {
        auto* grid = new QGridLayout(result_);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(heading_, 0, 0, 1, 2);
        grid->addWidget(caption("Your Current Version:"), 1, 0);
        grid->addWidget(current_, 1, 1);
        grid->addWidget(caption("Available Version:"), 2, 0);
        grid->addWidget(available_, 2, 1);
        grid->addWidget(caption("Update File Size:"), 3, 0);
        grid->addWidget(size_, 3, 1);
        grid->addWidget(status_, 4, 0, 1, 2);
        // Only the value column stretches, so the captions keep their width.
        grid->setColumnStretch(1, 1);
    }
    stack_->addWidget(page({checkingText_, result_}));
    // 3: downloading.
    downloadUrl_ = text({});
    progress_ = new QProgressBar;
    // The range of 0 to 100 matches the percent that the check passes on from the download.
    progress_->setRange(0, 100);
    stack_->addWidget(page({heading("Downloading the Update ..."), text("The update is downloaded from:"), downloadUrl_,
                            progress_}));
    // 4: download complete.
    stack_->addWidget(page({heading("Download Complete"),
                            text("The update has been downloaded and checked: its size and its SHA-256 digest are "
                                 "the published ones."),
                            text("Press Finish to close Gridloom and install the update.")}));
    // 5: failure.
    failure_ = text({});
    failedUrl_ = text({});
    stack_->addWidget(page({heading("DOWNLOAD FAILURE"), text("The update download failed:"), failure_,
                            text("Failed URL:"), failedUrl_}));
    // 6: up to date.
    upToDateVersion_ = text({});
    {
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(caption("Current Version:"));
        h->addWidget(upToDateVersion_, 1);
        stack_->addWidget(page({heading("No update required:"), text("Your software is up to date!"), row}));
    }
    // 7: first check, with how often to check.
    cmbHowOften_ = new QComboBox;
    cmbHowOften_->setObjectName("cmbHowOften");
    cmbHowOften_->addItems(UpdateCheck::howOftenTexts());
    // The default is set before the combo box is connected to chooseHowOften, so this choice
    // stores nothing.
    cmbHowOften_->setCurrentIndex(UpdateCheck::kHowOftenDefault);
    stack_->addWidget(page({heading("Check for Updates"),
                            text("Before you start using Gridloom, we can make sure you are running the latest "
                                 "version of our software."),
                            text("How often should updates be checked for?"), cmbHowOften_}));
    // 8: scheduled check.
    schedule_ = text({});
    stack_->addWidget(
        page({heading("Check for Updates"), text("It's time to check for an available software update."), schedule_}));

    help_ = new QPushButton("Help");
    prev_ = new QPushButton("<< Prev");
    continue_ = new QPushButton("Continue >>");
    cancel_ = new QPushButton("Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help_);
    buttons->addStretch();
    buttons->addWidget(prev_);
    buttons->addWidget(continue_);
    buttons->addWidget(cancel_);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stack_, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
    setFixedSize(520, 330);

    connect(help_, &QPushButton::clicked, this, [this] {
        if (showHelp_) showHelp_(kHelpContext);
    });
    connect(prev_, &QPushButton::clicked, check_.get(), &UpdateCheck::prevPressed);
    connect(continue_, &QPushButton::clicked, check_.get(), &UpdateCheck::continuePressed);
    connect(cancel_, &QPushButton::clicked, check_.get(), &UpdateCheck::cancelPressed);
    connect(cmbHowOften_, &QComboBox::currentIndexChanged, check_.get(), &UpdateCheck::chooseHowOften);
    connect(check_.get(), &UpdateCheck::changed, this, &UpdateWizard::refresh);
    connect(check_.get(), &UpdateCheck::waitForConnection, this, &UpdateWizard::waitForConnection);
    // This calls QDialog::done directly rather than reject(), which in this class is routed back
    // to the check.
    connect(check_.get(), &UpdateCheck::closeRequested, this, [this] { QDialog::done(QDialog::Rejected); });
    // open() is called after every connection is made, so the first changed() already reaches
    // refresh().
    check_->open();
}

UpdateWizard::~UpdateWizard() = default;

QWidget* UpdateWizard::page(std::initializer_list<QWidget*> widgets) {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    for (QWidget* w : widgets) v->addWidget(w);
    // The trailing stretch keeps each page's widgets at the top.
    v->addStretch();
    return p;
}

// Adding 1 turns the page index back into the check's screen number.
int UpdateWizard::shownScreen() const { return stack_->currentIndex() + 1; }

QStringList UpdateWizard::shownTexts() const {
    QStringList texts;
    QWidget* shown = stack_->currentWidget();
    // isVisibleTo(shown) leaves out labels hidden inside the page, such as the result grid while
    // checking, even before the dialog is shown.
    for (const QLabel* label : shown->findChildren<QLabel*>())
        if (label->isVisibleTo(shown) && !label->text().isEmpty()) texts << label->text();
    return texts;
}

void UpdateWizard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is centred on the screen only the first time it is shown.
    if (!centred_) CenterForm(this, CenterOnScreen);
    centred_ = true;
}

// Escape and the window's close button also end the check properly, so the check date is recorded
// and the download is cleaned up. The dialog itself closes through closeRequested.
void UpdateWizard::reject() { check_->cancelPressed(); }

void UpdateWizard::refresh() {
    const UpdateCheck& c = *check_;
    stack_->setCurrentIndex(c.screen() - 1);
    prev_->setEnabled(c.prevEnabled());
    continue_->setEnabled(c.continueEnabled());
    continue_->setText(c.continueCaption());
    cancel_->setText(c.cancelCaption());

    checkingText_->setVisible(c.checking());
    result_->setVisible(!c.checking());
    heading_->setText(c.heading());
    current_->setText(c.runningVersion());
    available_->setText(c.availableVersion());
    size_->setText(c.sizeText());
    status_->setText(c.status());
    downloadUrl_->setText(c.downloadUrl());
    progress_->setValue(c.percent());
    failure_->setText(c.failure());
    // The failure page shows the same download address as the downloading page.
    failedUrl_->setText(c.downloadUrl());
    upToDateVersion_->setText(c.runningVersion());
    schedule_->setText(c.scheduleText());
    {
        // Signals are blocked, so setting the combo box does not call chooseHowOften and store the
        // interval again.
        const QSignalBlocker quiet(cmbHowOften_);
        cmbHowOften_->setCurrentIndex(c.howOftenIndex());
    }

    // The focus moves only when the screen or its buttons change, so it stays
    // where the user put it while a download runs.
    const int focusKey = c.screen() * 4 + (c.continueEnabled() ? 2 : 0) + (c.focus() == UpdateCheck::Focus::Cancel);
    if (focusKey == lastScreen_) return;
    lastScreen_ = focusKey;
    // Cancel takes the focus whenever Continue cannot be pressed, even if the check asks for focus
    // on Continue.
    QPushButton* target = c.focus() == UpdateCheck::Focus::Cancel || !c.continueEnabled() ? cancel_ : continue_;
    target->setDefault(true);
    target->setFocus();
}

void UpdateWizard::waitForConnection() {
    badConnection_ = new BadConnectionDialog(this);
    // The dialog deletes itself when closed. Its finished() signal hands control back to the
    // check, which tests the connection again.
    badConnection_->setAttribute(Qt::WA_DeleteOnClose);
    connect(badConnection_, &QDialog::finished, check_.get(), &UpdateCheck::connectionWaitEnded);
    badConnection_->open();
}

}  // namespace gemo
