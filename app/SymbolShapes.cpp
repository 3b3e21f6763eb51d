/*
 * Draws each chart symbol from a table entry of three parts: an outline shape, the part of it
 * filled with ink, and a mark drawn inside. PaintSymbol centres a square in the given box and
 * wraps it in a Frame of unit coordinates. It fills the part region cut by the outline, strokes
 * the outline, then draws the mark in the smaller frame that markFrame gives. On a wholly filled
 * shape the mark is drawn in the paper colour, so it reads as an opening in the ink. The table
 * must hold exactly Palette::kSymbolCount entries, which the static_assert checks at compile time.
 */
#include "app/SymbolShapes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/Palette.h"

namespace gemo {

namespace {

// The outline a symbol is built on.
enum class Shape { None, Square, Circle, Diamond, TriUp, TriDown, TriLeft, TriRight };
// The part of the shape that is filled with ink.
enum class Part {
    // None fills nothing and Whole fills the entire shape. The others fill a half, a triangle
    // split off along one of the diagonals, one quarter, or two opposite quarters (CheckerA,
    // CheckerB).
    None, Whole, Left, Right, Top, Bottom, LowerLeft, UpperRight, UpperLeft, LowerRight,
    QuadTL, QuadTR, QuadBL, QuadBR, CheckerA, CheckerB,
};
// What is drawn inside the shape (over the whole box when there is no shape);
// in the paper colour where it lies on ink.
enum class Mark {
    // Every mark is drawn in the unit square markFrame gives; Dot is a filled square, not a round
    // point.
    None, Dot, Plus, Cross, HBar, VBar, Slash, Backslash, Equals, Pipes, InnerSquare, InnerCircle,
    InnerDiamond, Asterisk, Hash, ChevronL, ChevronR, ChevronU, ChevronD, TeeDown, TeeUp, TeeRight, TeeLeft,
    CornerTL, CornerTR, CornerBL, CornerBR, HourglassV, HourglassH, ArrowU, ArrowD, ArrowL, ArrowR, Zee, Enn,
    OpenHourglassV, OpenHourglassH, Wye, WyeDown, TripleH, TripleV, Cup, Cap, OpenRight, OpenLeft,
};

// One table entry. Shape::None with a mark gives a mark over the whole box, and Part::None leaves
// the outline open.
struct Symbol {
    Shape shape;
    Part part;
    Mark mark;
};

using S = Shape;
using P = Part;
using M = Mark;

// The plainest, most different symbols come first: a palette's first entries
// get them.
constexpr Symbol kSymbols[] = {
    {S::Square, P::Whole, M::None},      {S::Circle, P::None, M::None},      {S::None, P::None, M::Cross},
    {S::TriUp, P::Whole, M::None},       {S::None, P::None, M::Plus},        {S::Diamond, P::None, M::None},
    {S::Circle, P::Whole, M::None},      {S::Square, P::None, M::None},      {S::TriDown, P::None, M::None},
    {S::None, P::None, M::Asterisk},     {S::Diamond, P::Whole, M::None},    {S::Square, P::None, M::Cross},
    {S::TriUp, P::None, M::None},        {S::Circle, P::None, M::Dot},       {S::None, P::None, M::Slash},
    {S::Square, P::LowerLeft, M::None},  {S::TriDown, P::Whole, M::None},    {S::None, P::None, M::Hash},
    {S::Circle, P::Left, M::None},       {S::Square, P::None, M::Plus},      {S::None, P::None, M::Backslash},
    {S::Diamond, P::None, M::Dot},       {S::None, P::None, M::ChevronR},    {S::Square, P::Top, M::None},
    {S::Circle, P::None, M::Cross},      {S::None, P::None, M::HBar},        {S::None, P::None, M::VBar},
    {S::Square, P::Whole, M::Plus},      {S::Circle, P::Whole, M::HBar},     {S::Diamond, P::Whole, M::Dot},
    {S::TriLeft, P::Whole, M::None},     {S::TriRight, P::Whole, M::None},   {S::TriLeft, P::None, M::None},
    {S::TriRight, P::None, M::None},     {S::None, P::None, M::Equals},      {S::None, P::None, M::Pipes},
    {S::None, P::None, M::ChevronL},     {S::None, P::None, M::ChevronU},    {S::None, P::None, M::ChevronD},
    {S::None, P::None, M::TeeDown},      {S::None, P::None, M::TeeUp},       {S::None, P::None, M::TeeRight},
    {S::None, P::None, M::TeeLeft},      {S::None, P::None, M::CornerTL},    {S::None, P::None, M::CornerTR},
    {S::None, P::None, M::CornerBL},     {S::None, P::None, M::CornerBR},    {S::None, P::None, M::HourglassV},
    {S::None, P::None, M::HourglassH},   {S::None, P::None, M::Dot},         {S::None, P::None, M::ArrowU},
    {S::None, P::None, M::ArrowD},       {S::None, P::None, M::ArrowL},      {S::None, P::None, M::ArrowR},
    {S::None, P::None, M::Zee},          {S::None, P::None, M::Enn},         {S::None, P::None, M::OpenHourglassV},
    {S::None, P::None, M::OpenHourglassH}, {S::None, P::None, M::Wye},       {S::None, P::None, M::WyeDown},
    {S::None, P::None, M::TripleH},      {S::None, P::None, M::TripleV},     {S::None, P::None, M::Cup},
    {S::None, P::None, M::Cap},          {S::None, P::None, M::OpenRight},   {S::None, P::None, M::OpenLeft},
    // Outlines with a mark inside.
    {S::Square, P::None, M::Dot},        {S::Square, P::None, M::HBar},      {S::Square, P::None, M::VBar},
    {S::Square, P::None, M::Slash},      {S::Square, P::None, M::Backslash}, {S::Square, P::None, M::InnerDiamond},
    {S::Circle, P::None, M::Plus},       {S::Circle, P::None, M::HBar},      {S::Circle, P::None, M::VBar},
    {S::Circle, P::None, M::Slash},      {S::Circle, P::None, M::Backslash},
    {S::Diamond, P::None, M::Plus},      {S::Diamond, P::None, M::HBar},     {S::Diamond, P::None, M::VBar},
    {S::Diamond, P::None, M::InnerDiamond},
    // Filled shapes with an opening.
    {S::Square, P::Whole, M::Dot},       {S::Square, P::Whole, M::Cross},    {S::Square, P::Whole, M::HBar},
    {S::Square, P::Whole, M::VBar},      {S::Square, P::Whole, M::Slash},    {S::Square, P::Whole, M::Backslash},
    {S::Circle, P::Whole, M::Dot},       {S::Circle, P::Whole, M::Plus},     {S::Circle, P::Whole, M::Cross},
    {S::Circle, P::Whole, M::VBar},
    {S::Diamond, P::Whole, M::HBar},     {S::Diamond, P::Whole, M::VBar},
    // Shapes filled in part.
    {S::Square, P::Left, M::None},       {S::Square, P::Right, M::None},     {S::Square, P::Bottom, M::None},
    {S::Square, P::UpperRight, M::None}, {S::Square, P::UpperLeft, M::None}, {S::Square, P::LowerRight, M::None},
    {S::Square, P::QuadTL, M::None},     {S::Square, P::QuadTR, M::None},    {S::Square, P::QuadBL, M::None},
    {S::Square, P::QuadBR, M::None},     {S::Square, P::CheckerA, M::None},  {S::Square, P::CheckerB, M::None},
    {S::Circle, P::Right, M::None},      {S::Circle, P::Top, M::None},       {S::Circle, P::Bottom, M::None},
    {S::Circle, P::QuadTL, M::None},     {S::Circle, P::QuadTR, M::None},    {S::Circle, P::QuadBL, M::None},
    {S::Circle, P::QuadBR, M::None},
    {S::Diamond, P::Left, M::None},      {S::Diamond, P::Right, M::None},    {S::Diamond, P::Top, M::None},
    {S::Diamond, P::Bottom, M::None},
    {S::Circle, P::None, M::Equals},     {S::Circle, P::None, M::Pipes},     {S::Square, P::None, M::Equals},
    {S::Square, P::None, M::Pipes},
};
// Symbol numbers index kSymbols directly, so adding or removing an entry stops compilation until
// the palette's count matches.
static_assert(std::size(kSymbols) == Palette::kSymbolCount, "one drawing for every symbol the palette hands out");

// Unit coordinates (0..1 across the symbol's inner box) to the painter's.
struct Frame {
    // The painter rectangle that unit coordinate 0 maps to its top-left and 1 to its bottom-right.
    QRectF r;
    // A linear map: with r at (10, 20) and 30 wide and high, at(0.5, 1) is (25, 50). Values
    // outside 0..1 land outside r, which partRegion and the arcs rely on.
    QPointF at(double u, double v) const { return {r.left() + u * r.width(), r.top() + v * r.height()}; }
    QRectF box(double u1, double v1, double u2, double v2) const { return QRectF(at(u1, v1), at(u2, v2)); }
};

// Shape::None gives an empty path, which PaintSymbol then neither fills nor strokes.
QPainterPath shapePath(const Frame& f, Shape shape) {
    QPainterPath path;
    auto poly = [&](std::initializer_list<QPointF> unit) {
        QPolygonF polygon;
        for (const QPointF& u : unit) polygon << f.at(u.x(), u.y());
        // Repeating the first point closes the polygon, so the stroked outline also joins at its
        // starting corner.
        polygon << polygon.first();
        path.addPolygon(polygon);
    };
    switch (shape) {
    case Shape::None: break;
    case Shape::Square: path.addRect(f.box(0, 0, 1, 1)); break;
    // The circle is inscribed in the unit box and touches the middle of each of its four sides.
    case Shape::Circle: path.addEllipse(f.box(0, 0, 1, 1)); break;
    case Shape::Diamond: poly({{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}); break;
    case Shape::TriUp: poly({{0.5, 0}, {1, 1}, {0, 1}}); break;
    case Shape::TriDown: poly({{0, 0}, {1, 0}, {0.5, 1}}); break;
    case Shape::TriLeft: poly({{0, 0.5}, {1, 0}, {1, 1}}); break;
    case Shape::TriRight: poly({{0, 0}, {1, 0.5}, {0, 1}}); break;
    }
    return path;
}

// The region of the box a part fills (cut with the shape afterwards).
QPainterPath partRegion(const Frame& f, Part part) {
    QPainterPath region;
    auto rect = [&](double u1, double v1, double u2, double v2) { region.addRect(f.box(u1, v1, u2, v2)); };
    auto tri = [&](QPointF a, QPointF b, QPointF c) {
        region.addPolygon(QPolygonF({f.at(a.x(), a.y()), f.at(b.x(), b.y()), f.at(c.x(), c.y()), f.at(a.x(), a.y())}));
    };
    // A little past the edges, so the cut follows the shape's own outline.
    const double lo = -0.1, hi = 1.1;
    switch (part) {
    case Part::None: break;
    case Part::Whole: rect(lo, lo, hi, hi); break;
    case Part::Left: rect(lo, lo, 0.5, hi); break;
    case Part::Right: rect(0.5, lo, hi, hi); break;
    case Part::Top: rect(lo, lo, hi, 0.5); break;
    case Part::Bottom: rect(lo, 0.5, hi, hi); break;
    // The diagonal parts keep one triangle of the over-sized box. LowerLeft keeps the side below
    // the line from top-left to bottom-right, and UpperRight the side above it. UpperLeft and
    // LowerRight split the box along the other diagonal instead.
    case Part::LowerLeft: tri({lo, lo}, {hi, hi}, {lo, hi}); break;
    case Part::UpperRight: tri({lo, lo}, {hi, lo}, {hi, hi}); break;
    case Part::UpperLeft: tri({lo, lo}, {hi, lo}, {lo, hi}); break;
    case Part::LowerRight: tri({hi, lo}, {hi, hi}, {lo, hi}); break;
    case Part::QuadTL: rect(lo, lo, 0.5, 0.5); break;
    case Part::QuadTR: rect(0.5, lo, hi, 0.5); break;
    case Part::QuadBL: rect(lo, 0.5, 0.5, hi); break;
    case Part::QuadBR: rect(0.5, 0.5, hi, hi); break;
    // The comma expression adds both rectangles to one region: CheckerA is the top-left and
    // bottom-right quarters, CheckerB the other two.
    case Part::CheckerA: rect(lo, lo, 0.5, 0.5), rect(0.5, 0.5, hi, hi); break;
    case Part::CheckerB: rect(0.5, lo, hi, 0.5), rect(lo, 0.5, 0.5, hi); break;
    }
    return region;
}

// Draws a mark over the unit square `f` (the whole symbol or the middle of a shape).
void paintMark(QPainter& p, const Frame& f, Mark mark, const QColor& colour, double pen) {
    // Square caps carry each line half a pen width past its ends, so the strokes of crossing marks
    // meet with full corners.
    p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(Qt::NoBrush);
    auto line = [&](double u1, double v1, double u2, double v2) { p.drawLine(f.at(u1, v1), f.at(u2, v2)); };
    auto polyline = [&](std::initializer_list<QPointF> unit) {
        QPolygonF polygon;
        for (const QPointF& u : unit) polygon << f.at(u.x(), u.y());
        p.drawPolyline(polygon);
    };
    // Draws a solid polygon and then restores the stroke pen and the empty brush, so a line drawn
    // after it in the same mark keeps its look.
    auto filled = [&](std::initializer_list<QPointF> unit) {
        QPolygonF polygon;
        for (const QPointF& u : unit) polygon << f.at(u.x(), u.y());
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPolygon(polygon);
        p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.setBrush(Qt::NoBrush);
    };
    switch (mark) {
    case Mark::None: break;
    case Mark::Dot: {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // Covers 0.1..0.9 of the mark frame; inside a square's frame (0.25..0.75 of the symbol)
        // that is 0.3..0.7 of the symbol.
        p.drawRect(f.box(0.1, 0.1, 0.9, 0.9));
        break;
    }
    case Mark::Plus: line(0.5, 0, 0.5, 1), line(0, 0.5, 1, 0.5); break;
    case Mark::Cross: line(0, 0, 1, 1), line(1, 0, 0, 1); break;
    case Mark::HBar: line(0, 0.5, 1, 0.5); break;
    case Mark::VBar: line(0.5, 0, 0.5, 1); break;
    case Mark::Slash: line(0, 1, 1, 0); break;
    case Mark::Backslash: line(0, 0, 1, 1); break;
    case Mark::Equals: line(0, 0.25, 1, 0.25), line(0, 0.75, 1, 0.75); break;
    case Mark::Pipes: line(0.25, 0, 0.25, 1), line(0.75, 0, 0.75, 1); break;
    case Mark::InnerSquare: p.drawRect(f.box(0.2, 0.2, 0.8, 0.8)); break;
    case Mark::InnerCircle: p.drawEllipse(f.box(0.1, 0.1, 0.9, 0.9)); break;
    case Mark::InnerDiamond: polyline({{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}, {0.5, 0}}); break;
    case Mark::Asterisk:
        line(0.5, 0, 0.5, 1), line(0, 0.5, 1, 0.5), line(0.15, 0.15, 0.85, 0.85), line(0.85, 0.15, 0.15, 0.85);
        break;
    case Mark::Hash:
        line(0.3, 0, 0.3, 1), line(0.7, 0, 0.7, 1), line(0, 0.3, 1, 0.3), line(0, 0.7, 1, 0.7);
        break;
    case Mark::ChevronL: polyline({{0.8, 0}, {0.2, 0.5}, {0.8, 1}}); break;
    case Mark::ChevronR: polyline({{0.2, 0}, {0.8, 0.5}, {0.2, 1}}); break;
    case Mark::ChevronU: polyline({{0, 0.8}, {0.5, 0.2}, {1, 0.8}}); break;
    case Mark::ChevronD: polyline({{0, 0.2}, {0.5, 0.8}, {1, 0.2}}); break;
    case Mark::TeeDown: line(0, 0, 1, 0), line(0.5, 0, 0.5, 1); break;
    case Mark::TeeUp: line(0, 1, 1, 1), line(0.5, 0, 0.5, 1); break;
    case Mark::TeeRight: line(0, 0, 0, 1), line(0, 0.5, 1, 0.5); break;
    case Mark::TeeLeft: line(1, 0, 1, 1), line(0, 0.5, 1, 0.5); break;
    case Mark::CornerTL: polyline({{1, 0}, {0, 0}, {0, 1}}); break;
    case Mark::CornerTR: polyline({{0, 0}, {1, 0}, {1, 1}}); break;
    case Mark::CornerBL: polyline({{0, 0}, {0, 1}, {1, 1}}); break;
    case Mark::CornerBR: polyline({{1, 0}, {1, 1}, {0, 1}}); break;
    case Mark::HourglassV: filled({{0, 0}, {1, 0}, {0.5, 0.5}}), filled({{0.5, 0.5}, {1, 1}, {0, 1}}); break;
    case Mark::HourglassH: filled({{0, 0}, {0.5, 0.5}, {0, 1}}), filled({{1, 0}, {1, 1}, {0.5, 0.5}}); break;
    case Mark::ArrowU: line(0.5, 0, 0.5, 1), polyline({{0.1, 0.4}, {0.5, 0}, {0.9, 0.4}}); break;
    case Mark::ArrowD: line(0.5, 0, 0.5, 1), polyline({{0.1, 0.6}, {0.5, 1}, {0.9, 0.6}}); break;
    case Mark::ArrowL: line(0, 0.5, 1, 0.5), polyline({{0.4, 0.1}, {0, 0.5}, {0.4, 0.9}}); break;
    case Mark::ArrowR: line(0, 0.5, 1, 0.5), polyline({{0.6, 0.1}, {1, 0.5}, {0.6, 0.9}}); break;
    case Mark::Zee: polyline({{0, 0}, {1, 0}, {0, 1}, {1, 1}}); break;
    case Mark::Enn: polyline({{0, 1}, {0, 0}, {1, 1}, {1, 0}}); break;
    case Mark::OpenHourglassV: polyline({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}}); break;
    case Mark::OpenHourglassH: polyline({{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 0}}); break;
    case Mark::Wye: line(0, 0, 0.5, 0.5), line(1, 0, 0.5, 0.5), line(0.5, 0.5, 0.5, 1); break;
    case Mark::WyeDown: line(0, 1, 0.5, 0.5), line(1, 1, 0.5, 0.5), line(0.5, 0.5, 0.5, 0); break;
    case Mark::TripleH: line(0, 0.1, 1, 0.1), line(0, 0.5, 1, 0.5), line(0, 0.9, 1, 0.9); break;
    case Mark::TripleV: line(0.1, 0, 0.1, 1), line(0.5, 0, 0.5, 1), line(0.9, 0, 0.9, 1); break;
    // Half circles, open upwards, downwards, to the right and to the left.
    case Mark::Cup: p.drawArc(f.box(0, -0.6, 1, 1), 180 * 16, 180 * 16); break;
    // Arc angles are in sixteenths of a degree, counted anticlockwise from three o'clock. Cap's
    // ellipse is 1.6 high, so its upper half runs from v 0 to 0.8, and Cup's box starts at -0.6 so
    // its lower half runs from 0.2 to 1.
    case Mark::Cap: p.drawArc(f.box(0, 0, 1, 1.6), 0, 180 * 16); break;
    case Mark::OpenRight: p.drawArc(f.box(0, 0, 1.6, 1), 90 * 16, 180 * 16); break;
    case Mark::OpenLeft: p.drawArc(f.box(-0.6, 0, 1, 1), -90 * 16, 180 * 16); break;
    }
}

// Where a mark sits inside a shape: the middle, clear of the outline.
Frame markFrame(const Frame& outer, Shape shape) {
    // TriUp's frame spans v 0.52..0.84, below the middle, where the triangle is wide enough;
    // TriDown's is the mirror image. For the diamond, the corners of a 0.25..0.75 square would
    // touch its sides, since 0.25 + 0.25 = 0.5. It therefore gets 0.3..0.7. Every other shape gets
    // the middle half.
    switch (shape) {
    case Shape::None: return outer;
    case Shape::TriUp: return {outer.box(0.34, 0.52, 0.66, 0.84)};
    case Shape::TriDown: return {outer.box(0.34, 0.16, 0.66, 0.48)};
    case Shape::Diamond: return {outer.box(0.3, 0.3, 0.7, 0.7)};
    default: return {outer.box(0.25, 0.25, 0.75, 0.75)};
    }
}

}  // namespace

int SymbolCount() { return static_cast<int>(std::size(kSymbols)); }

void PaintSymbol(QPainter& painter, int symbol, const QRectF& box, const QColor& ink, const QColor& paper) {
    // Symbol numbers outside the table, and boxes less than one pixel on a side, draw nothing.
    if (symbol < 0 || symbol >= SymbolCount() || box.width() < 1 || box.height() < 1) return;
    const Symbol& s = kSymbols[symbol];
    const double size = std::min(box.width(), box.height());
    // One pixel of line at the smallest printed size; thicker in proportion above.
    const double pen = std::max(1.0, std::round(size / 11.0));
    // The strokes stay inside the box: the outline is drawn on a box one
    // half pen inside, and a pixel is kept free all round.
    const double inset = 1 + pen / 2;
    // Centres the square on the box's shorter side. A 40 x 20 box at (0, 0) gives size 20 and a
    // left edge of (0 + 40 - 20) / 2 = 10, before the inset is added.
    const QRectF square((box.left() + box.right() - size) / 2 + inset, (box.top() + box.bottom() - size) / 2 + inset,
                        size - 2 * inset, size - 2 * inset);
    // A box of size 2 gives pen 1 and inset 1.5, so the width is 2 - 3 = -1 and nothing is drawn.
    if (square.width() <= 0) return;
    const Frame f{square};

    // save and restore keep the caller's pen and brush, even though the fill, the outline and the
    // mark each change them.
    painter.save();
    const QPainterPath outline = shapePath(f, s.shape);
    if (s.part != Part::None) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        // Whole fills the outline itself. Any other part is intersected with the over-sized
        // region, so the fill stops exactly at the shape's own edge.
        painter.drawPath(s.part == Part::Whole ? outline : outline.intersected(partRegion(f, s.part)));
    }
    if (s.shape != Shape::None) {
        // The outline is stroked after the fill, so its line lies on top of the fill's edge.
        painter.setPen(QPen(ink, pen, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
    }
    // Only a Whole fill turns the mark into the paper colour; half-filled and open shapes get
    // their mark in ink.
    paintMark(painter, markFrame(f, s.shape), s.mark, s.part == Part::Whole ? paper : ink, pen);
    painter.restore();
}

}  // namespace gemo
