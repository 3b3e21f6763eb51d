/*
 * Maps between pattern squares and twips for each drawing target, and keeps the screen grid's zoom
 * and scroll state. Exact square sizes from the target's zoom and the mesh (or the print option on
 * paper) feed GridPointXY, while rounded whole-twip sizes drive hit testing, scrolling and scroll
 * bars; GetVisibleSquares and PaintRequestSquares take the union of both readings. SetZoom,
 * ZoomToPrevious and ScrollGridTo share the first column and row and the saved zoom.
 */
#include "grid/GridGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

int32_t rounded(double v) { return static_cast<int32_t>(roundHalfEven(v)); }

// A square's third (0, 1, 2) for a position `v` twips along an axis of
// squares `size` twips wide; negative positions count as the last third.
int third(double v, int32_t size) {
    // Position in percent of the square: with size 96, v = 30 gives 31.25 (third 0) and v = 40
    // gives 41.7 (third 1).
    const double p = static_cast<double>(rounded(v) % size) / size * 100;
    if (p >= 0 && p <= 33) return 0;
    if (p > 33 && p <= 66) return 1;
    return 2;
}

}  // namespace

GridGeometry::GridGeometry(const Pattern& openPattern) : pattern_(&openPattern) {}

double GridGeometry::scaleFor(DrawTarget target) const {
    switch (target) {
    case DrawTarget::Screen: return zoom_ / 100.0;
    case DrawTarget::Printer: return PrintZoomPercent() / 100.0;
    case DrawTarget::Export: return exportZoom() / 100.0;
    case DrawTarget::CustomStitchEditor: return editorZoom_ / 100.0;
    }
    return 1.0;
}

DeviceInfo GridGeometry::screenDevice(DrawTarget target) const {
    return DeviceInfo{screenTppX_, screenTppY_, false, target};
}

DeviceInfo GridGeometry::printerDevice() const {
    return DeviceInfo{printerTppX_, printerTppY_, true, DrawTarget::Printer};
}

int32_t GridGeometry::SquareWidthTwips() const {
    // A square narrower than half a twip (zoom 1 on a fine mesh) still counts
    // as one twip, so hit testing never divides by zero.
    return std::max(1, rounded(zoom_ / 100.0 * 1440 / pattern_->GetPatternClothCountX()));
}

int32_t GridGeometry::SquareHeightTwips() const {
    return std::max(1, rounded(zoom_ / 100.0 * 1440 / pattern_->GetPatternClothCountY()));
}

int32_t GridGeometry::PatternWidthTwips(const Pattern& p) const {
    // Computed from the whole pattern in one step, so it can differ from width × SquareWidthTwips:
    // 100 squares at 14 per inch and zoom 100 give 10286 here against 100 × 103 = 10300.
    return rounded(static_cast<double>(p.GetPatternWidth()) / p.GetPatternClothCountX() * 1440 * zoom_ / 100);
}

int32_t GridGeometry::PatternHeightTwips(const Pattern& p) const {
    return rounded(static_cast<double>(p.GetPatternHeight()) / p.GetPatternClothCountY() * 1440 * zoom_ / 100);
}

double GridGeometry::exactSquareWidth(const DeviceInfo& device, int meshX, int) const {
    if (meshX == 0) meshX = pattern_->GetPatternClothCountX();
    // The third parameter is unused; on paper the print option GSPI alone sets the width.
    if (device.isPrinter) return 1440 / options().GSPI;
    return scaleFor(device.target) * 1440 / meshX;
}

double GridGeometry::exactSquareHeight(const DeviceInfo& device, int meshX, int meshY) const {
    if (meshX == 0) meshX = pattern_->GetPatternClothCountX();
    if (meshY == 0) meshY = pattern_->GetPatternClothCountY();
    // On paper the width is fixed by the print option; the height keeps the
    // canvas proportions.
    if (device.isPrinter) return static_cast<double>(meshX) / meshY * 1440 / options().GSPI;
    return scaleFor(device.target) * 1440 / meshY;
}

TwipsPoint GridGeometry::GridPointXY(int32_t column, int32_t row, int gp, int32_t xOffset, int32_t yOffset,
                                     const DeviceInfo& device, int meshX, int meshY) {
    const double w = exactSquareWidth(device, meshX, meshY);
    const double h = exactSquareHeight(device, meshX, meshY);
    // For the custom stitch editor the memo is emptied first, so every point there is worked out
    // afresh.
    if (device.target == DrawTarget::CustomStitchEditor) memo_.clear();
    // Axis 0 is horizontal and 1 vertical; each gives the square's edges in twips, from which
    // PointOfGP picks the point named by gp.
    const AxisEdges horizontal = memo_.edges(0, column, w, xOffset, device.tppX);
    const AxisEdges vertical = memo_.edges(1, row, h, yOffset, device.tppY);
    return PointOfGP(horizontal, vertical, gp);
}

