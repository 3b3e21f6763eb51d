/*
 * Keeps a backing image of the visible part of the grid and paints the widget only by copying from
 * it. GridSurface draws canvas, tracing picture, squares, stitches and XOR overlays into image_
 * through ImageSurface, offset by origin_. After repaintAll it is stale_: the next paintEvent or
 * image() call redraws everything, and the in-place calls before that return early. GridView lays
 * out rulers, viewport, scroll bars and palette holder in twips turned into pixels, sets the
 * scroll ranges, and sends bar changes through scrollGridTo, which moves surface and rulers
 * together. Overlays use XOR, so lasting ones are inverted away before drawing in place and
 * inverted back after.
 */
#include "grid/GridView.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <algorithm>

#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "grid/GridPoint.h"
#include "grid/GridViewRulers.h"
#include "grid/PaletteStrip.h"
#include "grid/RepaintSquares.h"
#include "grid/StitchDrawing.h"
#include "grid/TracingPicture.h"
#include "model/Options.h"
#include "model/Pattern.h"

namespace gemo {

namespace {

// Dividing by the logical DPI gives twips per pixel, e.g. 1440 / 96 = 15.
constexpr double kTwipsPerInch = 1440.0;
// The same thickness RulerStrip paints with, so the room the layout leaves matches the strip.
constexpr int32_t kRulerTwips = RulerMarks::kThickness;

// Each value is converted on its own with its axis ratio, so the width is not derived from the
// converted left and right.
QRect twipsRect(double left, double top, double width, double height, double tppX, double tppY) {
    return QRect(TwipsToPixels(left, tppX), TwipsToPixels(top, tppY), TwipsToPixels(width, tppX),
                 TwipsToPixels(height, tppY));
}

}  // namespace

// ---------------------------------------------------------------- surface

GridSurface::GridSurface(const Pattern& pattern, GridGeometry& geometry, QWidget* parent)
    : QWidget(parent), pattern_(pattern), geometry_(geometry) {
    // Move events must arrive with no button held, for the tools' onMouse and for pointerSquare.
    setMouseTracking(true);
    // paintEvent fills its whole rect from image_, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The ratios are read again before drawing so that geometry_ matches this widget's current logical
// DPI.
void GridSurface::readScreenRatios() {
    geometry_.setScreenTwipsPerPixel(kTwipsPerInch / logicalDpiX(), kTwipsPerInch / logicalDpiY());
}

QPoint GridSurface::squareAt(QPoint viewportPixel) const {
    // Viewport pixel plus origin_ is a grid surface pixel; times twips per pixel it is a twips
    // position, e.g. pixel 10 at origin 300 and 15 tpp gives 4650 twips.
    const QPoint s = viewportPixel + origin_;
    return {geometry_.ColumnAt(s.x() * geometry_.screenTppX()), geometry_.RowAt(s.y() * geometry_.screenTppY())};
}

// deviceIndependentSize divides by the device pixel ratio: a 400-pixel-wide image at ratio 2 gives
// a width of 200.
QRect GridSurface::imageArea() const { return QRect(QPoint(0, 0), image_.deviceIndependentSize().toSize()); }

void GridSurface::paintArea(const QRect& area) {
    // The area is in viewport pixels and is cut to the image; nothing outside it is drawn.
    const QRect a = area & imageArea();
    if (a.isEmpty()) return;
    readScreenRatios();
    const double tppX = geometry_.screenTppX(), tppY = geometry_.screenTppY();
    const QColor cloth = toQColor(options().ClothColor);
    ImageSurface surface(image_, geometry_.screenDevice(), cloth, origin_);
    QPainter& p = surface.painter();
    const QRect shown = a.translated(origin_);  // in grid surface pixels
    // Lines and glyphs of the neighbouring squares must not spill over the
    // pixels outside the area, which are right already.
    p.setClipRect(shown);
    // The pattern's extent in grid surface pixels from (0, 0); pixels past it keep the darker
    // window colour filled below, pixels on it get the cloth colour.
    const QRect patternPixels(0, 0, TwipsToPixels(geometry_.PatternWidthTwips(), tppX),
                              TwipsToPixels(geometry_.PatternHeightTwips(), tppY));
    p.fillRect(shown, palette().color(QPalette::Window).darker(115));
    p.fillRect(shown & patternPixels, cloth);
    // The picture goes under the squares, so stitches and lines are drawn on top of it.
    drawTracing(surface, shown);
    // The squares the area shows, and one more on every side: glyphs and
    // lines of a neighbouring square may reach into the area.
    const SquareRect squares = geometry_.PaintRequestSquares(shown.left(), shown.top(), shown.right(), shown.bottom());
    // An empty square range (left past right or top past bottom) means the area shows no squares
    // to draw.
    if (squares.left <= squares.right && squares.top <= squares.bottom)
        RepaintSquares(surface, pattern_, geometry_, squares, false);
    // Overlays come last so their XOR applies to the finished pixels; the clip still limits them
    // to the area.
    overlaysOn(p);
    update(a);
}

// Only marks the image; the drawing happens once in paintIfStale, however many calls come before
// the next paint.
void GridSurface::repaintAll() {
    stale_ = true;
    update();
}

void GridSurface::repaintPixels(const QRect& area) {
    // A full repaint is on its way and draws everything as it is then.
    if (stale_) return;
    // The area is given in grid surface pixels; paintArea takes viewport pixels, hence the shift
    // by -origin_.
    paintArea(area.translated(-origin_));
}

// Called by paintEvent and image(), so whoever reads the image gets it redrawn after repaintAll.
void GridSurface::paintIfStale() {
    if (!stale_) return;
    stale_ = false;
    paintArea(imageArea());
}

const QImage& GridSurface::image() {
    paintIfStale();
    return image_;
}

// Example: origin moving from (0, 0) to (30, 0) gives d = (30, 0); the old image is drawn 30
// pixels left and only the 30-pixel strip on the right is painted anew.
void GridSurface::moveTo(QPoint origin, bool everything) {
    const QPoint d = origin - origin_;
    origin_ = origin;
    const int w = imageArea().width(), h = imageArea().height();
    // A shift of a whole width or height leaves no old pixel on screen, and a pending full repaint
    // would overwrite the shifted pixels anyway.
    if (stale_ || everything || std::abs(d.x()) >= w || std::abs(d.y()) >= h) {
        repaintAll();
        return;
    }
    // origin_ is already updated; an unchanged origin needs no pixels moved.
    if (d.isNull()) return;
    // Drawing the image onto itself at an offset would read pixels already overwritten, so it
    // shifts a copy.
    const QImage before = image_.copy();
    {
        QPainter p(&image_);
        // Source replaces the pixels instead of blending them with what is there.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(-d.x(), -d.y(), before);
    }
    // Each uncovered edge strip is painted; a diagonal move paints one horizontal and one vertical
    // strip, and their corner twice.
    if (d.x() > 0) paintArea(QRect(w - d.x(), 0, d.x(), h));
    if (d.x() < 0) paintArea(QRect(0, 0, -d.x(), h));
    if (d.y() > 0) paintArea(QRect(0, h - d.y(), w, d.y()));
    if (d.y() < 0) paintArea(QRect(0, 0, w, -d.y()));
    update();
}

void GridSurface::repaintSquares(bool clearFirst, const SquareRect& squares) {
    if (squares.isZero()) return;
    SquareRect request = squares;
    // admit may change request: Deferred holds it for later, Enlarged merges it with held squares,
    // which may include erasures, so clearing is forced.
    switch (deferral_.admit(request)) {
    case RepaintDeferral::Admit::Deferred: return;
    case RepaintDeferral::Admit::Enlarged: clearFirst = true; break;
    case RepaintDeferral::Admit::Paint: break;
    }
    // Per the header a left of -1 asks for every visible square; cleared, that is a full repaint,
    // which is left to the next paint.
    if (stale_ || (request.left == -1 && clearFirst)) {
        repaintAll();  // everything is drawn anew before the next paint
        return;
    }
    readScreenRatios();
    ImageSurface surface(image_, geometry_.screenDevice(), toQColor(options().ClothColor), origin_);
    // Cleared squares lose every overlay and get them back below; drawn over,
    // the lasting ones must go first.
    if (!clearFirst) invertLasting(surface.painter());
    // Under a tracing picture the squares are cleared to the canvas with the
    // picture on it, not to the bare canvas.
    const bool clearHere = clearFirst && tracing_;
    if (clearHere) clearUnderSquares(surface, request);
    // drawn is the range RepaintSquares reports as drawn; only its pixels lost their overlays and
    // bound the clip below.
    const SquareRect drawn = RepaintSquares(surface, pattern_, geometry_, request, clearFirst && !clearHere);
    if (!clearFirst) invertLasting(surface.painter());
    // Only cleared pixels lost their overlays.
    if (clearFirst && !drawn.isZero()) {
        const PixelBox box = SquaresToPixels(drawn, surface, geometry_, pattern_.GetPatternClothCountX(),
                                             pattern_.GetPatternClothCountY());
        QPainter& p = surface.painter();
        p.save();
        // QRect from two points includes both corners, matching the box's right and bottom.
        p.setClipRect(QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)));
        overlaysOn(p);
        p.restore();
    }
    update();
}

