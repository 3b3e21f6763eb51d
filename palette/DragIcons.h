#pragma once
// The pointer pictures of dragging in the palette dialog: "DRAG" (a yarn on
// its way), "DROP" (it can be let go here) and "REMOVE" (letting go takes the
// colour out of the palette).
#include <QCursor>
#include <QPixmap>
#include <QString>

namespace gemo {

QPixmap dragIconPixmap(const QString& key);
QCursor dragIconCursor(const QString& key);

}  // namespace gemo
