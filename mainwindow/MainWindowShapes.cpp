// The design grid window's shape tools (line, rectangle, ellipse), flood fill
// and colour picker: their draw modes (20-24), the "Filled Shapes" and "Fill
// Stops at Cut Lines" choices, and the hints the status bar shows for their
// menu items and buttons.
#include <QStatusBar>
#include <array>

#include "app/AppContext.h"
#include "editing/FillTool.h"
#include "editing/ShapeTool.h"
#include "grid/GridView.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MirrorModeControl.h"
#include "model/Pattern.h"

namespace gemo {

namespace {

// One row per shape-side tool: its draw mode, the menu command that shows it checked, the toolbar
// button key and the status-bar hint. Each row serves three readers: buildShapeTools sets the
// hints, enterShapeMode checks the row whose mode matches, and leaveShapeModes unchecks every row.
struct ShapeMode {
    int16_t mode;
    Cmd item;
    const char* button;
    const char* hint;
};
// The button strings must match the keys in the stitch toolbar table exactly, or pressButton and
// toolButton reach no button. Row order does not matter, because enterShapeMode scans every row
// for the mode.
constexpr std::array kShapeModes = {
    ShapeMode{DRAWMODE_LINE, Cmd::DrawModeLine, "DRAWMODE_LINE",
              "Drag a straight line of stitches; Shift keeps it level, upright or at 45 degrees"},
    ShapeMode{DRAWMODE_RECTANGLE, Cmd::DrawModeRectangle, "DRAWMODE_RECTANGLE",
              "Drag a rectangle of stitches from corner to corner; Shift makes it square"},
    ShapeMode{DRAWMODE_ELLIPSE, Cmd::DrawModeEllipse, "DRAWMODE_ELLIPSE",
              "Drag an ellipse of stitches across its box; Shift makes it a circle"},
    ShapeMode{DRAWMODE_FILL, Cmd::DrawModeFill, "DRAWMODE_FILL",
              "Click to fill the area of that square's color (or the empty area) with the current stitch and color"},
    ShapeMode{DRAWMODE_PICKER, Cmd::DrawModePicker, "DRAWMODE_PICKER",
              "Click a stitch to make its color the current color (Alt+click does it with any stitch tool)"},
};
// These two hints belong to on/off choices rather than draw modes, so they stay outside
// kShapeModes and are never unchecked by leaveShapeModes.
constexpr const char* kFilledHint = "Rectangles and ellipses filled, or their outlines only";
constexpr const char* kStopHint = "The fill does not cross cut lines";

}  // namespace

// Must run before any of the setters, getters or redraws below, since they dereference these tool
// pointers. The three shape tools share the pattern, undo history and current mirror mode. The
// fill tool gets the undo history only, and the picker gets neither mirror mode nor undo.
void MainWindow::buildShapeTools() {
    Pattern& pattern = *app_.pattern;
    lineTool_ = std::make_unique<ShapeTool>(*this, pattern, *app_.undo, mirror_->mode(), ShapeKind::Line);
    rectangleTool_ = std::make_unique<ShapeTool>(*this, pattern, *app_.undo, mirror_->mode(), ShapeKind::Rectangle);
    ellipseTool_ = std::make_unique<ShapeTool>(*this, pattern, *app_.undo, mirror_->mode(), ShapeKind::Ellipse);
    fillTool_ = std::make_unique<FillTool>(*this, pattern, *app_.undo);
    pickerTool_ = std::make_unique<ColourPickerTool>(*this, pattern);
    // The menu item always gets the tip. The toolbar button gets it only when toolButton finds a
    // button for the key.
    auto hint = [this](Cmd item, const char* button, const char* text) {
        action(item)->setStatusTip(QString::fromLatin1(text));
        if (QAction* b = toolButton(QLatin1String(button))) b->setStatusTip(QString::fromLatin1(text));
    };
    for (const ShapeMode& s : kShapeModes) hint(s.item, s.button, s.hint);
    hint(Cmd::ShapesFilled, "SHAPES_FILLED", kFilledHint);
    hint(Cmd::FillStopsAtCutLines, "", kStopHint);
    // Fill stopping at cut lines starts on. It goes through the setter so the tool and the menu
    // check agree from the start.
    setFillStopsAtCutLines(true);
}

// Only rectangles and ellipses take the choice, since a line has no inside. The menu check and the
// button are set in the same step so the two never disagree.
void MainWindow::setShapesFilled(bool filled) {
    rectangleTool_->setFilled(filled);
    ellipseTool_->setFilled(filled);
    setChecked(Cmd::ShapesFilled, filled);
    pressButton(QStringLiteral("SHAPES_FILLED"), filled);
}

// Reading the rectangle tool is enough, because setShapesFilled always sets both tools together.
bool MainWindow::shapesFilled() const { return rectangleTool_->filled(); }

// Only a menu check shows this choice; no toolbar button is pressed for it.
void MainWindow::setFillStopsAtCutLines(bool stop) {
    fillTool_->setStopAtCutLines(stop);
    setChecked(Cmd::FillStopsAtCutLines, stop);
}

bool MainWindow::fillStopsAtCutLines() const { return fillTool_->stopAtCutLines(); }

// Unlike redrawShapeOverlays, this checks each tool for null, so it can run before
// buildShapeTools. It then clears all five rows, including fill and picker, whichever one was
// active.
void MainWindow::leaveShapeModes() {
    // A band being dragged goes with its tool.
    for (ShapeTool* t : {lineTool_.get(), rectangleTool_.get(), ellipseTool_.get()})
        if (t) t->reset();
    for (const ShapeMode& s : kShapeModes) {
        setChecked(s.item, false);
        pressButton(QLatin1String(s.button), false);
    }
}

// A mode with no row in kShapeModes still sets drawMode_ and the pointer, but checks no item or
// button.
void MainWindow::enterShapeMode(int16_t mode) {
    drawMode_ = mode;
    // The custom stitch is placed by its own tool; the shapes and the fill take tents instead.
    if (mode != DRAWMODE_PICKER && stitchType_ == STITCH_CUSTOM) SetStitchType(STITCH_TENT);
    // Releases the buttons of the three other main draw modes so only the shape mode shows
    // pressed.
    for (const char* key : {"DRAWMODE_STITCHES", "DRAWMODE_EDITBOX", "DRAWMODE_CUTLINES"})
        pressButton(QLatin1String(key), false);
    for (const ShapeMode& s : kShapeModes)
        if (s.mode == mode) {
            setChecked(s.item, true);
            pressButton(QLatin1String(s.button), true);
        }
    // The picker gets a pointing hand; every other shape mode gets a cross.
    setGridPointer(mode == DRAWMODE_PICKER ? Qt::PointingHandCursor : Qt::CrossCursor);
}

// The tool pointers are not checked here, so this may only be called after buildShapeTools.
void MainWindow::redrawShapeOverlays(QPainter& p) {
    for (ShapeTool* t : {lineTool_.get(), rectangleTool_.get(), ellipseTool_.get()}) t->RedrawOverlays(p);
}

}  // namespace gemo