void GridSurface::setTracingPicture(std::shared_ptr<TracingPicture> picture) {
    tracing_ = std::move(picture);
    repaintAll();
}

void GridSurface::drawTracing(DrawSurface& surface, const QRect& area) {
    if (!tracing_) return;
    // Squares 1 to width and 1 to height are the whole pattern: the picture is stretched over the
    // pattern's pixel box, and area limits what is drawn.
    const PixelBox box = SquaresToPixels({1, 1, pattern_.GetPatternWidth(), pattern_.GetPatternHeight()}, surface,
                                         geometry_, pattern_.GetPatternClothCountX(), pattern_.GetPatternClothCountY());
    tracing_->draw(surface.painter(), QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)), area,
                   surface.backColor());
}

void GridSurface::clearUnderSquares(DrawSurface& surface, const SquareRect& request) {
    // The request is turned into the squares RepaintSquares would draw, so clearing covers the
    // same pixels; an empty range clears nothing.
    const SquareRect range = SquaresToRepaint(pattern_, geometry_, request);
    if (range.left > range.right || range.top > range.bottom) return;
    const PixelBox box = SquaresToPixels(range, surface, geometry_, pattern_.GetPatternClothCountX(),
                                         pattern_.GetPatternClothCountY());
    const QRect pixels(QPoint(box.left, box.top), QPoint(box.right, box.bottom));
    QPainter& p = surface.painter();
    p.fillRect(pixels, surface.backColor());
    // The picture is drawn again over the cleared pixels only, so the squares drawn next sit on it
    // as elsewhere.
    drawTracing(surface, pixels);
}

