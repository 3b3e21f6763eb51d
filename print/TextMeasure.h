#pragma once
// Text measured in the text-info font the way the printer measures it: on a
// reference device of printer resolution, so that page division, preview and
// print agree whatever surface the page is drawn on.
#include <QFont>
#include <QImage>

#include "print/PageLayout.h"

namespace gemo {

struct Options;

// The printer resolution pages are measured and laid out for.
constexpr int kReferenceDpi = 1200;

// The text-info font of the options (name, size, bold, italic; underline
// where `underline` asks for it).
QFont TextInfoFont(const Options& options, bool underline = false);

// A 1 x 1 image that measures like a 1200 dpi printer.
QImage& ReferenceDevice();

class FontTextMeasure : public TextMeasure {
public:
    explicit FontTextMeasure(const QFont& font) : font_(font) {}
    double textWidth(const std::string& ansi) const override;
    double textHeight(const std::string& ansi) const override;
    const QFont& font() const { return font_; }

private:
    QFont font_;
};

}  // namespace gemo
