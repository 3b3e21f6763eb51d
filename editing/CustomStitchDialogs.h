#pragma once
// The two small dialogs of custom stitches: choosing one to place ("Select a
// Custom Stitch") and naming a new one ("New Custom Stitch"). Their buttons
// are methods tests can press.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace gemo {

class Pattern;

// The custom stitch folder of the options.
std::string customStitchFolder();

class CustomStitchSelectDialog final : public QDialog {
    Q_OBJECT
public:
    explicit CustomStitchSelectDialog(QWidget* parent);

    // Loads the selected custom stitch and closes; a missing file is
    // reported and the dialog stays.
    void pressOk();
    void pressCancel();
    bool cancelled() const { return cancelled_; }
    const std::shared_ptr<Pattern>& chosen() const { return chosen_; }

    QListWidget* lstNames = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    bool cancelled_ = true;
    std::shared_ptr<Pattern> chosen_;
};

class CustomStitchNameDialog final : public QDialog {
    Q_OBJECT
public:
    explicit CustomStitchNameDialog(QWidget* parent);

    // Takes the trimmed name unless a custom stitch of that name exists or
    // the name is one of `namesInUse`.
    void pressOk();
    void pressCancel();
    bool cancelled() const { return cancelled_; }
    const std::string& customStitchName() const { return name_; }
    const std::string& customStitchFileName() const { return fileName_; }

    // Names taken though their files may not be written yet.
    std::vector<std::string> namesInUse;

    QLineEdit* txtName = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool cancelled_ = false;
    std::string name_;
    std::string fileName_;
};

}  // namespace gemo