void GridSurface::overlaysOn(QPainter& p) {
    // Both callbacks are optional; with neither set nothing is inverted.
    if (!redrawOverlays && !lastingOverlays) return;
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Without antialiasing each pixel is either inverted or left alone, so a second pass restores
    // it exactly.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (redrawOverlays) redrawOverlays(p);
    if (lastingOverlays) lastingOverlays(p);
    p.restore();
}

void GridSurface::invertLasting(QPainter& p) {
    if (!lastingOverlays) return;
    p.save();
    // Clipping is off so both calls of a pair invert exactly the same pixels whatever clip the
    // painter had.
    p.setClipping(false);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setRenderHint(QPainter::Antialiasing, false);
    lastingOverlays(p);
    p.restore();
}

void GridSurface::invertNow(const std::function<void(QPainter&)>& draw) {
    // A full repaint is on its way and draws the overlays as they are then.
    if (stale_) return;
    ImageSurface surface(image_, geometry_.screenDevice(), toQColor(options().ClothColor), origin_);
    QPainter& p = surface.painter();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setRenderHint(QPainter::Antialiasing, false);
    draw(p);
    update();
}

void GridSurface::setDeferRepaints(bool on) {
    deferral_.setDeferred(on);
    // Deferral is switched off first, so the repaint below is not held back again; with nothing
    // pending there is nothing to paint.
    if (on || !deferral_.pending()) return;
    // Paint what the dialog held back, cleared first: erasing requests may be among it.
    repaintSquares(true, *deferral_.pending());
}

