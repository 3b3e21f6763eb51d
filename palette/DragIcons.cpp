/*
 * Draws the 32×32 pointer pictures used while dragging in the palette dialog and wraps them as
 * cursors. Each picture starts from a transparent pixmap with the same white pointer arrow at its
 * top left, then adds one of three marks chosen by the key. "DRAG" and "DROP" are matched exactly;
 * any other key, including an empty one, gets the crossed-out cell. dragIconCursor builds on
 * dragIconPixmap, so the two always show the same picture.
 */
#include "palette/DragIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace gemo {

QPixmap dragIconPixmap(const QString& key) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Antialiasing keeps the half-pixel coordinates below, such as 4.5 and 12.5, from turning into
    // jagged edges on so small a pixmap.
    p.setRenderHint(QPainter::Antialiasing);
    // Every icon carries the arrow of the pointer at its top left.
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 14);
    arrow.lineTo(4.5, 10.5);
    arrow.lineTo(7, 16);
    arrow.lineTo(9, 15);
    arrow.lineTo(6.5, 9.5);
    arrow.lineTo(11, 9.5);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    if (key == QLatin1String("DRAG")) {
        // A skein of yarn.
        p.setBrush(QColor(200, 60, 60));
        p.drawEllipse(QRectF(12, 12, 18, 18));
        p.setPen(QPen(QColor(120, 20, 20), 1.2));
        // QPainter arc angles are in sixteenths of a degree, so 30 * 16 starts at 30° and 200 * 16
        // sweeps 200° counter-clockwise.
        p.drawArc(QRectF(15, 15, 12, 12), 30 * 16, 200 * 16);
        p.drawArc(QRectF(18, 18, 6, 6), 200 * 16, 220 * 16);
    } else if (key == QLatin1String("DROP")) {
        // A cell with an arrow going into it.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12.5, 18.5, 18, 12));
        p.setBrush(QColor(30, 140, 40));
        QPainterPath down;
        down.moveTo(18, 10);
        down.lineTo(25, 10);
        down.lineTo(25, 18);
        down.lineTo(29, 18);
        down.lineTo(21.5, 27);
        down.lineTo(14, 18);
        down.lineTo(18, 18);
        down.closeSubpath();
        p.drawPath(down);
    } else {
        // "REMOVE": a cell crossed out.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12.5, 12.5, 18, 18));
        p.setPen(QPen(QColor(200, 20, 20), 3));
        p.drawLine(QPointF(15, 15), QPointF(28, 28));
        p.drawLine(QPointF(28, 15), QPointF(15, 28));
    }
    return pm;
}

// The hot spot (1, 1) is the tip of the arrow drawn first, so the drop point is where the arrow
// points and not the middle of the picture.
QCursor dragIconCursor(const QString& key) { return QCursor(dragIconPixmap(key), 1, 1); }

}  // namespace gemo
