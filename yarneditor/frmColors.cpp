/*
 * Implements the colour picker dialog on top of the picker math. The field image is built once,
 * and three PickSurface widgets paint from the dialog's state and call back into pickInField or
 * pickOnBar. State flows two ways. A pick sets hue_, grayness_, base_ or lightness_, and
 * showShadedColour writes the resulting sample into the number boxes. Typing in a box runs
 * positionsFromBoxes the other way. The result is copied to red_, green_ and blue_ only on OK.
 */
#include "yarneditor/frmColors.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CenterForm.h"
#include "app/NumericKeyFilter.h"
#include "app/OptionParse.h"
#include "model/Rounding.h"
#include "yarneditor/PickSurface.h"

namespace gemo {

using picker::Rgb;

namespace {

// The gap is given in twips and turned into pixels in buildWindow through the logical DPI.
constexpr int kGapTwips = 75;  // between the colour field and the bar
constexpr int kMaxComponent = 255;
constexpr int kMarkNear = 3, kMarkFar = 10, kMarkThickness = 3;

QColor qColour(const Rgb& c) { return QColor(c.r, c.g, c.b); }

// Rows run through grayness and columns through hue, each from percentAlong, so the picture
// matches what pickInField reads back from a click on the same pixel.
QImage fieldPicture() {
    QImage image(frmColors::kFieldWidth, frmColors::kFieldHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double grayness = picker::percentAlong(y, image.height());
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = picker::baseColour(picker::percentAlong(x, image.width()), grayness);
            line[x] = qRgb(c.r, c.g, c.b);
        }
    }
    return image;
}

// Four black bars around the point, leaving the point itself visible.
void paintCrossMark(QPainter& painter, QPoint at) {
    const int half = kMarkThickness / 2;
    // Each bar runs from 3 to 10 pixels out, inclusive, so it is 8 pixels long and leaves a
    // 5-pixel gap across the centre.
    const int length = kMarkFar - kMarkNear + 1;
    painter.fillRect(at.x() - kMarkFar, at.y() - half, length, kMarkThickness, Qt::black);
    painter.fillRect(at.x() + kMarkNear, at.y() - half, length, kMarkThickness, Qt::black);
    painter.fillRect(at.x() - half, at.y() - kMarkFar, kMarkThickness, length, Qt::black);
    painter.fillRect(at.x() - half, at.y() + kMarkNear, kMarkThickness, length, Qt::black);
}

QLineEdit* numberBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(48);
    new NumericKeyEventFilter(box, 3, 0);
    return box;
}

}  // namespace

frmColors::frmColors(int16_t red, int16_t green, int16_t blue, bool showOriginal, QWidget* parent)
    : QDialog(parent), red_(red), green_(green), blue_(blue), showOriginal_(showOriginal) {
    fieldImage_ = fieldPicture();
    buildWindow();

    // The original is kept only when it is shown beside the new colour in the sample.
    if (showOriginal_) original_ = {red_, green_, blue_};
    lblNew_->setVisible(showOriginal_);
    lblOrig_->setVisible(showOriginal_);
    lightness_ = 50;
    setBoxes({red_, green_, blue_});
    // The boxes are filled first because positionsFromBoxes reads the starting colour back from
    // them to place the cross mark and the arrow.
    positionsFromBoxes();
    // A new yarn has no colour of its own yet: the bar starts in the middle.
    if (!showOriginal_) lightness_ = 50;
    redrawPictures();
}

