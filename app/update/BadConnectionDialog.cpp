/*
 * Builds a fixed-width dialog with two lines of text and OK and Cancel buttons. From the moment it
 * is shown, it checks updateHooks().connectionState() with a single-shot timer. A connected state
 * accepts the dialog just as OK would. Any other state schedules the next check.
 */
#include "app/update/BadConnectionDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppContext.h"
#include "app/CenterForm.h"
#include "app/update/UpdateHooks.h"

namespace gemo {

namespace {
constexpr int kFirstPollMs = 10;
constexpr int kPollMs = 250;
}  // namespace

BadConnectionDialog::BadConnectionDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmBadConnection");
    setWindowTitle(QString::fromUtf8(kAppTitle));
    auto* layout = new QVBoxLayout(this);
    for (const char* text : {"An error has occurred while dialing your default internet connection.",
                             "To complete this operation, please connect your computer to the internet and click "
                             "the OK button."}) {
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton("OK");
    cancel_ = new QPushButton("Cancel");
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    setFixedWidth(420);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Single-shot, so each poll schedules the next one only when the connection is still down.
    poll_.setSingleShot(true);
    connect(&poll_, &QTimer::timeout, this, &BadConnectionDialog::poll);
}

void BadConnectionDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterForm(this, CenterOnScreen);
    ok_->setFocus();
    // The first check comes 10 ms after the dialog is shown, then one every 250 ms while not
    // connected.
    poll_.start(kFirstPollMs);
}

void BadConnectionDialog::poll() {
    if (updateHooks().connectionState() == kConnected) {
        accept();
        return;
    }
    // Restarting here rather than using a repeating timer means a slow connectionState call never
    // has checks piling up behind it.
    poll_.start(kPollMs);
}

}  // namespace gemo
