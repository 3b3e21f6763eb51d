/*
 * Hands each paint, mouse and key event to the callback the owning dialog set, and ignores the
 * event when that callback is empty. A double click without its own handler counts as a press.
 * Keys the callback declines go to QWidget's default handling, and focus changes just schedule a
 * repaint.
 */
#include "palette/PaintSurface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace gemo {

PaintSurface::PaintSurface(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);  // tool tips follow the pointer without a button
    // Qt then erases no background before painting, so each onPaint must cover the whole surface.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (onPaint) onPaint(p);
}

void PaintSurface::mousePressEvent(QMouseEvent* e) {
    if (onPress) onPress(e);
}

void PaintSurface::mouseMoveEvent(QMouseEvent* e) {
    if (onMove) onMove(e);
}

void PaintSurface::mouseReleaseEvent(QMouseEvent* e) {
    if (onRelease) onRelease(e);
}

void PaintSurface::mouseDoubleClickEvent(QMouseEvent* e) {
    if (onDoubleClick) onDoubleClick(e);
    else if (onPress) onPress(e);
}

void PaintSurface::keyPressEvent(QKeyEvent* e) {
    if (onKey && onKey(e)) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void PaintSurface::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    update();
}

void PaintSurface::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
}

}  // namespace gemo
