#pragma once
// "Change Yarn": adds a yarn to the active yarn list or changes one of its
// yarns: description and colour.
#include <QDialog>
#include <cstdint>

#include "yarneditor/ModalRunner.h"

class QLabel;
class QLineEdit;

namespace gemo {

class AvailColors;
class ColourBox;

class frmFlossEntryMaint : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxDescription = 23;

    // `flossId` is the catalogue index of the yarn to change in the active
    // yarn list `whichManu`, or -1 for a new yarn. A new yarn with
    // `noOriginal` shows no colour until one is chosen.
    frmFlossEntryMaint(AvailColors& catalogue, int flossId, int whichManu, bool noOriginal,
                       ModalRunner run, QWidget* parent = nullptr);

    bool Cancel() const { return cancel_; }
    int whichManu() const { return whichManu_; }

    // "&Change Color": the colour picker starting from the current colour.
    void changeColor();
    // OK: refuses an empty description; otherwise stores the yarn and closes.
    bool ok();
    void cancel();
    void reject() override { cancel(); }

    QLineEdit* txtFlossDescription() const { return txtFlossDescription_; }
    ColourBox* picColor() const { return picColor_; }
    QLabel* lblRed() const { return lblRed_; }
    int16_t red() const { return red_; }
    int16_t green() const { return green_; }
    int16_t blue() const { return blue_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showColour();

    AvailColors& catalogue_;
    int flossId_;
    int whichManu_;
    bool noOriginal_;
    ModalRunner run_;
    bool cancel_ = true;
    bool colourShown_ = true;
    int16_t red_ = 0, green_ = 0, blue_ = 0;

    QLineEdit* txtFlossDescription_;
    ColourBox* picColor_;
    QLabel* lblRed_;
    QLabel* lblGreen_;
    QLabel* lblBlue_;
};

}  // namespace gemo