void GridSurface::paintEvent(QPaintEvent* event) {
    paintIfStale();
    QPainter p(this);
    // The image holds device pixels: on high-density screens it has more
    // pixels than the widget has logical ones, so lines and glyphs stay crisp.
    const QRect r = event->rect();
    // Example: at ratio 2 the rect (10, 10, 50, 20) copies the image pixels (20, 20, 100, 40).
    const qreal ratio = image_.devicePixelRatio();
    p.drawImage(r, image_, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
}

void GridSurface::resizeEvent(QResizeEvent*) {
    const qreal ratio = devicePixelRatioF();
    // expandedTo keeps the image at least one pixel even when the widget has no size; multiplying
    // by the ratio gives device pixels.
    image_ = QImage(size().expandedTo(QSize(1, 1)) * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    // The new image's pixels are undefined until the whole view is drawn.
    repaintAll();
}

void GridSurface::drawNow(const StitchRecord& r, const std::function<void(DrawSurface&)>& draw) {
    // A full repaint is on its way and will show it.
    if (stale_) return;
    readScreenRatios();
    ImageSurface surface(image_, geometry_.screenDevice(), toQColor(options().ClothColor), origin_);
    // The lasting overlays are taken off before the glyph is drawn and put back after, so the
    // glyph does not land between two XORs.
    invertLasting(surface.painter());
    draw(surface);
    invertLasting(surface.painter());
    // Glyphs stay within their squares and the neighbours (a knot may sit on a corner).
    const SquareRect around{std::min(r.StartX, r.EndX) - 1, std::min(r.StartY, r.EndY) - 1,
                            std::max(r.StartX, r.EndX) + 1, std::max(r.StartY, r.EndY) + 1};
    const PixelBox box = SquaresToPixels(around, surface, geometry_);
    // The box is in grid surface pixels; shifting by -origin_ gives the widget pixels to update.
    update(QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)).translated(-origin_));
}

void GridSurface::drawStitchNow(int32_t index) {
    // Stitch indices run from 1 to StitchCount; any other index is ignored.
    if (index <= 0 || index > pattern_.StitchCount()) return;
    drawNow(pattern_.stitch(index),
            [&](DrawSurface& surface) { DrawStitch(index, surface, pattern_, geometry_); });
}

void GridSurface::drawStitchOfNow(const Pattern& other, int32_t index) {
    if (index <= 0 || index > other.StitchCount()) return;
    drawNow(other.stitch(index), [&](DrawSurface& surface) { DrawStitch(index, surface, other, geometry_); });
}

void GridSurface::eraseStitchNow(const StitchRecord& record) {
    // Drawn in the canvas colour, the glyph would cut a hole in the tracing
    // picture: its squares are drawn anew instead.
    if (tracing_) {
        const StitchRecord& r = record;
        // One square of margin on each side, as drawNow updates, since glyphs may reach into
        // neighbours.
        repaintSquares(true, {std::min(r.StartX, r.EndX) - 1, std::min(r.StartY, r.EndY) - 1,
                              std::max(r.StartX, r.EndX) + 1, std::max(r.StartY, r.EndY) + 1});
        return;
    }
    drawNow(record, [&](DrawSurface& surface) { EraseStitchGlyph(record, surface, pattern_, geometry_); });
}

void GridSurface::forwardMouse(GridPointerEvent::Kind kind, int buttons, const QMouseEvent& event) {
    if (!onMouse) return;
    // Widget position plus origin_ is a grid surface pixel; scaled by twips per pixel it becomes
    // the event's twips position.
    const QPoint s = event.position().toPoint() + origin_;
    onMouse({kind, buttons, event.modifiers(), s.x() * geometry_.screenTppX(), s.y() * geometry_.screenTppY()});
}

void GridSurface::mousePressEvent(QMouseEvent* event) {
    // button() is the one button that changed; moves pass buttons(), those held.
    forwardMouse(GridPointerEvent::Press, static_cast<int>(event->button()), *event);
}

void GridSurface::mouseReleaseEvent(QMouseEvent* event) {
    forwardMouse(GridPointerEvent::Release, static_cast<int>(event->button()), *event);
}

