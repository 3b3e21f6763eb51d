#pragma once
// View -> "Tracing Picture...": the picture shown faintly under the grid's
// stitches and its opacity, or no picture. The picture is read when OK is
// pressed; one that cannot be read is reported and the dialog stays open.
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <functional>

namespace gemo {

class TracingPictureDialog : public QDialog {
    Q_OBJECT
public:
    // `path` and `opacity` are the picture shown now ("" for none).
    TracingPictureDialog(const QString& path, int opacity, QWidget* parent = nullptr);

    // Asks for a picture file ("" when cancelled); the Browse button's.
    std::function<QString()> browse;
    // The Help button and F1.
    std::function<void()> showHelp;

    // After OK: the picture chosen (a null image and an empty path when it
    // was removed) and its opacity in percent.
    const QImage& picture() const { return picture_; }
    QString path() const;
    int opacity() const;
    bool removed() const { return removed_; }

    QLineEdit* txtPicture;
    QPushButton* cmdBrowse;
    QSlider* sldOpacity;
    QLabel* lblOpacity;
    QPushButton* cmdRemove;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

private:
    void okPressed();

    QImage picture_;
    bool removed_ = false;
};

}  // namespace gemo
