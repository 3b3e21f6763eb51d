/*
 * Holds the two toolbar button tables and paints each button's picture with QPainter on a 24-unit
 * square instead of loading image files. mainToolbarButtons and stitchToolbarButtons hand out the
 * tables as spans. toolButtonIcon takes a table key, finds the drawing function stored under the
 * same key in a map built on first use, and renders it at one and two times resolution. A key with
 * no drawing function still yields an icon, but a fully transparent one. The drawing functions
 * share a small colour set, pen helpers and a four by four grid of canvas holes.
 */
#include "mainwindow/MainWindowToolbars.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <functional>
#include <map>

#include "model/StitchRecord.h"

namespace gemo {

namespace {

// Named flags make each table row read as words instead of a run of true/false values.
constexpr bool kBuilt = true, kLater = false;
constexpr bool kCheck = true, kPlain = false;
constexpr bool kSep = true, kNoSep = false;

// Each row gives the key, the visible label, whether the button is checkable, whether it is built,
// whether a separator follows it, and a last value that stays 0 here. kSep rows end the groups:
// New/Open/Save, Print, Cut/Copy/Paste, Replace Color/Canvas Size, the three draw modes, the view
// buttons, the zoom buttons, Text, the two mirror modes, then Erase.
constexpr std::array kMainButtons = {
    ToolButtonInfo{"New", "New", kPlain, kBuilt, kNoSep, 0},
    ToolButtonInfo{"Open", "Open", kPlain, kBuilt, kNoSep, 0},
    ToolButtonInfo{"Save", "Save", kPlain, kBuilt, kSep, 0},
    ToolButtonInfo{"Print", "Print", kPlain, kBuilt, kSep, 0},
    ToolButtonInfo{"Cut", "Cut", kPlain, kBuilt, kNoSep, 0},
    ToolButtonInfo{"Copy", "Copy", kPlain, kBuilt, kNoSep, 0},
    ToolButtonInfo{"Paste", "Paste", kPlain, kBuilt, kSep, 0},
    ToolButtonInfo{"REPLACECOLOR", "Replace Color", kPlain, kBuilt, kNoSep, 0},
    ToolButtonInfo{"CANVASSIZE", "Canvas Size", kPlain, kBuilt, kSep, 0},
    ToolButtonInfo{"DRAWMODE_STITCHES", "Draw Stitches", kCheck, kBuilt, kNoSep, 0},
    ToolButtonInfo{"DRAWMODE_EDITBOX", "Edit Box", kCheck, kBuilt, kNoSep, 0},
    ToolButtonInfo{"DRAWMODE_CUTLINES", "Draw Plastic Cut Lines", kCheck, kBuilt, kSep, 0},
    ToolButtonInfo{"GRIDLINES", "Show/Hide Grid Lines", kCheck, kBuilt, kNoSep, 0},
    ToolButtonInfo{"TRACING", "Tracing Picture", kPlain, kBuilt, kNoSep, 0},
    ToolButtonInfo{"HISTORY", "History", kCheck, kBuilt, kNoSep, 0},
    ToolButtonInfo{"PALETTE", "Bring Up Floss Palette", kPlain, kBuilt, kSep, 0},
    ToolButtonInfo{kZoomSettingKey, "", kPlain, kBuilt, kNoSep, 0},
    ToolButtonInfo{"ZOOMTOOL", "Zoom To Area", kCheck, kBuilt, kNoSep, 0},
    ToolButtonInfo{"ZOOMTOOL1", "Increase Zoom Setting", kPlain, kBuilt, kNoSep, 0},
    ToolButtonInfo{"ZOOMTOOL2", "Decrease Zoom Setting", kPlain, kBuilt, kNoSep, 0},
    ToolButtonInfo{"ZOOMTOOL3", "Zoom to Previous Setting", kPlain, kBuilt, kSep, 0},
    ToolButtonInfo{"DRAWMODE_TEXT", "Text", kCheck, kBuilt, kSep, 0},
    ToolButtonInfo{"MIRRORMODE_V", "Vertical Mirror Mode", kCheck, kBuilt, kNoSep, 0},
    ToolButtonInfo{"MIRRORMODE_H", "Horizontal Mirror Mode", kCheck, kBuilt, kSep, 0},
    ToolButtonInfo{"ERASE", "Erase Mode", kCheck, kBuilt, kNoSep, 0},
};

// Stitch rows carry their stitch type in the last field. The shape, fill and picker rows carry 0,
// and their keys are the ones the shape tools press and release by name.
constexpr std::array kStitchButtons = {
    ToolButtonInfo{"STITCH_TENT", "Tent Stitches", kCheck, kBuilt, kNoSep, STITCH_TENT},
    ToolButtonInfo{"STITCH_RTENT", "Reverse Tent Stitch", kCheck, kBuilt, kNoSep, STITCH_RTENT},
    ToolButtonInfo{"STITCH_HORZ", "Horizontal Back Stitch", kCheck, kBuilt, kNoSep, STITCH_HORZ},
    ToolButtonInfo{"STITCH_VERT", "Vertical Back Stitch", kCheck, kBuilt, kNoSep, STITCH_VERT},
    ToolButtonInfo{"STITCH_FKNOT", "French Knot", kCheck, kBuilt, kNoSep, STITCH_FKNOT},
    ToolButtonInfo{"STITCH_LONG", "Gobelin Stitches", kCheck, kBuilt, kNoSep, STITCH_LONG},
    ToolButtonInfo{"STITCH_CUSTOM", "Custom Stitch", kCheck, kBuilt, kSep, STITCH_CUSTOM},
    ToolButtonInfo{"DRAWMODE_LINE", "Straight Line", kCheck, kBuilt, kNoSep, 0},
    ToolButtonInfo{"DRAWMODE_RECTANGLE", "Rectangle", kCheck, kBuilt, kNoSep, 0},
    ToolButtonInfo{"DRAWMODE_ELLIPSE", "Ellipse", kCheck, kBuilt, kNoSep, 0},
    ToolButtonInfo{"SHAPES_FILLED", "Filled Shapes", kCheck, kBuilt, kSep, 0},
    ToolButtonInfo{"DRAWMODE_FILL", "Flood Fill", kCheck, kBuilt, kNoSep, 0},
    ToolButtonInfo{"DRAWMODE_PICKER", "Color Picker", kCheck, kBuilt, kNoSep, 0},
};

// Pictures are drawn on a 24 x 24 grid.
constexpr int kSize = 24;
// The shared colours: kInk for outlines and text, kPaper for page and pail faces, the three yarn
// colours for stitches and swatches, and kCanvas for the canvas holes and cloth.
const QColor kInk(0x33, 0x3b, 0x45);
const QColor kPaper(0xfd, 0xfd, 0xfa);
const QColor kYarnRed(0xc8, 0x32, 0x3c);
const QColor kYarnGold(0xe0, 0xa5, 0x26);
const QColor kYarnTeal(0x2a, 0x8c, 0x8c);
const QColor kCanvas(0xc9, 0xd5, 0xdc);

// Round caps and joins keep short strokes from looking clipped at 24 units. The yarn pen defaults
// to more than twice the ink width so stitches read as thread rather than outline.
QPen inkPen(double width = 1.5) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }
QPen yarnPen(const QColor& c, double width = 3.2) { return QPen(c, width, Qt::SolidLine, Qt::RoundCap); }

// A few holes of canvas behind the stitch pictures: squares of 6 with holes
// at (3 + 6i, 3 + 6j).
void canvasHoles(QPainter& p) {
    // Leaves the painter with no pen and a canvas brush, so every caller sets its own pen before
    // drawing strokes.
    p.setPen(Qt::NoPen);
    p.setBrush(kCanvas);
    // Sixteen 3-unit squares, each centred on a hole: for i = j = 0 the square runs from 1.5 to
    // 4.5, centred on (3, 3), and for i = 3 it runs from 19.5 to 22.5, centred on 21.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) p.drawRect(QRectF(1.5 + 6 * i, 1.5 + 6 * j, 3, 3));
}
// The centre of hole (i, j), matching canvasHoles: hole(0, 0) is (3, 3) and hole(3, 3) is (21,
// 21). Adding 3 to one coordinate lands midway between two holes, as the back stitch pictures do.
QPointF hole(int i, int j) { return {3.0 + 6 * i, 3.0 + 6 * j}; }

// Draws a sheet with its top-right corner folded 5 units in. The outline is closed first and the
// fold lines are drawn over it. The painter is left with a 1.2 ink pen and a paper brush.
void page(QPainter& p, const QRectF& r) {
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(inkPen(1.2));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawPolyline(QPolygonF({QPointF(r.right() - 5, r.top()), QPointF(r.right() - 5, r.top() + 5),
                              QPointF(r.right(), r.top() + 5)}));
}

// The lens is centred on (10, 10) with radius 7, and the handle runs out to the bottom-right
// corner. The zoom pictures draw their marks around that same centre.
void magnifier(QPainter& p) {
    p.setPen(inkPen(2));
    p.setBrush(QColor(0xe8, 0xf2, 0xf8));
    p.drawEllipse(QPointF(10, 10), 7, 7);
    p.setPen(inkPen(3.2));
    p.drawLine(QPointF(15.5, 15.5), QPointF(21.5, 21.5));
}

// The canvas goes down first so the stitches lie over the holes. Because canvasHoles clears the
// pen, the stitches function has to set its own.
void stitchPicture(QPainter& p, const std::function<void(QPainter&)>& stitches) {
    canvasHoles(p);
    stitches(p);
}

using Painter = std::function<void(QPainter&)>;

// The function-local static is built once, on the first call, and C++ makes that first build safe
// across threads. Keys must match the table keys exactly, and a key missing here gives a blank
// icon rather than an error.
const std::map<QString, Painter>& painters() {
    static const std::map<QString, Painter> map = {
        {"New", [](QPainter& p) { page(p, QRectF(5, 2.5, 14, 19)); }},
        {"Open",
         [](QPainter& p) {
             p.setPen(inkPen(1.2));
             p.setBrush(QColor(0xf0, 0xc8, 0x60));
             // The folder back is drawn first and the lighter front flap second, so the flap
             // covers its lower part.
             p.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(9, 5), QPointF(11, 7), QPointF(20, 7),
                                      QPointF(20, 19), QPointF(2, 19)}));
             p.setBrush(QColor(0xf7, 0xdc, 0x8a));
             p.drawPolygon(QPolygonF({QPointF(5, 10), QPointF(23, 10), QPointF(20, 19), QPointF(2, 19)}));
         }},
        {"Save",
         [](QPainter& p) {
             p.setPen(inkPen(1.2));
             p.setBrush(QColor(0x3c, 0x6e, 0xa8));
             p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
             p.setBrush(kPaper);
             p.drawRect(QRectF(6.5, 3, 11, 7));
             p.setBrush(QColor(0xd8, 0xdd, 0xe2));
             p.drawRect(QRectF(7, 14, 10, 7));
         }},
        {"Print",
         [](QPainter& p) {
             p.setPen(inkPen(1.2));
             // page sets its own 1.2 ink pen, and the pen is set again after it so the printer
             // body does not depend on what page left behind.
             page(p, QRectF(6.5, 2.5, 11, 8));
             p.setPen(inkPen(1.2));
             p.setBrush(QColor(0x9a, 0xa4, 0xae));
             p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
             p.setBrush(kPaper);
             p.drawRect(QRectF(6.5, 14.5, 11, 7));
         }},
        {"Cut",
         [](QPainter& p) {
             p.setPen(inkPen(1.6));
             // The two blades cross at about (12, 10), and the finger rings are drawn without a
             // brush so they stay open.
             p.drawLine(QPointF(7, 2.5), QPointF(15.5, 15));
             p.drawLine(QPointF(17, 2.5), QPointF(8.5, 15));
             p.setBrush(Qt::NoBrush);
             p.setPen(inkPen(1.8));
             p.drawEllipse(QPointF(7, 18), 3.5, 3.5);
             p.drawEllipse(QPointF(17, 18), 3.5, 3.5);
         }},
        {"Copy",
         [](QPainter& p) {
             page(p, QRectF(3, 2.5, 12, 15));
             // The second sheet is drawn later, so it lies over the first and reads as the copy in
             // front.
             page(p, QRectF(9, 6.5, 12, 15));
         }},
        {"Paste",
         [](QPainter& p) {
             p.setPen(inkPen(1.2));
             p.setBrush(QColor(0xb8, 0x8a, 0x55));
             p.drawRoundedRect(QRectF(3, 4, 14, 18), 2, 2);
             p.setBrush(QColor(0x9a, 0xa4, 0xae));
             p.drawRect(QRectF(7, 2.5, 6, 3));
             // The sheet sits over the board's lower right, with the clip above the board's top
             // edge.
             page(p, QRectF(10, 9, 11, 13));
         }},
        {"REPLACECOLOR",
         [](QPainter& p) {
             // A red stitch, the arrow, the same stitch in teal.
             stitchPicture(p, [](QPainter& q) {
                 q.setPen(yarnPen(kYarnRed, 3.2));
                 // hole(0, 1) is (3, 9) and hole(1, 0) is (9, 3): one tent stitch in the top-left
                 // cell. The teal one is the same stitch in the bottom-right cell, (15, 21) to
                 // (21, 15).
                 q.drawLine(hole(0, 1), hole(1, 0));
                 q.setPen(yarnPen(kYarnTeal, 3.2));
                 q.drawLine(hole(2, 3), hole(3, 2));
             });
             p.setPen(inkPen(1.6));
             // The shaft stops at 15, inside the head spanning 13 to 17, so the arrow point at
             // (17, 12) stays sharp.
             p.drawLine(QPointF(7.5, 12), QPointF(15, 12));
             p.setBrush(kInk);
             p.drawPolygon(QPolygonF({QPointF(13, 9), QPointF(17, 12), QPointF(13, 15)}));
         }},
        {"CANVASSIZE",
         [](QPainter& p) {
             // The canvas with arrows pushing its sides out.
             p.setPen(inkPen(1.2));
             p.setBrush(kCanvas);
             p.drawRect(QRectF(7, 7, 10, 10));
             p.setPen(inkPen(1.5));
             p.setBrush(kInk);
             // Each shaft starts 1 unit outside the square, which spans 7 to 17, and runs to 2.5
             // from the edge. The heads then reach to 1 or 23.
             p.drawLine(QPointF(12, 6), QPointF(12, 2.5));
             p.drawLine(QPointF(12, 18), QPointF(12, 21.5));
             p.drawLine(QPointF(6, 12), QPointF(2.5, 12));
             p.drawLine(QPointF(18, 12), QPointF(21.5, 12));
             p.drawPolygon(QPolygonF({QPointF(10, 3.5), QPointF(12, 1), QPointF(14, 3.5)}));
             p.drawPolygon(QPolygonF({QPointF(10, 20.5), QPointF(12, 23), QPointF(14, 20.5)}));
             p.drawPolygon(QPolygonF({QPointF(3.5, 10), QPointF(1, 12), QPointF(3.5, 14)}));
             p.drawPolygon(QPolygonF({QPointF(20.5, 10), QPointF(23, 12), QPointF(20.5, 14)}));
         }},
        {"DRAWMODE_STITCHES",
         [](QPainter& p) {
             stitchPicture(p, [](QPainter& q) {
                 q.setPen(yarnPen(kYarnRed));
                 // Two rows of three tents each. For i = 0 the first runs from (3, 15) to (9, 9),
                 // and each next one moves 6 units right.
                 for (int i = 0; i < 3; ++i) q.drawLine(hole(i, 2), hole(i + 1, 1));
                 q.setPen(yarnPen(kYarnTeal));
                 for (int i = 0; i < 3; ++i) q.drawLine(hole(i, 3), hole(i + 1, 2));
             });
         }},
        {"DRAWMODE_EDITBOX",
         [](QPainter& p) {
             canvasHoles(p);
             // The dashed box stands for the edit box outline, and the four 4-unit squares centred
             // on its corners stand for its handles.
             p.setPen(QPen(kInk, 1.5, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(4, 4, 16, 16));
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             for (QPointF c : {QPointF(4, 4), QPointF(20, 4), QPointF(4, 20), QPointF(20, 20)})
                 p.drawRect(QRectF(c.x() - 2, c.y() - 2, 4, 4));
         }},
        {"DRAWMODE_CUTLINES",
         [](QPainter& p) {
             canvasHoles(p);
             // Square caps and mitred joins give the cut line hard corners, unlike the rounded
             // yarn strokes.
             p.setPen(QPen(Qt::black, 2.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
             p.setBrush(Qt::NoBrush);
             p.drawPolyline(QPolygonF({QPointF(6, 21), QPointF(6, 6), QPointF(18, 6), QPointF(18, 12),
                                       QPointF(12, 12), QPointF(12, 21)}));
         }},
        {"GRIDLINES",
         [](QPainter& p) {
             p.setPen(QPen(QColor(0x6d, 0x7a, 0x86), 1.2));
             // Five lines each way, 4.5 units apart, from 3 to 21, so the outer lines meet the
             // frame drawn after them.
             for (int i = 0; i < 5; ++i) {
                 p.drawLine(QPointF(3 + 4.5 * i, 3), QPointF(3 + 4.5 * i, 21));
                 p.drawLine(QPointF(3, 3 + 4.5 * i), QPointF(21, 3 + 4.5 * i));
             }
             p.setPen(QPen(kInk, 2));
             p.drawRect(QRectF(3, 3, 18, 18));
         }},
        {"TRACING",
         [](QPainter& p) {
             // A faint landscape under the canvas, a few stitches traced over it.
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0xe6, 0xee, 0xf4));
             // The backdrop is drawn before canvasHoles, so the holes and traced stitches sit over
             // the picture.
             p.drawRect(QRectF(2, 2, 20, 20));
             p.setBrush(QColor(0xf6, 0xdc, 0x9a));
             p.drawEllipse(QPointF(16.5, 7), 2.8, 2.8);
             p.setBrush(QColor(0xb6, 0xd0, 0xb8));
             p.drawPolygon(QPolygonF({QPointF(2, 22), QPointF(2, 15), QPointF(8, 9), QPointF(13, 14),
                                      QPointF(16, 12), QPointF(22, 17), QPointF(22, 22)}));
             canvasHoles(p);
             p.setPen(yarnPen(kYarnTeal, 2.6));
             p.drawLine(hole(0, 3), hole(1, 2));
             p.drawLine(hole(1, 2), hole(2, 1));
             p.setPen(QPen(kInk, 1.2));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(1.5, 1.5, 21, 21));
         }},
        {"HISTORY",
         [](QPainter& p) {
             // A list of steps with the current one marked, and the arrow back.
             p.setPen(inkPen(1.6));
             // Rows sit at y = 4.5, 9.5, 14.5 and 19.5. The marker and the rounded box, from 12 to
             // 17, pick out the third row.
             for (int i = 0; i < 4; ++i) p.drawLine(QPointF(9, 4.5 + 5 * i), QPointF(21.5, 4.5 + 5 * i));
             p.setPen(Qt::NoPen);
             p.setBrush(kYarnRed);
             p.drawPolygon(QPolygonF({QPointF(3, 11), QPointF(7, 14.5), QPointF(3, 18)}));
             p.setPen(QPen(kInk, 1.2));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(8, 12, 15, 5), 1.5, 1.5);
         }},
        {"PALETTE",
         [](QPainter& p) {
             const QColor skeins[] = {kYarnRed, kYarnGold, kYarnTeal, QColor(0x6a, 0x4c, 0x9c)};
             for (int i = 0; i < 4; ++i) {
                 p.setPen(inkPen(1));
                 p.setBrush(skeins[i]);
                 // Skein i sits at x = 2.5 + 5i, and odd skeins drop 2 units, so the four stand
                 // staggered.
                 p.drawRoundedRect(QRectF(2.5 + 5 * i, 4 + (i % 2) * 2, 4, 15), 2, 2);
             }
         }},
        {"ZOOMTOOL",
         [](QPainter& p) {
             p.setPen(QPen(kInk, 1, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             // The dashed square, drawn before the magnifier, marks the area being zoomed to.
             p.drawRect(QRectF(1.5, 1.5, 17, 17));
             magnifier(p);
         }},
        {"ZOOMTOOL1",
         [](QPainter& p) {
             magnifier(p);
             p.setPen(inkPen(1.8));
             // The plus marks are centred on the lens centre (10, 10); the minus picture below
             // keeps only the horizontal bar.
             p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
             p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
         }},
        {"ZOOMTOOL2",
         [](QPainter& p) {
             magnifier(p);
             p.setPen(inkPen(1.8));
             p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
         }},
        {"ZOOMTOOL3",
         [](QPainter& p) {
             magnifier(p);
             p.setPen(inkPen(1.6));
             p.setBrush(Qt::NoBrush);
             // Qt arc angles are in sixteenths of a degree: the arc starts at the top and sweeps
             // 240 degrees clockwise.
             p.drawArc(QRectF(6.5, 7, 7, 7), 90 * 16, -240 * 16);
             p.setBrush(kInk);
             // The arrowhead at the arc's start shows the direction of the turn.
             p.drawPolygon(QPolygonF({QPointF(8.5, 5.5), QPointF(11.5, 7), QPointF(8.5, 8.8)}));
         }},
        {"DRAWMODE_TEXT",
         [](QPainter& p) {
             QFont f = p.font();
             f.setPixelSize(19);
             f.setBold(true);
             // "Serif" names a family style rather than one font, and Qt's font matching settles
             // which font is used.
             f.setFamily(QStringLiteral("Serif"));
             p.setFont(f);
             p.setPen(kInk);
             // Centred in the whole 24-unit square instead of using the hole grid.
             p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("A"));
         }},
        {"MIRRORMODE_V",
         [](QPainter& p) {
             p.setPen(QPen(kInk, 1.2, Qt::DashLine));
             // The dashed axis at x = 12 sets the mirror line. The open triangle repeats the
             // filled one reflected across it: x = 10 and 2.5 become 14 and 21.5.
             p.drawLine(QPointF(12, 1.5), QPointF(12, 22.5));
             p.setPen(inkPen(1));
             p.setBrush(kYarnRed);
             p.drawPolygon(QPolygonF({QPointF(10, 5), QPointF(10, 19), QPointF(2.5, 19)}));
             p.setBrush(Qt::NoBrush);
             p.drawPolygon(QPolygonF({QPointF(14, 5), QPointF(14, 19), QPointF(21.5, 19)}));
         }},
        {"MIRRORMODE_H",
         [](QPainter& p) {
             p.setPen(QPen(kInk, 1.2, Qt::DashLine));
             // The same idea turned a quarter: axis y = 12, with y = 10 and 2.5 reflected to 14
             // and 21.5.
             p.drawLine(QPointF(1.5, 12), QPointF(22.5, 12));
             p.setPen(inkPen(1));
             p.setBrush(kYarnRed);
             p.drawPolygon(QPolygonF({QPointF(5, 10), QPointF(19, 10), QPointF(19, 2.5)}));
             p.setBrush(Qt::NoBrush);
             p.drawPolygon(QPolygonF({QPointF(5, 14), QPointF(19, 14), QPointF(19, 21.5)}));
         }},
        {"ERASE",
         [](QPainter& p) {
             p.setPen(inkPen(1.2));
             p.setBrush(QColor(0xf2, 0x9b, 0xa8));
             p.drawPolygon(QPolygonF({QPointF(9, 6), QPointF(17, 6), QPointF(22, 11), QPointF(14, 19),
                                      QPointF(6, 19), QPointF(3, 16)}));
             p.setBrush(QColor(0xd8, 0xdd, 0xe2));
             // The second polygon shares the eraser's bottom-left corner and covers the worn end.
             p.drawPolygon(QPolygonF({QPointF(3, 16), QPointF(9, 10), QPointF(14, 15), QPointF(10, 19),
                                      QPointF(6, 19)}));
             // The ground line runs under the eraser.
             p.drawLine(QPointF(2, 21.5), QPointF(22, 21.5));
         }},
        {"STITCH_TENT",
         [](QPainter& p) {
             stitchPicture(p, [](QPainter& q) {
                 q.setPen(yarnPen(kYarnRed, 3.6));
                 // Bottom-left (9, 15) to top-right (15, 9). The reverse tent below swaps the
                 // slant.
                 q.drawLine(hole(1, 2), hole(2, 1));
             });
         }},
        {"STITCH_RTENT",
         [](QPainter& p) {
             stitchPicture(p, [](QPainter& q) {
                 q.setPen(yarnPen(kYarnRed, 3.6));
                 q.drawLine(hole(1, 1), hole(2, 2));
             });
         }},
        {"STITCH_HORZ",
         [](QPainter& p) {
             stitchPicture(p, [](QPainter& q) {
                 q.setPen(yarnPen(kYarnRed, 3.2));
                 // The 3-unit shift moves the stitch down between hole rows: (9, 12) to (15, 12).
                 q.drawLine(hole(1, 1) + QPointF(0, 3), hole(2, 1) + QPointF(0, 3));
             });
         }},
        {"STITCH_VERT",
         [](QPainter& p) {
             stitchPicture(p, [](QPainter& q) {
                 q.setPen(yarnPen(kYarnRed, 3.2));
                 // Shifted right between columns: (12, 9) to (12, 15).
                 q.drawLine(hole(1, 1) + QPointF(3, 0), hole(1, 2) + QPointF(3, 0));
             });
         }},
        {"STITCH_FKNOT",
         [](QPainter& p) {
             stitchPicture(p, [](QPainter& q) {
                 q.setPen(Qt::NoPen);
                 q.setBrush(kYarnRed);
                 // (12, 12) is midway between hole(1, 1) and hole(2, 2), the centre of the middle
                 // cell.
                 q.drawEllipse(QPointF(12, 12), 5, 5);
             });
         }},
        {"STITCH_LONG",
         [](QPainter& p) {
             stitchPicture(p, [](QPainter& q) {
                 q.setPen(yarnPen(kYarnRed, 3.2));
                 // Three parallel slants, each spanning all four hole rows, for stitches longer
                 // than a single cell.
                 q.drawLine(hole(0, 3), hole(1, 0));
                 q.drawLine(hole(1, 3), hole(2, 0));
                 q.drawLine(hole(2, 3), hole(3, 0));
             });
         }},
        {"DRAWMODE_LINE",
         [](QPainter& p) {
             stitchPicture(p, [](QPainter& q) {
                 q.setPen(yarnPen(kYarnRed, 3.2));
                 q.drawLine(hole(0, 3), hole(3, 0));
             });
         }},
        {"DRAWMODE_RECTANGLE",
         [](QPainter& p) {
             stitchPicture(p, [](QPainter& q) {
                 q.setPen(yarnPen(kYarnRed, 2.6));
                 q.setBrush(Qt::NoBrush);
                 // The QRectF built from two corners spans hole (0, 0) to hole (3, 3), which is
                 // (3, 3) to (21, 21). The ellipse below uses the same box.
                 q.drawRect(QRectF(hole(0, 0), hole(3, 3)));
             });
         }},
        {"DRAWMODE_ELLIPSE",
         [](QPainter& p) {
             stitchPicture(p, [](QPainter& q) {
                 q.setPen(yarnPen(kYarnRed, 2.6));
                 q.setBrush(Qt::NoBrush);
                 q.drawEllipse(QRectF(hole(0, 0), hole(3, 3)));
             });
         }},
        {"SHAPES_FILLED",
         [](QPainter& p) {
             stitchPicture(p, [](QPainter& q) {
                 q.setPen(inkPen(1.4));
                 q.setBrush(kYarnTeal);
                 // The gold ellipse, from (9, 9) to (21, 21), is drawn after the teal square, from
                 // (3, 3) to (15, 15), so it overlaps the square's corner.
                 q.drawRect(QRectF(hole(0, 0), hole(2, 2)));
                 q.setBrush(kYarnGold);
                 q.drawEllipse(QRectF(hole(1, 1), hole(3, 3)));
             });
         }},
        {"DRAWMODE_FILL",
         [](QPainter& p) {
             // A tipped pail pouring yarn colour onto the canvas.
             canvasHoles(p);
             p.setPen(inkPen(1.4));
             p.setBrush(kPaper);
             // The pail is a tilted square. Its lower half is then filled with yarn colour, and a
             // drop falls from the rim at (19.5, 17.5).
             p.drawPolygon(QPolygonF({QPointF(4, 9), QPointF(11, 2.5), QPointF(19, 10.5), QPointF(12, 17)}));
             p.setPen(Qt::NoPen);
             p.setBrush(kYarnRed);
             p.drawPolygon(QPolygonF({QPointF(4, 9), QPointF(12, 17), QPointF(19, 10.5), QPointF(4, 9)}));
             p.drawEllipse(QPointF(19.5, 17.5), 2.6, 3.6);
         }},
        {"DRAWMODE_PICKER",
         [](QPainter& p) {
             // A dropper taking up yarn colour.
             p.setPen(inkPen(1.4));
             p.setBrush(QColor(0x9a, 0xa4, 0xae));
             // The bulb sits at the top right, with the tube running down to the drop at (3.5,
             // 21).
             p.drawRoundedRect(QRectF(14, 2.5, 7, 7), 2.5, 2.5);
             p.setBrush(kPaper);
             p.drawPolygon(QPolygonF({QPointF(15, 8), QPointF(16, 9), QPointF(6, 19), QPointF(4, 20), QPointF(5, 18)}));
             p.setPen(yarnPen(kYarnRed, 2.6));
             p.drawLine(QPointF(11, 13), QPointF(5.5, 18.5));
             p.setPen(Qt::NoPen);
             p.setBrush(kYarnRed);
             p.drawEllipse(QPointF(3.5, 21), 1.8, 1.8);
         }},
        {"STITCH_CUSTOM",
         [](QPainter& p) {
             stitchPicture(p, [](QPainter& q) {
                 q.setPen(yarnPen(kYarnRed, 2.6));
                 // An X over the top-left two-by-two cells, a teal bar along the bottom hole row
                 // and a gold knot on hole (3, 1), mixing stitch kinds into one picture.
                 q.drawLine(hole(0, 2), hole(2, 0));
                 q.drawLine(hole(0, 0), hole(2, 2));
                 q.setPen(yarnPen(kYarnTeal, 2.6));
                 q.drawLine(hole(1, 3) + QPointF(0, 0), hole(3, 3));
                 q.setPen(Qt::NoPen);
                 q.setBrush(kYarnGold);
                 q.drawEllipse(hole(3, 1), 2.8, 2.8);
             });
         }},
    };
    return map;
}

}  // namespace

// The spans view static constexpr arrays, so they stay valid for the whole run of the program.
std::span<const ToolButtonInfo> mainToolbarButtons() { return kMainButtons; }
std::span<const ToolButtonInfo> stitchToolbarButtons() { return kStitchButtons; }

QIcon toolButtonIcon(const QString& key) {
    QIcon icon;
    // Scale 2 gives a 48 x 48 pixmap, and the device pixel ratio of 2 lets the same 24-unit
    // drawing fill it: the point (12, 12) lands on pixel (24, 24). QIcon picks whichever size
    // suits the screen.
    for (int scale : {1, 2}) {
        QPixmap pixmap(kSize * scale, kSize * scale);
        pixmap.setDevicePixelRatio(scale);
        // Starts transparent, so the parts no painter covers, or the whole icon when the key has
        // no painter, show the toolbar behind.
        pixmap.fill(Qt::transparent);
        const auto it = painters().find(key);
        if (it != painters().end()) {
            // The painter lives only inside this block, so painting has ended before the pixmap is
            // copied into the icon.
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            it->second(p);
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace gemo