TwipsPoint GridGeometry::GridPointXY(int32_t column, int32_t row, int gp, int32_t xOffset, int32_t yOffset,
                                     bool deviceIsPrinter, DrawTarget target, int meshX, int meshY) {
    DeviceInfo device = deviceIsPrinter ? printerDevice() : screenDevice(target);
    device.target = target;
    return GridPointXY(column, row, gp, xOffset, yOffset, device, meshX, meshY);
}

int16_t GridGeometry::ColumnAt(double xTwips) const {
    // Hit testing uses the rounded whole-twip square: with squares of 103 twips, x = 250 falls in
    // column 250 / 103 + 1 = 3.
    return static_cast<int16_t>(rounded(xTwips) / SquareWidthTwips() + 1);
}

int16_t GridGeometry::RowAt(double yTwips) const {
    return static_cast<int16_t>(rounded(yTwips) / SquareHeightTwips() + 1);
}

int16_t GridGeometry::ZoneAt(double xTwips, double yTwips) const {
    // Zones run 1 to 9 row by row: x in third 1 and y in third 2 give 1 + 1 + 6 = 8.
    return static_cast<int16_t>(third(xTwips, SquareWidthTwips()) + 1 + 3 * third(yTwips, SquareHeightTwips()));
}

int32_t GridGeometry::drawnColumnAt(double xTwips) const {
    return static_cast<int32_t>(std::floor(xTwips / exactSquareWidth(screenDevice()))) + 1;
}

int32_t GridGeometry::drawnRowAt(double yTwips) const {
    return static_cast<int32_t>(std::floor(yTwips / exactSquareHeight(screenDevice()))) + 1;
}

SquareRect GridGeometry::GetVisibleSquares() const {
    auto last = [](int32_t first, int32_t room, int32_t square) {
        // The first square plus the room divided by the square width, rounded up: first 5, room
        // 1000, square 103 give 5 + 9 + 1 = 15.
        return first + room / square + (room % square != 0 ? 1 : 0);
    };
    // Squares are drawn at their exact size but the surface scrolls by whole
    // twips per square, so far from the origin the squares under the viewport
    // drift away from those counted from the first visible one: take both.
    const double x0 = -surfaceLeftTwips(), y0 = -surfaceTopTwips();
    return SquareRect{
        std::max(1, std::min<int32_t>(firstCol_, drawnColumnAt(x0))),
        std::max(1, std::min<int32_t>(firstRow_, drawnRowAt(y0))),
        std::min<int32_t>(std::max(last(firstCol_, viewportW_, SquareWidthTwips()), drawnColumnAt(x0 + viewportW_)),
                          pattern_->GetPatternWidth()),
        std::min<int32_t>(std::max(last(firstRow_, viewportH_, SquareHeightTwips()), drawnRowAt(y0 + viewportH_)),
                          pattern_->GetPatternHeight())};
}

int32_t GridGeometry::viewportOriginX() const { return TwipsToPixels(-surfaceLeftTwips(), screenTppX_); }
int32_t GridGeometry::viewportOriginY() const { return TwipsToPixels(-surfaceTopTwips(), screenTppY_); }

SquareRect GridGeometry::PaintRequestSquares(int32_t leftPx, int32_t topPx, int32_t rightPx, int32_t bottomPx) const {
    const int32_t w = pattern_->GetPatternWidth(), h = pattern_->GetPatternHeight();
    const double left = leftPx * screenTppX_, top = topPx * screenTppY_;
    const double right = rightPx * screenTppX_, bottom = bottomPx * screenTppY_;
    // The squares drawn there, which may lie a square or more away from the
    // hit-test squares (see GetVisibleSquares).
    return SquareRect{std::max<int32_t>(1, std::min<int32_t>(ColumnAt(left), drawnColumnAt(left)) - 1),
                      std::max<int32_t>(1, std::min<int32_t>(RowAt(top), drawnRowAt(top)) - 1),
                      std::min<int32_t>(w, std::max<int32_t>(ColumnAt(right), drawnColumnAt(right)) + 1),
                      std::min<int32_t>(h, std::max<int32_t>(RowAt(bottom), drawnRowAt(bottom)) + 1)};
}