void frmColors::buildWindow() {
    setWindowTitle(tr("Color"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const int gap = static_cast<int>(roundHalfEven(kGapTwips * logicalDpiX() / 1440.0));
    auto* pictures = new QWidget(this);
    // The pictures widget holds the field, gap, bar and arrow strip side by side. It is one strip
    // width taller above and below so the arrow can point at the bar's ends.
    pictures->setFixedSize(kFieldWidth + gap + kBarWidth + kArrowStripWidth, kFieldHeight + 2 * kArrowStripWidth);

    picColor_ = new PickSurface([this](QPainter& p) { paintField(p); },
                                [this](QPoint at) { pickInField(at); }, pictures);
    picColor_->setGeometry(0, kArrowStripWidth, kFieldWidth, kFieldHeight);
    picBrightness_ = new PickSurface([this](QPainter& p) { paintBar(p); },
                                     [this](QPoint at) { pickOnBar(at.y()); }, pictures);
    picBrightness_->setGeometry(kFieldWidth + gap, kArrowStripWidth, kBarWidth, kFieldHeight);
    // The arrow strip reaches one strip width above and below the bar.
    picArrow_ = new PickSurface([this](QPainter& p) { paintArrow(p); },
                                [this](QPoint at) { pickOnBar(at.y() - kArrowStripWidth); }, pictures);
    picArrow_->setGeometry(kFieldWidth + gap + kBarWidth, 0, kArrowStripWidth,
                           kFieldHeight + 2 * kArrowStripWidth);

    auto* rgbFrame = new QGroupBox(tr("RGB Value:"), this);
    txtRed_ = numberBox(rgbFrame);
    txtGreen_ = numberBox(rgbFrame);
    txtBlue_ = numberBox(rgbFrame);
    auto* rgbLayout = new QGridLayout(rgbFrame);
    int row = 0;
    for (auto [caption, box] : {std::pair{tr("Red:"), txtRed_}, std::pair{tr("Green:"), txtGreen_},
                                std::pair{tr("Blue:"), txtBlue_}}) {
        auto* label = new QLabel(caption, rgbFrame);
        label->setBuddy(box);
        rgbLayout->addWidget(label, row, 0);
        rgbLayout->addWidget(box, row, 1);
        ++row;
        // textEdited fires only for user typing, not for setText, so setBoxes filling the boxes
        // after a pick does not loop back into positionsFromBoxes.
        connect(box, &QLineEdit::textEdited, this, [this, box = box] { boxEdited(box); });
    }

    auto* sampleCaption = new QLabel(tr("The Color:"), this);
    picSample_ = new PickSurface([this](QPainter& p) { paintSample(p); }, {}, this);
    picSample_->setFixedSize(96, 40);
    lblNew_ = new QLabel(tr("New:"), this);
    lblOrig_ = new QLabel(tr("Original:"), this);
    auto* sampleLabels = new QHBoxLayout;
    sampleLabels->addWidget(lblNew_);
    sampleLabels->addStretch();
    sampleLabels->addWidget(lblOrig_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &frmColors::ok);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &frmColors::cancel);

    auto* side = new QVBoxLayout;
    side->addWidget(rgbFrame);
    side->addWidget(sampleCaption);
    side->addWidget(picSample_);
    side->addLayout(sampleLabels);
    side->addStretch();
    side->addWidget(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(pictures, 0, Qt::AlignTop);
    layout->addSpacing(8);
    layout->addLayout(side);
    setFixedSize(sizeHint());
    CenterForm(this, CenterOnScreen);
}

QWidget* frmColors::colourField() const { return picColor_; }
QWidget* frmColors::brightnessBar() const { return picBrightness_; }
QWidget* frmColors::arrowStrip() const { return picArrow_; }
// isVisibleTo(this) reads the label's visibility relative to the dialog, so it holds before the
// dialog itself is shown.
bool frmColors::originalShown() const { return lblOrig_->isVisibleTo(this); }

picker::Position frmColors::position() const {
    return {static_cast<int>(roundHalfEven(hue_)), static_cast<int>(roundHalfEven(grayness_)), lightness_};
}

void frmColors::paintField(QPainter& painter) const {
    painter.drawImage(0, 0, fieldImage_);
    paintCrossMark(painter, {picker::pixelOf(hue_, kFieldWidth), picker::pixelOf(grayness_, kFieldHeight)});
}

void frmColors::paintBar(QPainter& painter) const {
    painter.fillRect(0, 0, kBarWidth, kFieldHeight, Qt::white);
    const int height = picker::bandHeight(kFieldHeight);
    // One band for each kBandStep of lightness from 0 to 100, each filled with base_ shaded to
    // that lightness.
    for (int l = 0; l <= 100; l += picker::kBandStep)
        painter.fillRect(0, picker::bandTop(l, kFieldHeight), kBarWidth, height,
                         qColour(picker::shadeOf(base_, l)));
}

void frmColors::paintArrow(QPainter& painter) const {
    painter.fillRect(0, 0, kArrowStripWidth, kFieldHeight + 2 * kArrowStripWidth, palette().window());
    // The tip sits at the bar pixel for lightness_, offset by the strip's top margin. The triangle
    // is as tall as the strip is wide.
    const int tipY = kArrowStripWidth + picker::pixelOf(lightness_, kFieldHeight);
    const QPoint triangle[] = {{1, tipY},
                               {kArrowStripWidth - 1, tipY - kArrowStripWidth / 2},
                               {kArrowStripWidth - 1, tipY + kArrowStripWidth / 2}};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(triangle, 3);
}

void frmColors::paintSample(QPainter& painter) const {
    const QRect all = picSample_->rect();
    if (showOriginal_) {
        // New colour on the left and original on the right, matching the New: and Original: labels
        // below.
        const int half = all.width() / 2;
        painter.fillRect(QRect(0, 0, half, all.height()), qColour(sample_));
        painter.fillRect(QRect(half, 0, all.width() - half, all.height()), qColour(original_));
    } else {
        painter.fillRect(all, qColour(sample_));
    }
    painter.setPen(Qt::black);
    painter.drawRect(all.adjusted(0, 0, -1, -1));
}

void frmColors::redrawPictures() {
    picColor_->update();
    picBrightness_->update();
    picArrow_->update();
    picSample_->update();
}

void frmColors::pickInField(QPoint p) {
    hue_ = picker::percentAlong(p.x(), kFieldWidth);
    grayness_ = picker::percentAlong(p.y(), kFieldHeight);
    base_ = picker::baseColour(hue_, grayness_);
    showShadedColour();
}

void frmColors::pickOnBar(double y) {
    lightness_ = picker::lightnessAt(y, kFieldHeight);
    showShadedColour();
}

void frmColors::showShadedColour() {
    // The sample is base_ at the chosen lightness, so a field pick keeps the bar position and a
    // bar pick keeps hue and grayness.
    sample_ = picker::shadeOf(base_, lightness_);
    setBoxes(sample_);
    redrawPictures();
}

void frmColors::setBoxes(const Rgb& c) {
    txtRed_->setText(QString::number(c.r));
    txtGreen_->setText(QString::number(c.g));
    txtBlue_->setText(QString::number(c.b));
}

int frmColors::boxValue(const QLineEdit* box) const {
    return static_cast<int>(roundHalfEven(Val(box->text().toStdString())));
}

void frmColors::boxEdited(QLineEdit* box) {
    // The cap is written back into the box before positionsFromBoxes reads it, so the sample and
    // positions never see a value above 255.
    if (boxValue(box) > kMaxComponent) {
        box->setText(QString::number(kMaxComponent));
        box->setCursorPosition(static_cast<int>(box->text().size()));
    }
    positionsFromBoxes();
    redrawPictures();
}

void frmColors::positionsFromBoxes() {
    sample_ = {boxValue(txtRed_), boxValue(txtGreen_), boxValue(txtBlue_)};
    const picker::Position p = picker::positionOf(sample_);
    hue_ = p.hue;
    grayness_ = p.grayness;
    lightness_ = p.lightness;
    // base_ is recomputed from the position, so the bar's bands and the shading follow the field
    // point rather than the typed colour directly.
    base_ = picker::baseColour(hue_, grayness_);
}

void frmColors::ok() {
    red_ = static_cast<int16_t>(boxValue(txtRed_));
    green_ = static_cast<int16_t>(boxValue(txtGreen_));
    blue_ = static_cast<int16_t>(boxValue(txtBlue_));
    cancel_ = false;
    // Only OK copies the boxes into red_, green_ and blue_ and clears cancel_. Every other way of
    // closing leaves cancel_ true.
    done(QDialog::Accepted);
}

void frmColors::cancel() {
    cancel_ = true;
    done(QDialog::Rejected);
}

}  // namespace gemo
