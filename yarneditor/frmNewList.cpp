/*
 * Asks for a new yarn list's name in a fixed-size, centred dialog. ok accepts only a name with
 * non-blank text and clears the cancel flag, while cancel and any rejection set it, so callers
 * read gblnCancel after the dialog closes.
 */
#include "yarneditor/frmNewList.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CenterForm.h"
#include "model/Messages.h"

namespace gemo {

frmNewList::frmNewList(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Create Yarn List"));
    // No close box: OK or Cancel end the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* prompt = new QLabel(tr("Enter the Name of the new Yarn List:"), this);
    txtYarnListName_ = new QLineEdit(this);
    txtYarnListName_->setMinimumWidth(260);
    prompt->setBuddy(txtYarnListName_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &frmNewList::ok);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &frmNewList::cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(txtYarnListName_);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());
    CenterForm(this, CenterOnScreen);
}

bool frmNewList::ok() {
    // A name of only spaces counts as empty here, but the untrimmed text stays in the box for the
    // caller to read.
    if (txtYarnListName_->text().trimmed().isEmpty()) {
        messages().show("You must enter the Yarn List Name", {}, MsgIcon::None, MsgButtons::Ok);
        // Focus returns to the box so the user can type at once; the dialog stays open.
        txtYarnListName_->setFocus();
        return false;
    }
    gblnCancel_ = false;
    done(QDialog::Accepted);
    return true;
}

void frmNewList::cancel() {
    gblnCancel_ = true;
    done(QDialog::Rejected);
}

}  // namespace gemo
