/*
 * Turns one character into stitches: Qt draws it black on white into an RGB32 picture sized from
 * the font's metrics, then each dark pixel in the scanned grid sets a stitch in the text pattern
 * while the character's rectangle grows and the cursor column advances.
 */
#include "editing/TextRender.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/Pattern.h"
#include "model/Rounding.h"
#include "model/StitchRecord.h"

namespace gemo {

namespace {

// Pixels at least this light (as 0x00BBGGRR, RGB(192, 192, 192)) stay cloth.
constexpr uint32_t kDarkBelow = 12632256;

// Coordinates outside the picture count as cloth: the scan runs to columns and rows inclusive, one
// past the last pixel, and a null picture has no pixels at all.
bool isDark(const QImage& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) return false;
    const QRgb c = picture.pixel(x, y);
    const uint32_t value = static_cast<uint32_t>(qRed(c)) + 256u * qGreen(c) + 65536u * qBlue(c);
    return value < kDarkBelow;
}

}  // namespace

RenderResult RenderCharacter(QChar key, const TextFont& font, Pattern& text, int16_t& column, int16_t row,
                             int16_t stitchType, uint8_t colour, CharacterRect& rect) {
    const int16_t x0 = column, y0 = row;
    QFont f(QStringLiteral("Arial"));
    if (!font.name.isEmpty()) f.setFamily(font.name);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // The font is N - 1 pixels high, so a character of size N is about N squares tall.
    f.setPixelSize(std::max(1, font.size - 1));
    const QFontMetricsF metrics(f);
    const QString s(key);
    const double lineHeight = metrics.height();
    const double advance = metrics.horizontalAdvance(s);
    // The top tenth of the line height is cut off: it is room above the capitals.
    const int cut = static_cast<int>(roundHalfEven(0.1 * lineHeight));
    const int columns = static_cast<int>(roundHalfEven(advance));
    const int rows = static_cast<int>(roundHalfEven(lineHeight));
    // Checked before anything is drawn, so TooWide leaves the text pattern and the cursor column
    // untouched.
    if (x0 + advance > text.GetPatternWidth()) return RenderResult::TooWide;

    const int pictureHeight = static_cast<int>(std::ceil(lineHeight)) - cut;
    const int pictureWidth = static_cast<int>(std::ceil(advance));
    QImage picture;
    if (pictureWidth > 0 && pictureHeight > 0) {
        picture = QImage(pictureWidth, pictureHeight, QImage::Format_RGB32);
        if (picture.isNull()) return RenderResult::Failed;
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPointF(0, metrics.ascent() - cut), s);
    }

    rect = {x0, y0, 0, 0};
    const int16_t type = stitchType == STITCH_CUSTOM ? int16_t{STITCH_TENT} : stitchType;
    for (int x = 0; x <= columns; ++x) {
        for (int y = 0; y <= rows; ++y) {
            if (!isDark(picture, x, y)) continue;
            text.SetStitchByType(type, static_cast<int16_t>(x0 + x + 1), static_cast<int16_t>(y0 + y), 5, colour);
            rect.Right = std::max<int32_t>(rect.Right, x0 + x);
            rect.Bottom = std::max<int32_t>(rect.Bottom, y0 + y);
        }
        // The column moves columns + 1 per character: an advance of 6.4 rounds to 6 and moves it
        // 7.
        ++column;
    }
    // Right ends at x0 + x + 1 for the rightmost dark pixel x, the column its stitch went to; with
    // no dark pixel it stays 1.
    rect.Right += 1;
    return RenderResult::Rendered;
}

}  // namespace gemo
