#pragma once
// `frmBadConnection`: asks the user to connect the computer to the internet
// and waits. It closes by itself once the connection is up; OK and Cancel
// end the wait too.
#include <QDialog>
#include <QTimer>

class QPushButton;

namespace gemo {

class BadConnectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit BadConnectionDialog(QWidget* parent = nullptr);

    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void poll();

    QPushButton* ok_;
    QPushButton* cancel_;
    QTimer poll_;
};

}  // namespace gemo
