/*
 * Draws a skein of yarn with a paper band round it in a 64-unit square, scaled to fit and centred
 * in the given area. It also builds an icon from that drawing at several pixel sizes.
 */
#include "yarneditor/SkeinIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace gemo {

namespace {
constexpr double kView = 64.0;
const QColor kYarn(0xc8, 0x32, 0x3c);
const QColor kYarnShade(0x8e, 0x1f, 0x29);
const QColor kBand(0xf4, 0xec, 0xd8);
const QColor kBandEdge(0x8d, 0x7b, 0x5a);
}  // namespace

void paintSkein(QPainter& painter, const QRectF& area) {
    // For a 48 by 32 area the scale is 0.5, so the 64-unit drawing becomes a 32-pixel square.
    const double scale = std::min(area.width(), area.height()) / kView;
    // Saved here and restored at the end, so the caller's pen, brush and transform come back
    // unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Centres the scaled square, so for that area it starts at (8, 0).
    painter.translate(area.center().x() - kView * scale / 2, area.center().y() - kView * scale / 2);
    painter.scale(scale, scale);

    // The hank: a rounded oblong of yarn.
    painter.setPen(QPen(kYarnShade, 2));
    painter.setBrush(kYarn);
    painter.drawRoundedRect(QRectF(5, 18, 54, 28), 14, 14);

    // The strands, slanting across the hank on both sides of the band.
    painter.setPen(QPen(kYarnShade, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (double x : {10.0, 16.0, 22.0, 42.0, 48.0, 54.0}) {
        QPainterPath strand(QPointF(x - 3, 21));
        strand.quadTo(QPointF(x + 2, 32), QPointF(x - 3, 43));
        painter.drawPath(strand);
    }

    // The paper band round the middle, with two lines of print.
    painter.setPen(QPen(kBandEdge, 1.5));
    painter.setBrush(kBand);
    painter.drawRoundedRect(QRectF(25, 14, 14, 36), 2, 2);
    painter.setPen(QPen(kBandEdge, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(28.5, 28), QPointF(35.5, 28));
    painter.drawLine(QPointF(28.5, 33), QPointF(35.5, 33));
    painter.restore();
}

QIcon skeinIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintSkein(painter, QRectF(0, 0, size, size));
        // The painter is ended before the pixmap is handed to the icon, so its painting is
        // finished first.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace gemo
