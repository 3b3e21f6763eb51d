#pragma once
// `frmupdate`, the update wizard: eight screens over an UpdateCheck, which
// does the work. The window shows the check's state and passes its buttons on.
#include <QDialog>
#include <QPointer>
#include <functional>

#include "app/update/BadConnectionDialog.h"
#include "app/update/UpdateCheck.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace gemo {

class UpdateWizard : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 585;

    UpdateWizard(UpdateCheckSetup setup, std::function<void(int context)> showHelp, QWidget* parent = nullptr);
    ~UpdateWizard() override;

    UpdateCheck& check() { return *check_; }
    int shownScreen() const;  // 1..8, the page on show
    QPushButton* prevButton() const { return prev_; }
    QPushButton* continueButton() const { return continue_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* helpButton() const { return help_; }
    QComboBox* howOften() const { return cmbHowOften_; }
    QProgressBar* progressBar() const { return progress_; }
    // The waiting dialog while it is open.
    BadConnectionDialog* connectionDialog() const { return badConnection_; }
    // Every text the page on show displays, in order (tests read them).
    QStringList shownTexts() const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* page(std::initializer_list<QWidget*> widgets);
    void refresh();
    void waitForConnection();

    std::unique_ptr<UpdateCheck> check_;
    std::function<void(int)> showHelp_;
    int lastScreen_ = 0;
    bool centred_ = false;

    QStackedWidget* stack_;
    QPushButton *help_, *prev_, *continue_, *cancel_;
    // Screen 2.
    QLabel *checkingText_, *heading_, *current_, *available_, *size_, *status_;
    QWidget* result_;
    // Screens 3 to 8.
    QLabel *downloadUrl_, *failure_, *failedUrl_, *upToDateVersion_, *schedule_;
    QProgressBar* progress_;
    QComboBox* cmbHowOften_;
    QPointer<BadConnectionDialog> badConnection_;
};

}  // namespace gemo
