/*
 * Paints one ruler from precomputed RulerMarks: ticks, labels and the centre mark are placed by
 * converting their twips along the strip, plus the scroll offset, into this widget's pixels.
 * setMarks and setOffsetTwips store their values and schedule a repaint; paintEvent draws
 * everything again.
 */
#include "grid/GridViewRulers.h"

#include <QPainter>
#include <utility>

#include "grid/GridPoint.h"

namespace gemo {

RulerStrip::RulerStrip(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
    QFont f = font();
    // A fixed 9-pixel font keeps the labels inside the strip's thickness.
    f.setPixelSize(9);
    setFont(f);
}

void RulerStrip::setMarks(RulerMarks marks, double twipsPerPixel) {
    marks_ = std::move(marks);
    tpp_ = twipsPerPixel;
    update();
}

void RulerStrip::setOffsetTwips(int32_t offset) {
    // Skipping an unchanged offset avoids a repaint when a scroll does not move this axis.
    if (offset == offset_) return;
    offset_ = offset;
    update();
}

void RulerStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const bool horizontal = orientation_ == Qt::Horizontal;
    // Positions along the strip and across it, in pixels of this widget.
    auto along = [&](double twips) { return TwipsToPixels(twips + offset_, tpp_); };
    auto across = [&](double twips) { return TwipsToPixels(twips, tpp_); };
    const int length = horizontal ? width() : height();
    const int far = across(RulerMarks::kThickness);

    p.setPen(Qt::black);
    for (const RulerTick& t : marks_.ticks) {
        const int at = along(t.position);
        // A horizontal label's box is 40 pixels wide, so ticks up to 40 pixels before the start
        // still show their label.
        if (at < -40 || at > length) continue;  // labels reach a little past their tick
        const int from = across(t.start);
        if (horizontal)
            p.drawLine(at, from, at, far);
        else
            p.drawLine(from, at, far, at);
        // A label of 0 draws only the tick line.
        if (t.label == 0) continue;
        const QString text = QStringLiteral(" %1").arg(t.label);
        const QRect box = horizontal ? QRect(at, 0, 40, far) : QRect(0, at, far, 20);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    }
    // The centre mark fills from centreFrom to centreTo, over the outer half of the strip's
    // thickness.
    if (marks_.hasCentre) {
        const int a = along(marks_.centreFrom), b = along(marks_.centreTo);
        const int c = across(RulerMarks::kThickness / 2.0);
        const QRect mark = horizontal ? QRect(QPoint(a, c), QPoint(b, far)) : QRect(QPoint(c, a), QPoint(far, b));
        p.fillRect(mark, Qt::black);
    }
}

}  // namespace gemo
