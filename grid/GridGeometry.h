#pragma once
// The design grid's state and its arithmetic: square sizes at the current
// zoom, the conversion from squares and GP codes to twips on every surface,
// hit testing, the visible range, the zoom rules, scrolling, and the line and
// pen widths that the drawing procedures use. No drawing happens here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "grid/DrawTarget.h"
#include "grid/GridPoint.h"

namespace gemo {

class Pattern;

class GridGeometry {
public:
    static constexpr int16_t kMinZoom = 1;
    static constexpr int16_t kMaxZoom = 1000;

    explicit GridGeometry(const Pattern& openPattern);

    // The open pattern: its mesh counts stand in for a mesh count of 0, and it
    // gives the hit-test square sizes and the print scale.
    void setPattern(const Pattern& openPattern) { pattern_ = &openPattern; }
    const Pattern& pattern() const { return *pattern_; }

    // Twips-per-pixel ratios of the screen (read again before each repaint)
    // and of the printer (1200 dpi until a printer says otherwise).
    void setScreenTwipsPerPixel(double x, double y) { screenTppX_ = x, screenTppY_ = y; }
    void setPrinterTwipsPerPixel(double x, double y) { printerTppX_ = x, printerTppY_ = y; }
    double screenTppX() const { return screenTppX_; }
    double screenTppY() const { return screenTppY_; }
    double printerTppX() const { return printerTppX_; }
    double printerTppY() const { return printerTppY_; }

    // Scales of the targets other than the screen, in percent.
    void setExportZoom(int16_t percent) { exportZoom_ = percent; }
    int16_t exportZoom() const { return exportZoom_ == 0 ? 100 : exportZoom_; }
    // The export's colour mode: 1 yarn colours, 2 gray scale.
    void setExportStitchMode(int16_t mode) { exportStitchMode_ = mode; }
    int16_t exportStitchMode() const { return exportStitchMode_; }
    void setEditorZoom(int16_t percent) { editorZoom_ = percent; }
    int16_t editorZoom() const { return editorZoom_; }
    double scaleFor(DrawTarget target) const;

    // How a surface of the screen (or the printer) measures for a target.
    DeviceInfo screenDevice(DrawTarget target = DrawTarget::Screen) const;
    DeviceInfo printerDevice() const;

    // Whole-twip sizes at the current zoom: hit testing, scrolling, the
    // visible range. Drawing uses the exact sizes inside GridPointXY.
    int32_t SquareWidthTwips() const;
    int32_t SquareHeightTwips() const;
    int32_t PatternWidthTwips(const Pattern& p) const;
    int32_t PatternHeightTwips(const Pattern& p) const;
    int32_t PatternWidthTwips() const { return PatternWidthTwips(*pattern_); }
    int32_t PatternHeightTwips() const { return PatternHeightTwips(*pattern_); }

    // The position of a GP code of square (column, row), in twips of the
    // device; offsets are added to every position. A mesh count of 0 means
    // the open pattern's.
    TwipsPoint GridPointXY(int32_t column, int32_t row, int gp, int32_t xOffset, int32_t yOffset,
                           const DeviceInfo& device, int meshX = 0, int meshY = 0);
    TwipsPoint GridPointXY(int32_t column, int32_t row, int gp, int32_t xOffset, int32_t yOffset,
                           bool deviceIsPrinter, DrawTarget target, int meshX = 0, int meshY = 0);
    // Exact square size in twips for a device (what GridPointXY steps by).
    double exactSquareWidth(const DeviceInfo& device, int meshX = 0, int meshY = 0) const;
    double exactSquareHeight(const DeviceInfo& device, int meshX = 0, int meshY = 0) const;

    // Mouse positions on the grid surface, in twips from its origin; results
    // are not clamped.
    int16_t ColumnAt(double xTwips) const;
    int16_t RowAt(double yTwips) const;
    int16_t ZoneAt(double xTwips, double yTwips) const;

    // The viewport's inner size in twips, and the squares it shows (possibly
    // one beyond its edge: a repaint range, not a hit test).
    void setViewportTwips(int32_t width, int32_t height) { viewportW_ = width, viewportH_ = height; }
    SquareRect GetVisibleSquares() const;

