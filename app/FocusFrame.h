#pragma once
// The dotted frame that marks the current item of a control drawn by this
// program while the control has the keyboard focus: black dots on white
// ones, so it shows on any yarn colour and on the selection's highlight.
#include <QPainter>
#include <QPen>
#include <QRect>

namespace gemo {

inline void drawFocusFrame(QPainter& painter, const QRect& frame) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    QPen dots(Qt::black, 1);
    dots.setDashPattern({1.0, 1.0});
    painter.setPen(dots);
    painter.drawRect(frame);
    painter.restore();
}

}  // namespace gemo