void GridSurface::wheelEvent(QWheelEvent* event) {
    // Ignored, the wheel event goes on to the parent widget.
    if (onWheel) onWheel(event);
    else event->ignore();
}

void GridSurface::mouseMoveEvent(QMouseEvent* event) {
    forwardMouse(GridPointerEvent::Move, static_cast<int>(event->buttons()), *event);
    const QPoint square = squareAt(event->position().toPoint());
    // The max with 1 keeps the clamp's upper bound at least its lower bound when the pattern has
    // no width or height.
    emit pointerSquare(std::clamp<int>(square.x(), 1, std::max<int>(1, pattern_.GetPatternWidth())),
                       std::clamp<int>(square.y(), 1, std::max<int>(1, pattern_.GetPatternHeight())));
}

// ---------------------------------------------------------------- grid area

GridView::GridView(const Pattern& pattern, GridGeometry& geometry, QWidget* parent)
    : QWidget(parent), pattern_(pattern), geometry_(geometry) {
    picGrid = new GridSurface(pattern, geometry, this);
    picHRuler = new RulerStrip(Qt::Horizontal, this);
    picVRuler = new RulerStrip(Qt::Vertical, this);
    hsbGrid = new QScrollBar(Qt::Horizontal, this);
    vsbGrid = new QScrollBar(Qt::Vertical, this);
    picPaletteHolder = new QWidget(this);
    paletteStrip = new PaletteStrip(pattern, picPaletteHolder);
    auto* holderLayout = new QHBoxLayout(picPaletteHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(paletteStrip);
    for (QScrollBar* bar : {hsbGrid, vsbGrid}) {
        // Both bars stay at 1 to 1 until layoutGrid sets their real ranges.
        bar->setRange(1, 1);
        bar->setSingleStep(1);
        bar->setPageStep(10);
        // The keys belong to the grid.
        bar->setFocusPolicy(Qt::NoFocus);
    }
    connect(hsbGrid, &QScrollBar::valueChanged, this,
            [this](int value) { scrollGridTo(value, geometry_.firstVisibleRow(), false); });
    connect(vsbGrid, &QScrollBar::valueChanged, this,
            [this](int value) { scrollGridTo(geometry_.firstVisibleCol(), value, false); });
}

// At 96 logical DPI this is 15 twips per pixel.
double GridView::tppX() const { return kTwipsPerInch / logicalDpiX(); }
double GridView::tppY() const { return kTwipsPerInch / logicalDpiY(); }

void GridView::resizeEvent(QResizeEvent*) { layoutGrid(); }

void GridView::layoutGrid() {
    const double tx = tppX(), ty = tppY();
    geometry_.setScreenTwipsPerPixel(tx, ty);
    const Options& o = options();
    // a and b are the widget's room in twips less a 100-twip margin; top and left start the
    // viewport 30 twips from the left edge.
    double a = width() * tx - 100, b = height() * ty - 100;
    double top = 0, left = 30;
    if (o.RulersVisible) {
        left += kRulerTwips, top += kRulerTwips;
        a -= kRulerTwips, b -= kRulerTwips;
    }
    const double paletteHeight = paletteStrip->heightTwips();
    // The palette strip's height comes off the height, never below zero.
    b = std::max(b - paletteHeight, 0.0);

    const double vsbWidth = vsbGrid->sizeHint().width() * tx;
    const double hsbHeight = hsbGrid->sizeHint().height() * ty;
    // Width and height left after a scroll bar's thickness; only the width is floored at zero
    // first.
    const auto roomW = static_cast<int32_t>(std::max(a, 0.0) - vsbWidth);
    const auto roomH = static_cast<int32_t>(b - hsbHeight);
    // Each axis gets its viewport extent, whether its bar is enabled and its maximum, from the
    // room, pattern extent and square size.
    const auto h = GridGeometry::ScrollAxisFor(roomW, geometry_.PatternWidthTwips(), geometry_.SquareWidthTwips(), false);
    const auto v = GridGeometry::ScrollAxisFor(roomH, geometry_.PatternHeightTwips(), geometry_.SquareHeightTwips(), true);
    // 60 twips are added to each viewport extent, floored at zero.
    const double viewW = std::max(h.viewport + 60, 0), viewH = std::max(v.viewport + 60, 0);
    fitRoom_ = QSizeF(std::max(roomW, 0), std::max(roomH, 0));

    const QRect viewport = twipsRect(left, top, viewW, viewH, tx, ty);
    picGrid->setGeometry(viewport);
    // The viewport is stored from the rounded pixel size, so geometry and the widget agree on its
    // extent.
    geometry_.setViewportTwips(static_cast<int32_t>(viewport.width() * tx), static_cast<int32_t>(viewport.height() * ty));
    // The rulers sit just above and to the left of the viewport, one ruler thickness away, as long
    // as its sides.
    picHRuler->setGeometry(viewport.left(), viewport.top() - TwipsToPixels(kRulerTwips, ty), viewport.width(),
                           TwipsToPixels(kRulerTwips, ty));
    picVRuler->setGeometry(viewport.left() - TwipsToPixels(kRulerTwips, tx), viewport.top(),
                           TwipsToPixels(kRulerTwips, tx), viewport.height());
    picHRuler->setVisible(o.RulersVisible);
    picVRuler->setVisible(o.RulersVisible);
    hsbGrid->setGeometry(viewport.left(), viewport.bottom() + 1, viewport.width(), hsbGrid->sizeHint().height());
    vsbGrid->setGeometry(viewport.right() + 1, viewport.top(), vsbGrid->sizeHint().width(), viewport.height());
    // The palette room starts 450 twips from the left, 100 twips below the grid room, and is 900
    // twips narrower than the window.
    picPaletteHolder->setGeometry(twipsRect(450, top + b + 100, std::max(width() * tx - 900, 0.0), paletteHeight, tx, ty));

    // The bars move the grid once the ranges are set, not while they change.
    for (auto [bar, axis] : {std::pair{hsbGrid, h}, std::pair{vsbGrid, v}}) {
        const QSignalBlocker block(bar);
        // A disabled axis keeps the range 1 to 1, which clamps its value to 1.
        bar->setRange(1, axis.enabled ? axis.maximum : 1);
        bar->setEnabled(axis.enabled);
    }
    // setRange may have clamped a value; the grid then scrolls to where the bars now are.
    if (hsbGrid->value() != geometry_.firstVisibleCol() || vsbGrid->value() != geometry_.firstVisibleRow())
        scrollGridTo(hsbGrid->value(), vsbGrid->value(), false);
}

void GridView::drawRulers() {
    const std::string& units = options().Units;
    picHRuler->setMarks(ComputeRulerMarks(units, geometry_.zoom(), geometry_.PatternWidthTwips()), tppX());
    picVRuler->setMarks(ComputeRulerMarks(units, geometry_.zoom(), geometry_.PatternHeightTwips()), tppY());
}

void GridView::scrollGridTo(int col, int row, bool force) {
    // The bar maxima bound the scroll; the callback below applies the move geometry computes.
    geometry_.ScrollGridTo(col, row, force, hsbGrid->maximum(), vsbGrid->maximum(),
                           [&](const GridGeometry::ScrollMove& move) {
                               // The bars' own change events come back here and return at once.
                               hsbGrid->setValue(move.col);
                               vsbGrid->setValue(move.row);
                               // When the square does not change and force is off, only the bar
                               // values are set.
                               if (!move.moves) return;
                               geometry_.setFirstVisible(move.col, move.row);
                               // surfaceLeft and surfaceTop are zero or negative; negated and in
                               // pixels they give the origin, e.g. -3000 twips at 15 tpp is x 200.
                               const QPoint origin(TwipsToPixels(-move.surfaceLeft, tppX()),
                                                   TwipsToPixels(-move.surfaceTop, tppY()));
                               // force repaints the whole surface instead of shifting it.
                               picGrid->moveTo(origin, force);
                               picHRuler->setOffsetTwips(move.surfaceLeft);
                               picVRuler->setOffsetTwips(move.surfaceTop);
                           });
}

QSizeF GridView::fitRoomTwips() const { return fitRoom_; }

}  // namespace gemo
