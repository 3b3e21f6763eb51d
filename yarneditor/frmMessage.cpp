/*
 * Shows a titled message with an optional "do not show again" check box and keeps that choice in
 * the settings. The constructor builds the fixed-size, centred dialog. ok records the check box as
 * HIDE or SHOW under the message's key. isMessageHidden reads that value back, and
 * showImportantMessage uses it either to skip the dialog or to run it modally through the given
 * runner.
 */
#include "yarneditor/frmMessage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CenterForm.h"
#include "app/SettingsStore.h"

namespace gemo {

namespace {
const QString kMessagesSection = QStringLiteral("Messages");
const QString kHide = QStringLiteral("HIDE");
const QString kShow = QStringLiteral("SHOW");
}  // namespace

frmMessage::frmMessage(const QString& messageText, const QString& iniHideKey, QWidget* parent)
    : QDialog(parent), iniHideKey_(iniHideKey) {
    setWindowTitle(tr("Important Message"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* heading = new QLabel(tr("A Very Important Message ....."), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    heading->setFont(headingFont);

    // Plain text: an ampersand in the message is shown as it is.
    lblTipText_ = new QLabel(messageText, this);
    lblTipText_->setTextFormat(Qt::PlainText);
    lblTipText_->setWordWrap(true);
    lblTipText_->setMinimumWidth(360);
    lblTipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    chkLoadTipsAtStartup_ = new QCheckBox(tr("&Please do not show me this message again."), this);
    // With an empty key there is nowhere to store the choice, so the box is hidden and ok writes
    // nothing.
    chkLoadTipsAtStartup_->setVisible(!iniHideKey_.isEmpty());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &frmMessage::ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(lblTipText_, 1);
    layout->addWidget(chkLoadTipsAtStartup_);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());
    CenterForm(this, CenterOnScreen);
}

void frmMessage::ok() {
    // An unticked box writes SHOW, so closing without ticking keeps the message coming.
    if (!iniHideKey_.isEmpty())
        WriteSetting(kMessagesSection, iniHideKey_, chkLoadTipsAtStartup_->isChecked() ? kHide : kShow);
    done(QDialog::Accepted);
}

bool isMessageHidden(const QString& iniHideKey) {
    // A key never written reads as SHOW, so only an explicit HIDE hides the message.
    return ReadSetting(kMessagesSection, iniHideKey, kShow) == kHide;
}

bool showImportantMessage(const QString& messageText, const QString& iniHideKey, const ModalRunner& run,
                          QWidget* parent) {
    if (isMessageHidden(iniHideKey)) return false;
    frmMessage message(messageText, iniHideKey, parent);
    run(message);
    return true;
}

}  // namespace gemo
