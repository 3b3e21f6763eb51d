/*
 * Builds the text-info font from the options and measures text in that font on a shared 1 × 1
 * image whose resolution is kReferenceDpi. Widths and heights come from QFontMetricsF on that
 * image and are converted from its pixels to twips, so the results do not depend on the screen.
 */
#include "print/TextMeasure.h"

#include <QFontMetricsF>

#include "model/Cp1252.h"
#include "model/Options.h"

namespace gemo {

QFont TextInfoFont(const Options& o, bool underline) {
    QFont font(QString::fromStdString(ansiToUtf8(o.TextInfoFontName)));
    // A size of zero or less in the options falls back to 10 points.
    font.setPointSize(o.TextInfoFontSize > 0 ? o.TextInfoFontSize : 10);
    font.setBold(o.TextInfoFontBold);
    font.setItalic(o.TextInfoFontItalic);
    // Underline is set only when the caller asks for it and the options also turn it on.
    font.setUnderline(underline && o.TextInfoFontUnderline);
    return font;
}

QImage& ReferenceDevice() {
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // The DPI as dots per metre, rounded: 1200 / 0.0254 ≈ 47244.09, which gives 47244.
        const int dotsPerMeter = static_cast<int>(kReferenceDpi / 0.0254 + 0.5);
        i.setDotsPerMeterX(dotsPerMeter);
        i.setDotsPerMeterY(dotsPerMeter);
        return i;
    }();
    return image;
}

double FontTextMeasure::textWidth(const std::string& ansi) const {
    const QFontMetricsF m(font_, &ReferenceDevice());
    // Reference pixels to twips: at 1200 dpi, 600 pixels × 1440 / 1200 = 720 twips.
    return m.horizontalAdvance(QString::fromStdString(ansiToUtf8(ansi))) * 1440.0 / kReferenceDpi;
}

// The text is not used; the height is the font's line height.
double FontTextMeasure::textHeight(const std::string&) const {
    const QFontMetricsF m(font_, &ReferenceDevice());
    return m.height() * 1440.0 / kReferenceDpi;
}

}  // namespace gemo
