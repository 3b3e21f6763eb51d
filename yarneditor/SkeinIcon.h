#pragma once
// Skeinwright's picture: a skein of red yarn with its paper band. The same
// drawing as the desktop icon skeinwright.svg (a 64 x 64 view).
#include <QIcon>

class QPainter;
class QRectF;

namespace gemo {

void paintSkein(QPainter& painter, const QRectF& area);
QIcon skeinIcon();

}  // namespace gemo
