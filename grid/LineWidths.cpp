// Grid-line, print-line and stitch pen widths in pixels.
#include <algorithm>

#include "grid/GridGeometry.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

int32_t rounded(double v) { return static_cast<int32_t>(roundHalfEven(v)); }

}  // namespace

int16_t GridGeometry::gridLineWidth(double percentage, std::optional<double> scale, int minSquarePixels) const {
    const double s = scale.value_or(zoom_ / 100.0);
    const int32_t e = rounded(s * 1440 / pattern_->GetPatternClothCountX());  // square width, twips
    const int32_t h = rounded(percentage / 100 * e);
    const int32_t t = WholeTwipsPerPixel(screenTppX_);
    int32_t width = (h - h % t) / t;
    // Thin lines stay visible while the squares are large enough to show them.
    if (width < 1 && e / t >= minSquarePixels) width = 1;
    return static_cast<int16_t>(width);
}

int16_t GridGeometry::NormalGridLineWidth(std::optional<double> scale) const {
    return gridLineWidth(options().GridLineWidthPercentage1, scale, 6);
}

int16_t GridGeometry::BoldGridLineWidth(std::optional<double> scale) const {
    return gridLineWidth(options().GridLineWidthPercentage2, scale, 1);
}

int16_t GridGeometry::PrintZoomPercent() const {
    return static_cast<int16_t>(rounded(pattern_->GetPatternClothCountX() / options().GSPI * 100));
}

int16_t GridGeometry::PrintLineWidth(bool deviceIsPrinter, double percentage, int minSquarePixels) const {
    const double s = PrintZoomPercent() / 100.0 * 1440 / pattern_->GetPatternClothCountX();
    double w = roundHalfEven(percentage) / 100 * s;
    // A whole number of printer pixels.
    w -= rounded(w) % WholeTwipsPerPixel(printerTppX_);
    const int32_t tpp = WholeTwipsPerPixel(deviceIsPrinter ? printerTppX_ : screenTppX_);
    int32_t px = rounded(w) / tpp;
    if (px < 1 && rounded(s) / tpp >= minSquarePixels) px = 1;
    return static_cast<int16_t>(px);
}

int16_t GridGeometry::StitchPenWidth(const Pattern& p, double scale, bool deviceIsPrinter, DrawTarget target) const {
    const Options& o = options();
    const int percentage = target == DrawTarget::Printer ? o.PrintStitchWidth : o.StitchWidth;
    // The stitch leaves room for the grid line it sits beside. An exported
    // picture draws its lines as the screen does at the export zoom, so its
    // stitches are as wide as the screen's; only printed pages use the print
    // line width.
    const int32_t g = target == DrawTarget::Screen   ? NormalGridLineWidth()
                      : target == DrawTarget::Export ? NormalGridLineWidth(scale)
                                                     : PrintLineWidth(deviceIsPrinter, o.PrintGridLineWidthPercentage1, 6);
    const int32_t square = rounded(scale * 1440 / p.GetPatternClothCountX());
    const int32_t twips = rounded(percentage / 100.0 * square);
    int32_t w = rounded(twips / (deviceIsPrinter ? printerTppX_ : screenTppX_));
    if (w < 1) w = 1;
    return static_cast<int16_t>(w - g);
}

}  // namespace gemo