    // Zoom. SetZoom remembers the zoom it replaces together with the scroll
    // bars' values, so ZoomToPrevious can return to both.
    int16_t zoom() const { return zoom_; }
    void SetZoom(int32_t percent, int32_t hScrollValue, int32_t vScrollValue);
    void SetZoom(int32_t percent) { SetZoom(percent, firstCol_, firstRow_); }
    std::optional<int16_t> previousZoom() const { return previousZoom_; }
    // The zoom to apply for "Zoom to Previous Setting", or none. Restores the
    // first visible square saved with it; the current zoom becomes the one to
    // come back to.
    std::optional<int16_t> ZoomToPrevious();
    static std::optional<int16_t> ZoomInStep(int16_t zoom);
    static std::optional<int16_t> ZoomOutStep(int16_t zoom);
    // The zoom box's number: digits and points of the text, rounded; none
    // when it holds none.
    static std::optional<int32_t> ZoomBoxValue(const std::string& text);
    // Largest zoom at which squares left..right x top..bottom fit the room.
    int32_t FitZoomFor(int32_t left, int32_t top, int32_t right, int32_t bottom, double availableWidthTwips,
                       double availableHeightTwips) const;

    // Scrolling. The first visible square, and where the grid surface lies
    // inside the viewport (twips, zero or negative).
    int16_t firstVisibleCol() const { return firstCol_; }
    int16_t firstVisibleRow() const { return firstRow_; }
    void setFirstVisible(int16_t col, int16_t row) { firstCol_ = col, firstRow_ = row; }
    int32_t surfaceLeftTwips() const { return -(firstCol_ - 1) * SquareWidthTwips(); }
    int32_t surfaceTopTwips() const { return -(firstRow_ - 1) * SquareHeightTwips(); }
    // The grid surface's pixel that the viewport's top-left corner shows: the
    // origin of a viewport-sized backing image. A viewport pixel p lies at
    // (p + origin) * twips-per-pixel twips on the grid surface.
    int32_t viewportOriginX() const;
    int32_t viewportOriginY() const;
    // The squares to repaint for a paint event's region (grid-surface pixels,
    // inclusive), one square wider on every side within the pattern.
    SquareRect PaintRequestSquares(int32_t leftPx, int32_t topPx, int32_t rightPx, int32_t bottomPx) const;

    struct ScrollMove {
        int16_t col = 1, row = 1;     // clamped; the scroll bars take these values
        bool moves = false;           // the surface and rulers move to these
        int32_t surfaceLeft = 0, surfaceTop = 0;
    };
    // Clamps to the bars' maxima and hands the result to `apply` (which sets
    // the bars and moves the surface); calls made from inside `apply` return
    // false at once.
    bool ScrollGridTo(int32_t col, int32_t row, bool force, int32_t hMax, int32_t vMax,
                      const std::function<void(const ScrollMove&)>& apply);

    struct ScrollAxis {
        bool enabled = false;
        int32_t maximum = 1;
        int32_t viewport = 0;  // the viewport's length on this axis, twips
    };
    // One scroll bar of the layout: `room` is the viewport length left for
    // the grid, `patternTwips` the grid's length.
    static ScrollAxis ScrollAxisFor(int32_t room, int32_t patternTwips, int32_t squareTwips, bool vertical);

    // Widths in pixels (file LineWidths.cpp). Without a scale the screen zoom
    // counts.
    int16_t NormalGridLineWidth(std::optional<double> scale = {}) const;
    int16_t BoldGridLineWidth(std::optional<double> scale = {}) const;
    int16_t StitchPenWidth(const Pattern& p, double scale, bool deviceIsPrinter, DrawTarget target) const;
    // The print scale for surfaces other than the printer, and the print pen
    // widths for a device (the printer's or the screen's).
    int16_t PrintZoomPercent() const;
    int16_t PrintLineWidth(bool deviceIsPrinter, double percentage, int minSquarePixels) const;

private:
    // The column or row whose square, drawn at its exact size, holds a grid
    // surface position in twips.
    int32_t drawnColumnAt(double xTwips) const;
    int32_t drawnRowAt(double yTwips) const;
    int16_t gridLineWidth(double percentage, std::optional<double> scale, int minSquarePixels) const;

    const Pattern* pattern_;
    double screenTppX_ = 15, screenTppY_ = 15;
    double printerTppX_ = 1.2, printerTppY_ = 1.2;
    int16_t zoom_ = 100;
    std::optional<int16_t> previousZoom_;
    int16_t savedCol_ = 0, savedRow_ = 0;
    int16_t firstCol_ = 1, firstRow_ = 1;
    bool scrolling_ = false;
    int16_t exportZoom_ = 100;
    int16_t exportStitchMode_ = 1;
    int16_t editorZoom_ = 100;
    int32_t viewportW_ = 0, viewportH_ = 0;
    GridPointMemo memo_;
};

// Pixels in a whole number of twips: the divisor of the width rules. At
// least 1, so a device finer than 2880 dpi cannot divide by zero.
int32_t WholeTwipsPerPixel(double twipsPerPixel);

}  // namespace gemo
