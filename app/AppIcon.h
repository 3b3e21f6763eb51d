#pragma once
// The program's picture: a piece of clear plastic canvas with a few rows of
// tent stitches. The same drawing as the desktop icon gemo2.svg.
#include <QIcon>
#include <QPixmap>

class QPainter;
class QRectF;

namespace gemo {

// Draws `columns` x `rows` holes of canvas into `area` with a band of tent
// stitches in three yarn colours across every other row.
void paintStitchedCanvas(QPainter& painter, const QRectF& area, int columns, int rows);

QPixmap appIconPixmap(int size);
QIcon appIcon();

}  // namespace gemo