void GridGeometry::SetZoom(int32_t percent, int32_t hScrollValue, int32_t vScrollValue) {
    const auto p = static_cast<int16_t>(std::clamp<int32_t>(percent, kMinZoom, kMaxZoom));
    // Setting the zoom it already has (start-up, an unchanged zoom box) is no
    // zoom change: the zoom to return to stays as it was.
    if (p != zoom_ && p != previousZoom_.value_or(0)) {
        // At zoom 100, SetZoom to 200 records 100 with the scroll position; going back to 100 then
        // matches the recorded zoom and records nothing.
        previousZoom_ = zoom_;
        savedCol_ = static_cast<int16_t>(hScrollValue);
        savedRow_ = static_cast<int16_t>(vScrollValue);
    }
    zoom_ = p;
}

std::optional<int16_t> GridGeometry::ZoomToPrevious() {
    // The zoom is not changed here: the saved first column and row are restored, the current zoom
    // becomes the one to return to, and the caller applies the returned percent.
    if (!previousZoom_) return std::nullopt;
    const int16_t target = *previousZoom_;
    firstCol_ = savedCol_;
    firstRow_ = savedRow_;
    previousZoom_ = zoom_;
    return target;
}

std::optional<int16_t> GridGeometry::ZoomInStep(int16_t z) {
    if (z > 999) return std::nullopt;
    // Up to the next multiple of 10 below 100 and of 100 from there: 45 gives 50, 99 gives 100,
    // 150 gives 200, 999 gives 1000.
    return static_cast<int16_t>(z > 99 ? z - z % 100 + 100 : z - z % 10 + 10);
}

std::optional<int16_t> GridGeometry::ZoomOutStep(int16_t z) {
    if (z < 11) return std::nullopt;
    int step = z < 101 ? z % 10 : z % 100;
    // Down to the multiple below, by tens up to 100 and hundreds above: 150 gives 100, 100 gives
    // 90, 200 gives 100, 11 gives 10.
    if (step == 0) step = z < 101 ? 10 : 100;
    return static_cast<int16_t>(z - step);
}

std::optional<int32_t> GridGeometry::ZoomBoxValue(const std::string& text) {
    std::string number;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '.') number += c;
    if (number.empty() || number == ".") return std::nullopt;
    // Read like a number: up to a second decimal point.
    const double value = std::strtod(number.c_str(), nullptr);
    // Capped at 1e9 before rounding so the result fits an int32.
    return rounded(std::min(value, 1e9));
}

int32_t GridGeometry::FitZoomFor(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                 double availableWidthTwips, double availableHeightTwips) const {
    const double cols = right - left + 1, rows = bottom - top + 1;
    const double zoomV = availableHeightTwips / (rows / pattern_->GetPatternClothCountY() * 1440) * 100;
    const double zoomH = availableWidthTwips / (cols / pattern_->GetPatternClothCountX() * 1440) * 100;
    // The tighter axis wins, floored: 28 columns at 14 per inch need 2880 twips at zoom 100, so
    // 4320 twips of width give 150.
    return static_cast<int32_t>(std::floor(std::min(zoomV, zoomH)));
}

bool GridGeometry::ScrollGridTo(int32_t col, int32_t row, bool force, int32_t hMax, int32_t vMax,
                                const std::function<void(const ScrollMove&)>& apply) {
    // Refuses a call made from inside apply; the Release object clears the flag on every return,
    // also when apply throws.
    if (scrolling_) return false;
    scrolling_ = true;
    ScrollMove move;
    move.col = static_cast<int16_t>(std::min(col, hMax));
    move.row = static_cast<int16_t>(std::min(row, vMax));
    move.moves = force || move.col != firstCol_ || move.row != firstRow_;
    move.surfaceLeft = -(move.col - 1) * SquareWidthTwips();
    move.surfaceTop = -(move.row - 1) * SquareHeightTwips();
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{scrolling_};
    if (apply) apply(move);
    // The first column and row change only after apply has run, so apply still reads the old ones.
    if (move.moves) firstCol_ = move.col, firstRow_ = move.row;
    return true;
}

GridGeometry::ScrollAxis GridGeometry::ScrollAxisFor(int32_t room, int32_t patternTwips, int32_t squareTwips,
                                                     bool vertical) {
    ScrollAxis axis;
    if (room < patternTwips) {
        axis.enabled = true;
        // A pattern of 10300 twips in 5000 of room with squares of 103 gives 5300 / 103 + 1 =
        // 52.46, rounded to 52.
        axis.maximum = rounded(static_cast<double>(patternTwips - room) / squareTwips + 1);
        axis.viewport = room;
        if (vertical && axis.maximum == 1) axis.enabled = false;
    } else {
        axis.viewport = patternTwips;
    }
    return axis;
}

// Never below one twip per pixel: 0.3 gives 1.
int32_t WholeTwipsPerPixel(double twipsPerPixel) { return std::max(1, rounded(twipsPerPixel)); }

}  // namespace gemo
