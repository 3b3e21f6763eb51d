/*
 * Draws the program's picture in abstract units set by a hole pitch, a hole size and a margin. The
 * drawing is scaled uniformly to fit the target area and centred in it. appIconPixmap paints a 7 x
 * 7 canvas onto a transparent square, and appIcon gathers seven such pixmaps, from 16 to 256
 * pixels, into one icon.
 */
#include "app/AppIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace gemo {

namespace {
// The proportions of gemo2.svg: a hole pitch of 7 with holes 4 wide and a
// margin of 5 around them.
constexpr double kPitch = 7.0;
constexpr double kHole = 4.0;
constexpr double kMargin = 5.0;
const QColor kPlastic(0xee, 0xf3, 0xf6);
const QColor kPlasticEdge(0x8d, 0xa3, 0xb1);
const QColor kHoleColour(0xb4, 0xc4, 0xce);
const QColor kYarns[] = {QColor(0xc8, 0x32, 0x3c), QColor(0xe0, 0xa5, 0x26), QColor(0x2a, 0x8c, 0x8c)};
}  // namespace

void paintStitchedCanvas(QPainter& painter, const QRectF& area, int columns, int rows) {
    // With fewer than two holes in either direction nothing is drawn.
    if (columns < 2 || rows < 2) return;
    // Margins on both sides, one pitch between neighbouring holes, and the width of the last hole.
    // For 7 columns this is 2*5 + 6*7 + 4 = 56 units.
    const double unitsW = 2 * kMargin + (columns - 1) * kPitch + kHole;
    const double unitsH = 2 * kMargin + (rows - 1) * kPitch + kHole;
    // The smaller ratio keeps the proportions. A 64 x 64 area and a 56 x 56 drawing give a scale
    // of about 1.14.
    const double scale = std::min(area.width() / unitsW, area.height() / unitsH);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Shifts the origin so that the scaled drawing sits centred in `area`, even when that area is
    // not square.
    painter.translate(area.center().x() - unitsW * scale / 2, area.center().y() - unitsH * scale / 2);
    painter.scale(scale, scale);

    painter.setPen(QPen(kPlasticEdge, 1.5));
    painter.setBrush(kPlastic);
    // Inset by half the 1.5-unit pen width so the outline stays inside the unitsW x unitsH box.
    painter.drawRoundedRect(QRectF(0.75, 0.75, unitsW - 1.5, unitsH - 1.5), 3, 3);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kHoleColour);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            painter.drawRect(QRectF(kMargin + c * kPitch, kMargin + r * kPitch, kHole, kHole));

    // Tent stitches: from a hole up and to the right over one bar crossing.
    auto centre = [](int c, int r) {
        return QPointF(kMargin + c * kPitch + kHole / 2, kMargin + r * kPitch + kHole / 2);
    };
    int colour = 0;
    // Stitches are drawn only on odd rows (1, 3, 5, ...), each reaching into the row above.
    // Successive bands take the three yarn colours in turn.
    for (int r = 1; r < rows; r += 2) {
        QPen pen(kYarns[colour++ % 3], 3.2, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        // For r = 1, 3, 5, r/2 is 0, 1, 2, so first is 0, 1, 0. Alternate bands are inset one hole
        // at each end: with 7 columns, row 1 draws c = 0..5 (six stitches) and row 3 draws c =
        // 1..4 (four).
        const int first = (r / 2) % 2;
        for (int c = first; c + 1 < columns - first; ++c) painter.drawLine(centre(c, r), centre(c + 1, r - 1));
    }
    painter.restore();
}

QPixmap appIconPixmap(int size) {
    QPixmap pixmap(size, size);
    // A transparent fill keeps the corners around the rounded canvas see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintStitchedCanvas(painter, QRectF(0, 0, size, size), 7, 7);
    return pixmap;
}

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(appIconPixmap(size));
    return icon;
}

}  // namespace gemo
