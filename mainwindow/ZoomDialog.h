#pragma once
// The "Zoom" dialog: fixed zooms 25 % to 300 %, or a custom number of at most
// three digits.
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

namespace gemo {

class ZoomDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFixedZooms[] = {25, 50, 100, 150, 200, 300};

    // Opens with the option of `currentZoom` selected, or "Custom" showing it.
    explicit ZoomDialog(int currentZoom, QWidget* parent = nullptr);

    // The chosen zoom: the selected option's value, or the custom box's
    // number rounded (0 for an empty box).
    int chosenZoom() const;

    std::vector<QRadioButton*> optZoom;  // the fixed zooms in order
    QRadioButton* optCustom;
    QLineEdit* txtCustom;

private:
    void customToggled(bool on);
};

}  // namespace gemo
