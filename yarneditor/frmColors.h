#pragma once
// "Color": the colour picker. A click in the colour field picks hue and
// grayness, the brightness bar (or its arrow strip) the lightness; the three
// number boxes show the colour and, when typed into, move field and bar to it.
#include <QDialog>
#include <QImage>
#include <cstdint>

#include "yarneditor/ColourPickerMath.h"

class QLabel;
class QLineEdit;

namespace gemo {

class PickSurface;

class frmColors : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFieldWidth = 178;
    static constexpr int kFieldHeight = 190;
    static constexpr int kBarWidth = 18;
    static constexpr int kArrowStripWidth = 12;

    // The colour to start from; with `showOriginal` the sample keeps showing
    // it beside the new one.
    frmColors(int16_t red, int16_t green, int16_t blue, bool showOriginal, QWidget* parent = nullptr);

    int16_t Red() const { return red_; }
    int16_t green() const { return green_; }
    int16_t blue() const { return blue_; }
    bool Cancel() const { return cancel_; }

    // Picking, in the pixels of the colour field and of the brightness bar.
    void pickInField(QPoint p);
    void pickOnBar(double y);
    // A number box was typed into by the user.
    void boxEdited(QLineEdit* box);
    void ok();
    void cancel();
    void reject() override { cancel(); }

    QLineEdit* txtRed() const { return txtRed_; }
    QLineEdit* txtGreen() const { return txtGreen_; }
    QLineEdit* txtBlue() const { return txtBlue_; }
    QWidget* colourField() const;
    QWidget* brightnessBar() const;
    QWidget* arrowStrip() const;
    picker::Position position() const;
    picker::Rgb sampleColour() const { return sample_; }
    bool originalShown() const;

private:
    void buildWindow();
    void paintField(QPainter& painter) const;
    void paintBar(QPainter& painter) const;
    void paintArrow(QPainter& painter) const;
    void paintSample(QPainter& painter) const;
    // The colour of field, bar and arrow into the boxes and the sample.
    void showShadedColour();
    // The boxes' values back to field, bar and arrow positions.
    void positionsFromBoxes();
    void setBoxes(const picker::Rgb& c);
    int boxValue(const QLineEdit* box) const;
    void redrawPictures();

    int16_t red_, green_, blue_;
    bool showOriginal_;
    bool cancel_ = true;

    double hue_ = 0;
    double grayness_ = 0;
    int lightness_ = 50;
    picker::Rgb base_;
    picker::Rgb sample_;
    picker::Rgb original_;
    QImage fieldImage_;

    PickSurface* picColor_ = nullptr;
    PickSurface* picBrightness_ = nullptr;
    PickSurface* picArrow_ = nullptr;
    PickSurface* picSample_ = nullptr;
    QLineEdit* txtRed_ = nullptr;
    QLineEdit* txtGreen_ = nullptr;
    QLineEdit* txtBlue_ = nullptr;
    QLabel* lblNew_ = nullptr;
    QLabel* lblOrig_ = nullptr;
};

}  // namespace gemo
