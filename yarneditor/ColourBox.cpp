/*
 * Fills the box with the set colour, or with the window background when none is set, and repaints
 * on each setColour.
 */
#include "yarneditor/ColourBox.h"

#include <QPainter>

namespace gemo {

ColourBox::ColourBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void ColourBox::setColour(std::optional<QColor> colour) {
    colour_ = colour;
    update();
}

void ColourBox::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.fillRect(contentsRect(), colour_ ? *colour_ : palette().color(QPalette::Window));
    }
    // The frame is drawn after the fill, so the fill never covers it.
    QFrame::paintEvent(event);
}

}  // namespace gemo
