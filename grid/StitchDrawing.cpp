#include "grid/StitchDrawing.h"

#include <QBrush>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "grid/DrawSurface.h"
#include "grid/GlyphStamps.h"
#include "grid/GridGeometry.h"
#include "grid/KnotBoxes.h"
#include "grid/PrintJobValues.h"
#include "grid/SegmentClip.h"
#include "grid/SymbolDrawing.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

QPen stitchPen(const QColor& colour, int width) {
    if (width <= 1) return QPen(colour, 0);  // the thinnest pen the device draws
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The black rim of "Outline stitches" is this many pixels wider than the stitch.
constexpr int kOutlineExtra = 4;
// Strokes gathered into one run, at most; a run's strokes are all compared
// with each newcomer.
constexpr size_t kMaxRun = 256;

double squaredDistanceToSegment(double px, double py, const QLine& s) {
    const double dx = s.x2() - s.x1(), dy = s.y2() - s.y1();
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((px - s.x1()) * dx + (py - s.y1()) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = s.x1() + t * dx - px, ey = s.y1() + t * dy - py;
    return ex * ex + ey * ey;
}

// Whether the two segments cross.
bool segmentsMeet(const QLine& a, const QLine& b) {
    auto side = [](const QPoint& o, const QPoint& p, const QPoint& q) {
        const int64_t c = static_cast<int64_t>(p.x() - o.x()) * (q.y() - o.y()) -
                          static_cast<int64_t>(p.y() - o.y()) * (q.x() - o.x());
        return (c > 0) - (c < 0);
    };
    const int d1 = side(a.p1(), a.p2(), b.p1()), d2 = side(a.p1(), a.p2(), b.p2());
    const int d3 = side(b.p1(), b.p2(), a.p1()), d4 = side(b.p1(), b.p2(), a.p2());
    // An end lying on the other segment, or both on one line, leaves the
    // end-to-segment distances to tell.
    return d1 != d2 && d3 != d4;
}

double squaredSegmentDistance(const QLine& a, const QLine& b) {
    if (segmentsMeet(a, b)) return 0;
    return std::min({squaredDistanceToSegment(a.x1(), a.y1(), b), squaredDistanceToSegment(a.x2(), a.y2(), b),
                     squaredDistanceToSegment(b.x1(), b.y1(), a), squaredDistanceToSegment(b.x2(), b.y2(), a)});
}

QRect boundsOf(const QLine& l) {
    return QRect(QPoint(std::min(l.x1(), l.x2()), std::min(l.y1(), l.y2())),
                 QPoint(std::max(l.x1(), l.x2()), std::max(l.y1(), l.y2())));
}

// Puts the glyph's strokes and ellipses on the surface: straight into the
// image's pixels where the surface allows it, else through the painter. Both
// give the same pixels (the stamps are rasterised by the painter).
class GlyphOutput {
public:
    GlyphOutput(DrawSurface& surface, StitchBatch* batch) : surface_(surface), batch_(batch) {
        image_ = surface.directPixels(origin_, clip_);
    }

    // Whether strokes go into the image's pixels rather than the painter.
    bool stamps() const { return image_ != nullptr; }

    void line(const PixelSegment& s, int penWidth, const QColor& colour) {
        if (image_ && FitsStamp(s.x2 - s.x1, s.y2 - s.y1)) {
            StampRuns(*image_, LineRuns(s.x2 - s.x1, s.y2 - s.y1, penWidth), QPoint(s.x1, s.y1) - origin_, colour.rgb(), clip_);
            return;
        }
        select(penWidth, colour);
        surface_.painter().drawLine(s.x1, s.y1, s.x2, s.y2);
    }

    // A filled ellipse: the stitch pen lies inside the box in the fill colour.
    void ellipse(const QRect& box, const QColor& colour) {
        if (image_ && FitsStamp(box.width(), box.height())) {
            StampRuns(*image_, EllipseRuns(box.width(), box.height()), box.topLeft() - origin_, colour.rgb(), clip_);
            return;
        }
        QPainter& painter = surface_.painter();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(box);
        if (batch_) batch_->forgetPen();
    }

private:
    // Only the pen: straight strokes never fill, so the brush is set only
    // where an ellipse is filled.
    void select(int penWidth, const QColor& colour) {
        if (batch_) {
            batch_->selectPen(colour.rgb(), penWidth);
            return;
        }
        surface_.painter().setPen(stitchPen(colour, penWidth));
    }

    DrawSurface& surface_;
    StitchBatch* batch_;
    QImage* image_ = nullptr;
    QPoint origin_;
    QRect clip_;
};

void drawGlyph(const StitchRecord& s, const StitchStyle& style, const QColor& colour, DrawSurface& surface,
               const Pattern& pattern, GridGeometry& geometry, int32_t xOffset, int32_t yOffset, StitchBatch* batch) {
    const DeviceInfo& device = surface.device();
    const int meshX = pattern.GetPatternClothCountX(), meshY = pattern.GetPatternClothCountY();
    auto point = [&](int32_t col, int32_t row, int gp) {
        return geometry.GridPointXY(col, row, gp, xOffset, yOffset, device, meshX, meshY);
    };
    GlyphOutput out(surface, batch);
    // Strokes gathered so far are drawn before anything drawn at once.
    const bool gather = batch && batch->gathersLines() && !out.stamps();
    if (batch && !gather) batch->flush();

    if (s.StitchType == STITCH_FKNOT) {
        if (s.StartGP < 1 || s.StartGP > 9) return;
        if (batch) batch->flush();
        const KnotBox& k = kKnotBoxes[s.StartGP - 1];
        const TwipsPoint tl = point(s.StartX + k.dx1, s.StartY + k.dy1, k.gp1);
        const TwipsPoint br = point(s.StartX + k.dx2, s.StartY + k.dy2, k.gp2);
        // The box starts after the grid line on its left and top.
        const int32_t left = TwipsToPixels(tl.x, device.tppX) + style.shiftX / WholeTwipsPerPixel(device.tppX);
        const int32_t top = TwipsToPixels(tl.y, device.tppY) + style.shiftY / WholeTwipsPerPixel(device.tppY);
        const int32_t right = TwipsToPixels(br.x, device.tppX), bottom = TwipsToPixels(br.y, device.tppY);
        const QRect box(left, top, right - left, bottom - top);
        if (style.outline) out.ellipse(box.adjusted(-2, -2, 2, 2), Qt::black);
        out.ellipse(box, colour);
        return;
    }

    const TwipsPoint p = point(s.StartX, s.StartY, s.StartGP);
    const TwipsPoint q = point(s.EndX, s.EndY, s.EndGP);
    // Glyphs sit centred in the holes between the lines.
    PixelSegment seg{TwipsToPixels(p.x + style.shiftX / 2, device.tppX),
                     TwipsToPixels(p.y + style.shiftY / 2, device.tppY),
                     TwipsToPixels(q.x + style.shiftX / 2, device.tppX),
                     TwipsToPixels(q.y + style.shiftY / 2, device.tppY)};
    if (device.target == DrawTarget::Printer && s.StitchType == STITCH_LONG) {
        const PixelRect& clip = printJobValues().PageClipRect;
        if (clip.isSet() && !ClipSegmentToRect(clip.left, clip.top, clip.right, clip.bottom, seg)) return;
    }
    if (gather) {
        batch->addLine(QLine(seg.x1, seg.y1, seg.x2, seg.y2), colour.rgb());
        return;
    }
    if (style.outline) out.line(seg, style.penWidth + kOutlineExtra, Qt::black);
    out.line(seg, style.penWidth, colour);
}

// A stitch shown as its palette entry's symbol over a tint of its yarn, or
// (when erasing) the same places in the back colour. Tent stitches take the
// square centred on the bar crossing they cover; back stitches run dotted
// between the middles of their two holes and Gobelin stitches dashed between
// their ends, with the symbol at the middle; a French knot is a ringed dot
// with the symbol in it.
void drawSymbolGlyph(const StitchRecord& s, const StitchStyle& style, DrawSurface& surface, const Pattern& pattern,
                     GridGeometry& geometry, int32_t xOffset, int32_t yOffset, const QColor* erase) {
    const DeviceInfo& device = surface.device();
    const int meshX = pattern.GetPatternClothCountX(), meshY = pattern.GetPatternClothCountY();
    auto pixel = [&](int32_t col, int32_t row, int gp) {
        const TwipsPoint t = geometry.GridPointXY(col, row, gp, xOffset, yOffset, device, meshX, meshY);
        return QPoint(TwipsToPixels(t.x + style.shiftX / 2, device.tppX), TwipsToPixels(t.y + style.shiftY / 2, device.tppY));
    };
    // One square inside its grid lines, in pixels.
    const QPoint a = pixel(s.StartX, s.StartY, GP_TOPLEFT), b = pixel(s.StartX + 1, s.StartY + 1, GP_TOPLEFT);
    const int lineX = style.shiftX / WholeTwipsPerPixel(device.tppX), lineY = style.shiftY / WholeTwipsPerPixel(device.tppY);
    const int squareW = std::max(b.x() - a.x() - lineX, 1), squareH = std::max(b.y() - a.y() - lineY, 1);
    const QColor yarn = StitchColour(pattern, s.PalIndex, 1);
    const QColor tint = erase ? *erase : SymbolTint(yarn);
    const int symbol = pattern.Pal.GetSymbol(s.PalIndex);
    QPainter& painter = surface.painter();
    auto symbolBox = [&](QPoint centre, int w, int h) {
        const QRect box(centre.x() - w / 2, centre.y() - h / 2, w, h);
        painter.fillRect(box, tint);
        if (!erase) drawSymbol(surface, symbol, box, tint);
    };

    if (s.StitchType == STITCH_FKNOT) {
        if (s.StartGP < 1 || s.StartGP > 9) return;
        const KnotBox& k = kKnotBoxes[s.StartGP - 1];
        const QPoint tl = pixel(s.StartX + k.dx1, s.StartY + k.dy1, k.gp1);
        const QPoint br = pixel(s.StartX + k.dx2, s.StartY + k.dy2, k.gp2);
        const QRect box(tl, QSize(std::max(br.x() - tl.x() - lineX, 1), std::max(br.y() - tl.y() - lineY, 1)));
        const int ring = std::max(1, box.width() / 12);
        painter.setPen(QPen(erase ? *erase : QColor(Qt::black), erase ? ring + 2 : ring));
        painter.setBrush(tint);
        painter.drawEllipse(box);
        // The symbol fills the middle of the dot.
        if (!erase) drawSymbol(surface, symbol, box.adjusted(box.width() / 6, box.height() / 6, -box.width() / 6, -box.height() / 6), tint);
        return;
    }
    if (s.StitchType == STITCH_TENT || s.StitchType == STITCH_RTENT) {
        const QPoint p = pixel(s.StartX, s.StartY, GP_CENTRE), q = pixel(s.EndX, s.EndY, GP_CENTRE);
        symbolBox((p + q) / 2, squareW, squareH);
        return;
    }
    const bool back = s.StitchType != STITCH_LONG;
    const QPoint p = back ? pixel(s.StartX, s.StartY, GP_CENTRE) : pixel(s.StartX, s.StartY, s.StartGP);
    const QPoint q = back ? pixel(s.EndX, s.EndY, GP_CENTRE) : pixel(s.EndX, s.EndY, s.EndGP);
    PixelSegment seg{p.x(), p.y(), q.x(), q.y()};
    if (device.target == DrawTarget::Printer && !back) {
        const PixelRect& clip = printJobValues().PageClipRect;
        if (clip.isSet() && !ClipSegmentToRect(clip.left, clip.top, clip.right, clip.bottom, seg)) return;
    }
    const int pen = std::max(1, std::min(squareW, squareH) / 8);
    QPen linePen(erase ? *erase : QColor(Qt::black), erase ? pen + 2 : pen, Qt::SolidLine, Qt::FlatCap);
    // Dots for back stitches, long dashes for Gobelin stitches (in pen widths).
    if (!erase) linePen.setDashPattern(back ? QVector<qreal>{1, 1.5} : QVector<qreal>{4, 2});
    painter.setPen(linePen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(seg.x1, seg.y1, seg.x2, seg.y2);
    // Two thirds of a square, so the line shows on both sides of it.
    symbolBox(QPoint((seg.x1 + seg.x2) / 2, (seg.y1 + seg.y2) / 2), std::max(squareW * 2 / 3, 1),
              std::max(squareH * 2 / 3, 1));
}

}  // namespace

int16_t ColourModeFor(DrawTarget target, const GridGeometry& geometry) {
    switch (target) {
    case DrawTarget::Screen: return options().StitchesDisplayAs;
    case DrawTarget::Printer: return options().PrintStitchesDisplayAs;
    case DrawTarget::Export: return geometry.exportStitchMode();
    case DrawTarget::CustomStitchEditor: return 3;
    }
    return 1;
}

QColor StitchColour(const Pattern& pattern, uint8_t palIndex, int16_t colourMode) {
    switch (colourMode) {
    case -1: return QColor();
    case 2: return toQColor(pattern.Pal.GetFlossGrayScaleRGB(palIndex));
    case 3: return QColor(Qt::black);
    case kSymbolsColourMode: return SymbolTint(toQColor(pattern.Pal.GetFlossRGB(palIndex)));
    default: return toQColor(pattern.Pal.GetFlossRGB(palIndex));
    }
}

StitchStyle StitchStyleFor(const DrawSurface& surface, const Pattern& pattern, const GridGeometry& geometry) {
    const DeviceInfo& device = surface.device();
    StitchStyle style;
    style.colourMode = ColourModeFor(device.target, geometry);
    style.scale = geometry.scaleFor(device.target);
    const bool printer = device.target == DrawTarget::Printer;
    // The normal grid-line width of the lines the glyph sits between: the
    // export draws its lines at its own scale, so its glyphs move with them.
    int16_t g = 0;
    if (printer)
        g = geometry.PrintLineWidth(device.isPrinter, options().PrintGridLineWidthPercentage1, 6);
    else if (device.target == DrawTarget::Export)
        g = geometry.NormalGridLineWidth(style.scale);
    else
        g = geometry.NormalGridLineWidth();
    style.shiftX = static_cast<int32_t>(roundHalfEven(g * device.tppX));
    style.shiftY = static_cast<int32_t>(roundHalfEven(g * device.tppY));
    style.penWidth = geometry.StitchPenWidth(pattern, style.scale, device.isPrinter, device.target);
    style.outline = printer && options().OutlineStitches;
    return style;
}

StitchBatch::StitchBatch(DrawSurface& surface) : surface_(surface) { surface_.painter().save(); }

StitchBatch::~StitchBatch() {
    flush();
    surface_.painter().restore();
}

void StitchBatch::reset() {
    flush();
    styleValid_ = false;
    penValid_ = false;
}

const StitchStyle& StitchBatch::style(const Pattern& pattern, const GridGeometry& geometry) {
    if (!styleValid_) {
        style_ = StitchStyleFor(surface_, pattern, geometry);
        styleValid_ = true;
        const DeviceInfo& device = surface_.device();
        // Only printed pages gather, and only with pens of a real width: the
        // thinnest pen is as wide as a pixel of whatever shows the page.
        gather_ = device.target == DrawTarget::Printer && style_.penWidth > 1 &&
                  style_.colourMode != kSymbolsColourMode;
        // Strokes kept this far apart share no pixel of a picture of the page
        // at 141 dpi or finer (1/100 inch is a pixel's diagonal there), nor
        // of the device itself.
        const double margin = std::max({2.0, 14.4 / device.tppX, 14.4 / device.tppY});
        reach_ = style_.penWidth + (style_.outline ? kOutlineExtra : 0) + margin;
    }
    return style_;
}

void StitchBatch::selectPen(QRgb colour, int width) {
    if (penValid_ && colour == colour_ && width == width_) return;
    surface_.painter().setPen(stitchPen(QColor::fromRgb(colour), width));
    colour_ = colour;
    width_ = width;
    penValid_ = true;
}

bool StitchBatch::joins(const QLine& line, QRgb colour) const {
    if (run_.empty()) return true;
    if (colour != runColour_ || run_.size() >= kMaxRun) return false;
    const int r = static_cast<int>(std::ceil(reach_));
    const QRect near = boundsOf(line).adjusted(-r, -r, r, r);
    if (!near.intersects(runBounds_)) return true;
    const double reach2 = reach_ * reach_;
    for (const QLine& other : run_)
        if (near.intersects(boundsOf(other)) && squaredSegmentDistance(line, other) < reach2) return false;
    return true;
}

void StitchBatch::addLine(const QLine& line, QRgb colour) {
    if (!joins(line, colour)) flush();
    if (run_.empty()) {
        runColour_ = colour;
        runBounds_ = boundsOf(line);
    } else {
        runBounds_ |= boundsOf(line);
    }
    run_.push_back(line);
}

void StitchBatch::flush() {
    if (run_.empty()) return;
    QPainter& painter = surface_.painter();
    // Every rim of the run, then every stitch of it, each its own stroke:
    // none of them come near another, so this is the page drawing them in
    // turn gives, with two pen changes instead of two a stitch.
    if (style_.outline) {
        selectPen(qRgb(0, 0, 0), style_.penWidth + kOutlineExtra);
        for (const QLine& l : run_) painter.drawLine(l);
    }
    selectPen(runColour_, style_.penWidth);
    for (const QLine& l : run_) painter.drawLine(l);
    run_.clear();
}

void DrawStitch(int32_t index, DrawSurface& surface, const Pattern& pattern, GridGeometry& geometry, int32_t xOffset,
                int32_t yOffset, StitchBatch* batch) {
    if (index <= 0 || index > pattern.StitchCount()) return;
    const StitchRecord& s = pattern.stitch(index);
    if (s.IsDeleted != 0) return;
    const StitchStyle style = batch ? batch->style(pattern, geometry) : StitchStyleFor(surface, pattern, geometry);
    if (style.colourMode == -1) return;
    if (style.colourMode == kSymbolsColourMode) {
        if (batch) batch->flush();
        surface.painter().save();
        drawSymbolGlyph(s, style, surface, pattern, geometry, xOffset, yOffset, nullptr);
        surface.painter().restore();
        if (batch) batch->forgetPen();
        return;
    }
    const QColor colour = StitchColour(pattern, s.PalIndex, style.colourMode);
    if (!batch) surface.painter().save();
    drawGlyph(s, style, colour, surface, pattern, geometry, xOffset, yOffset, batch);
    if (!batch) surface.painter().restore();
}

void EraseStitchGlyph(const StitchRecord& record, DrawSurface& surface, const Pattern& pattern, GridGeometry& geometry,
                      int32_t xOffset, int32_t yOffset) {
    StitchStyle style = StitchStyleFor(surface, pattern, geometry);
    style.penWidth = geometry.StitchPenWidth(pattern, style.scale, surface.deviceIsPrinter(), DrawTarget::Screen);
    style.outline = false;
    surface.painter().save();
    if (style.colourMode == kSymbolsColourMode) {
        const QColor back = surface.backColor();
        drawSymbolGlyph(record, style, surface, pattern, geometry, xOffset, yOffset, &back);
        surface.painter().restore();
        return;
    }
    drawGlyph(record, style, surface.backColor(), surface, pattern, geometry, xOffset, yOffset, nullptr);
    surface.painter().restore();
}

}  // namespace gemo
