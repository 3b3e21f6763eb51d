/*
 * Hands painting to the Painter callback, and left-button presses and drags as local points to the
 * Picker. An empty callback is skipped.
 */
#include "yarneditor/PickSurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace gemo {

PickSurface::PickSurface(Painter paint, Picker pick, QWidget* parent)
    : QWidget(parent), paint_(std::move(paint)), pick_(std::move(pick)) {
    // Qt does not clear the background first, so the painter must cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PickSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (paint_) paint_(painter);
}

void PickSurface::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pick_) pick_(event->position().toPoint());
}

void PickSurface::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && pick_) pick_(event->position().toPoint());
}

}  // namespace gemo
