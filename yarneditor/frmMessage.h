#pragma once
// "Important Message": a message the user can switch off for good. The choice
// is kept in the settings section "Messages" under the message's key.
#include <QDialog>
#include <QString>

#include "yarneditor/ModalRunner.h"

class QCheckBox;
class QLabel;

namespace gemo {

class frmMessage : public QDialog {
    Q_OBJECT
public:
    // Without a key the message cannot be switched off and has no check box.
    frmMessage(const QString& messageText, const QString& iniHideKey, QWidget* parent = nullptr);

    QCheckBox* hideCheckBox() const { return chkLoadTipsAtStartup_; }
    QLabel* textLabel() const { return lblTipText_; }

    // OK, Enter and Escape: store the check box's choice and close.
    void ok();

    void reject() override { ok(); }

private:
    QString iniHideKey_;
    QLabel* lblTipText_;
    QCheckBox* chkLoadTipsAtStartup_;
};

// True when the message under `iniHideKey` was switched off.
bool isMessageHidden(const QString& iniHideKey);

// Shows the message unless it was switched off; true when it was shown.
bool showImportantMessage(const QString& messageText, const QString& iniHideKey,
                          const ModalRunner& run, QWidget* parent = nullptr);

}  // namespace gemo
