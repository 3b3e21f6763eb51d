#pragma once
// The grid area of the main window: the rulers, the viewport with the grid
// surface, the two scroll bars and the room of the palette strip below them.
//
// The grid surface is as large as the whole pattern at the current zoom and
// moves inside the viewport as it scrolls. Only the part inside the viewport
// is kept, in a backing image the viewport's size; scrolling shifts the image
// and repaints just the squares it uncovers, and the paint event only copies
// the image.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <memory>

#include "grid/DrawTarget.h"
#include "grid/RepaintDeferral.h"

namespace gemo {

class DrawSurface;
class GridGeometry;
class PaletteStrip;
class Pattern;
class RulerStrip;
struct StitchRecord;
class TracingPicture;

// A mouse event on the grid surface for the tools: the pointer in twips from
// the grid surface's origin, the button pressed or released (for a move: the
// buttons held, Qt's bits: 1 left, 2 right, 4 middle) and the modifiers.
struct GridPointerEvent {
    enum Kind { Press, Move, Release } kind = Move;
    int buttons = 0;
    Qt::KeyboardModifiers modifiers;
    double xTwips = 0, yTwips = 0;
};

class GridSurface : public QWidget {
    Q_OBJECT
public:
    GridSurface(const Pattern& pattern, GridGeometry& geometry, QWidget* parent);

    // The grid surface pixel at the viewport's top-left corner.
    QPoint origin() const { return origin_; }
    // Moves the surface so that `origin` is at the corner; repaints what the
    // move uncovers, or everything when `repaintAll`.
    void moveTo(QPoint origin, bool repaintAll);
    // Canvas, grid lines, stitches and cut lines of the squares, drawn into
    // the backing image at once. A left of -1 asks for every visible square.
    void repaintSquares(bool clearFirst, const SquareRect& squares);
    // Everything inside the viewport is drawn again before the next paint.
    void repaintAll();
    // Clears and draws anew the grid surface pixels of `area` (in grid
    // surface pixels), overlays included: for overlays that cover pixels
    // instead of inverting them.
    void repaintPixels(const QRect& area);
    // While on, repaints only collect their squares; turning it off paints them.
    void setDeferRepaints(bool on);
    bool repaintsDeferred() const { return deferral_.deferred(); }

    // A stitch a tool placed, or the glyph of one it removed, drawn into the
    // backing image at once.
    void drawStitchNow(int32_t index);
    void eraseStitchNow(const StitchRecord& record);
    // A stitch of another pattern of the design's size (the text tool's
    // typed characters), drawn over the grid at once.
    void drawStitchOfNow(const Pattern& other, int32_t index);

    // The tools' way in: every press, move and release on the surface.
    std::function<void(const GridPointerEvent&)> onMouse;
    // The mouse wheel over the surface.
    std::function<void(QWheelEvent*)> onWheel;

    // Overlays (drawing lines, handles) invert the pixels under them, so
    // drawing one twice removes it. `draw` paints in grid surface pixels with
    // the inverting mode set.
    void invertNow(const std::function<void(QPainter&)>& draw);
    // Draws the active overlays once more after squares were painted anew;
    // the painter is clipped to the pixels that were.
    std::function<void(QPainter&)> redrawOverlays;
    // Overlays that stay while stitches are drawn (the mirror axis): taken
    // away before anything is drawn over them in place and put back after.
    std::function<void(QPainter&)> lastingOverlays;

    // The picture shown faintly under the stitches (null: none). Only the
    // screen shows it; the whole grid is drawn anew.
    void setTracingPicture(std::shared_ptr<TracingPicture> picture);
    const TracingPicture* tracingPicture() const { return tracing_.get(); }

    // The backing image, brought up to date.
    const QImage& image();
    // The square under a viewport pixel (not clamped).
    QPoint squareAt(QPoint viewportPixel) const;

signals:
    // The square under the mouse pointer, clamped to the pattern.
    void pointerSquare(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void forwardMouse(GridPointerEvent::Kind kind, int buttons, const QMouseEvent& event);
    // Draws into the backing image now and updates the pixels around the record's squares.
    void drawNow(const StitchRecord& record, const std::function<void(DrawSurface&)>& draw);
    // Clears the viewport pixels of `area` and draws the squares they show.
    void paintArea(const QRect& area);
    void paintIfStale();
    // Draws the active overlays inverted with the painter's clip.
    void overlaysOn(QPainter& p);
    // Inverts the lasting overlays over the whole image.
    void invertLasting(QPainter& p);
    void readScreenRatios();
    // Canvas and tracing picture under the squares `request` asks for, as
    // RepaintSquares clears them when asked to.
    void clearUnderSquares(DrawSurface& surface, const SquareRect& request);
    void drawTracing(DrawSurface& surface, const QRect& area);

    const Pattern& pattern_;
    GridGeometry& geometry_;
    RepaintDeferral deferral_;
    // The image's extent in the widget's logical pixels.
    QRect imageArea() const;
    QImage image_;
    QPoint origin_;
    bool stale_ = true;
    std::shared_ptr<TracingPicture> tracing_;
};

class GridView : public QWidget {
    Q_OBJECT
public:
    GridView(const Pattern& pattern, GridGeometry& geometry, QWidget* parent = nullptr);

    // Places rulers, viewport, scroll bars and the palette strip's room for
    // the current pattern, zoom and view settings, and sets the scroll ranges.
    void layoutGrid();
    // Recomputes both rulers for the pattern, zoom and units.
    void drawRulers();
    // Scrolls so that (col, row) is the top-left square: the bars take the
    // values, surface and rulers move when the square changes or `force`.
    void scrollGridTo(int col, int row, bool force);
    // The room the last layout left for the grid, in twips: a design
    // zoomed by FitZoomFor to it needs no scroll bars.
    QSizeF fitRoomTwips() const;

    GridSurface* picGrid;
    RulerStrip* picHRuler;
    RulerStrip* picVRuler;
    QScrollBar* hsbGrid;
    QScrollBar* vsbGrid;
    // The palette strip's place under the grid, and the strip in it.
    QWidget* picPaletteHolder;
    PaletteStrip* paletteStrip;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double tppX() const;
    double tppY() const;

    const Pattern& pattern_;
    GridGeometry& geometry_;
    QSizeF fitRoom_;
};

}  // namespace gemo
