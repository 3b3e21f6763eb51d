#pragma once
// "Create Yarn List": asks for the name of a new yarn list.
#include <QDialog>

class QLineEdit;

namespace gemo {

class frmNewList : public QDialog {
    Q_OBJECT
public:
    explicit frmNewList(QWidget* parent = nullptr);

    QLineEdit* txtYarnListName() const { return txtYarnListName_; }
    // True unless OK closed the dialog with a name.
    bool gblnCancel() const { return gblnCancel_; }

    // OK (also Enter): a name that is blank after trimming is refused with a
    // message; otherwise the dialog closes.
    bool ok();
    void cancel();
    void reject() override { cancel(); }

private:
    QLineEdit* txtYarnListName_;
    bool gblnCancel_ = true;
};

}  // namespace gemo
