/*
 * A zoomable picture view: a toolbar with a zoom list and "-" / "+" buttons above a scroll area
 * that holds a canvas. The canvas paints the image and the optional outline at `scale()` and
 * divides mouse positions by that scale before handing them to the `onPress`, `onMove` and
 * `onRelease` callbacks. Zoom state is `zoom_` (0 meaning fit to the viewport) together with
 * `baseScale_`. Every change ends in `refresh()`, which sizes the canvas to the scaled image so
 * the scroll area knows what to scroll. In fit mode the scale follows the viewport, so resizing
 * the view refreshes it too.
 */
#include "PictureView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/NumericKeyFilter.h"

namespace gemo {

class PictureCanvas : public QWidget {
public:
    explicit PictureCanvas(PictureView& view) : view_(view) { setMouseTracking(false); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        if (view_.image_.isNull()) return;
        // The painter is scaled so the image is drawn in its own pixels; save/restore keeps that
        // scale from piling onto the second scale applied for the outline.
        const double s = view_.scale();
        p.save();
        p.scale(s, s);
        p.drawImage(0, 0, view_.image_);
        p.restore();
        if (!view_.outline_.isEmpty()) {
            QPen pen(Qt::black, 1, Qt::DashLine);
            // A cosmetic pen keeps the dashed outline one screen pixel wide whatever the zoom,
            // instead of growing with the scale.
            pen.setCosmetic(true);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.scale(s, s);
            p.drawPath(view_.outline_);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && view_.onPress) view_.onPress(toPicture(e->position()));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // During a move, `button()` is NoButton, so the held buttons are tested instead; without
        // mouse tracking, moves arrive only while a button is down.
        if ((e->buttons() & Qt::LeftButton) && view_.onMove) view_.onMove(toPicture(e->position()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && view_.onRelease) view_.onRelease(toPicture(e->position()));
    }

private:
    // At scale 2 a click at widget point (40, 10) reaches the callbacks as picture point (20, 5).
    QPointF toPicture(QPointF p) const { return p / view_.scale(); }
    PictureView& view_;
};

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    zoomBox_ = new QComboBox(this);
    zoomBox_->setEditable(true);
    zoomBox_->addItems({"To Fit", "10%", "25%", "50%", "100%", "200%", "300%"});
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    new NumericKeyEventFilter(zoomBox_, 4, 0);
    minus_ = new QToolButton(this);
    minus_->setText("-");
    plus_ = new QToolButton(this);
    plus_->setText("+");
    bar->addWidget(zoomBox_);
    bar->addWidget(minus_);
    bar->addWidget(plus_);
    bar->addStretch();
    layout->addLayout(bar);
    scroll_ = new QScrollArea(this);
    canvas_ = new PictureCanvas(*this);
    scroll_->setWidget(canvas_);
    scroll_->setAlignment(Qt::AlignCenter);
    layout->addWidget(scroll_, 1);

    // `activated` covers picks from the list, `editingFinished` covers typed text; both parse the
    // current text the same way.
    connect(zoomBox_, qOverload<int>(&QComboBox::activated), this, [this](int) { applyZoomText(); });
    connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this, [this] { applyZoomText(); });
    connect(minus_, &QToolButton::clicked, this, [this] {
        // In fit mode the step starts from the fit scale as a percentage of the base: fit 0.6 at
        // base 1 gives 60, so "-" leads to 35. Values of 25 or below do nothing, and 30 goes to 5.
        const int z = zoom_ ? zoom_ : static_cast<int>(std::lround(scale() / baseScale_ * 100));
        if (z > 25) setZoom(std::max(z - 25, 1));
    });
    connect(plus_, &QToolButton::clicked, this, [this] {
        // Values from 1000 up do nothing, so the largest reachable zoom is 1024 (999 + 25).
        const int z = zoom_ ? zoom_ : static_cast<int>(std::lround(scale() / baseScale_ * 100));
        if (z < 1000) setZoom(z + 25);
    });
}

void PictureView::applyZoomText() {
    const QString text = zoomBox_->currentText().trimmed();
    // Matched without regard to case. Otherwise every "%" is removed and the rest parsed, so "150
    // %" gives 150; zero, negative or unparsable text is ignored and left in the box as typed.
    if (text.compare("To Fit", Qt::CaseInsensitive) == 0) {
        setZoom(0);
        return;
    }
    QString digits = text;
    digits.remove('%');
    bool ok = false;
    const int z = digits.toInt(&ok);
    if (ok && z > 0) setZoom(z);
}

void PictureView::setImage(const QImage& image) {
    image_ = image;
    refresh();
}

void PictureView::setBaseScale(double scale) {
    // A zero or negative scale falls back to 1.
    baseScale_ = scale > 0 ? scale : 1.0;
    refresh();
}

void PictureView::setZoom(int percent) {
    // Negative percentages become 0, that is "To Fit"; the box is rewritten in the normal form,
    // e.g. 50 shows "50%".
    zoom_ = std::max(percent, 0);
    zoomBox_->setEditText(zoom_ == 0 ? QStringLiteral("To Fit") : QString::number(zoom_) + "%");
    refresh();
}

double PictureView::scale() const {
    // Base 2 at zoom 150 gives 3 screen pixels per picture pixel. Fit mode below ignores the base
    // scale.
    if (zoom_ > 0) return baseScale_ * zoom_ / 100.0;
    if (image_.isNull()) return baseScale_;
    // Fit keeps a 4-pixel margin and takes the tighter ratio: viewport 404×304 and image 800×400
    // give room 400×300, so min(0.5, 0.75) = 0.5, never below 0.01.
    const QSize room = scroll_->viewport()->size() - QSize(4, 4);
    return std::max(0.01, std::min(double(room.width()) / image_.width(), double(room.height()) / image_.height()));
}

void PictureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the fit scale depends on the viewport size, so fixed zooms need no refresh here.
    if (zoom_ == 0) refresh();
}

void PictureView::setOutline(const QPainterPath& path) {
    outline_ = path;
    // The outline does not change the canvas size, so a repaint is enough.
    canvas_->update();
}

void PictureView::refresh() {
    const double s = scale();
    // Rounding up keeps the last partial pixel visible: 101 pixels at 0.5 give 51. A null image
    // still gets a 1×1 canvas.
    const QSize size = image_.isNull() ? QSize(1, 1)
                                       : QSize(std::max(1, int(std::ceil(image_.width() * s))),
                                               std::max(1, int(std::ceil(image_.height() * s))));
    canvas_->resize(size);
    canvas_->update();
}

}  // namespace gemo
