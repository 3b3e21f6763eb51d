// The design grid window's mouse on the grid: each press, move and release
// becomes a square and a click zone and goes to the tool of the current draw
// mode; the status bar follows the pointer.
#include <algorithm>

#include "app/AnsiText.h"
#include "app/AppContext.h"
#include "grid/GridView.h"
#include "mainwindow/MainWindow.h"
#include "grid/MirrorAxisOverlay.h"
#include "mainwindow/MirrorModeControl.h"
#include "grid/PaletteStrip.h"
#include "editing/CutLineTool.h"
#include "editing/GobelinTool.h"
#include "editing/EditBoxTool.h"
#include "editing/CustomStitchTool.h"
#include "editing/TextTool.h"
#include "editing/StitchTool.h"
#include "editing/FillTool.h"
#include "editing/ShapeTool.h"

namespace gemo {

namespace {

int shiftKeys(Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers keys = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (keys == Qt::ShiftModifier) return GRID_SHIFT;
    if (keys == Qt::ControlModifier) return GRID_CTRL;
    return GRID_NO_SHIFT;
}

}  // namespace

MirrorMode& MainWindow::mirrorMode() { return mirror_->mode(); }

PaletteStrip* MainWindow::paletteStrip() const { return grid_->paletteStrip; }

void MainWindow::DrawPaletteStrip() { grid_->paletteStrip->DrawPaletteStrip(); }

GridTool* MainWindow::toolFor(int16_t mode, int16_t type) const {
    // The custom stitch tool (13), the edit box, zoom to area and text take
    // their modes here as they come.
    if (mode == DRAWMODE_ERASE) return stitchTool_.get();
    if (mode == DRAWMODE_STITCHES && type == STITCH_LONG) return gobelinTool_.get();
    if (mode == DRAWMODE_STITCHES && type == STITCH_CUSTOM) return customStitchTool_.get();
    if (mode == DRAWMODE_STITCHES) return stitchTool_.get();
    if (mode == DRAWMODE_TEXT) return textTool_.get();
    if (mode == DRAWMODE_CUTLINES) return cutLineTool_.get();
    if (mode == DRAWMODE_EDITBOX || mode == DRAWMODE_ZOOMTOOL) return editBoxTool_.get();
    if (mode == DRAWMODE_LINE) return lineTool_.get();
    if (mode == DRAWMODE_RECTANGLE) return rectangleTool_.get();
    if (mode == DRAWMODE_ELLIPSE) return ellipseTool_.get();
    if (mode == DRAWMODE_FILL) return fillTool_.get();
    if (mode == DRAWMODE_PICKER) return pickerTool_.get();
    return nullptr;
}

void MainWindow::gridMouse(const GridPointerEvent& e) {
    Pattern& pattern = *app_.pattern;
    GridMouse m{e.buttons, shiftKeys(e.modifiers), geometry_.ColumnAt(e.xTwips), geometry_.RowAt(e.yTwips),
                geometry_.ZoneAt(e.xTwips, e.yTwips)};
    m.alt = (e.modifiers & Qt::AltModifier) != 0;
    // Alt with the left button picks a colour in the tools that stitch; the
    // picker keeps the gesture to its release.
    const bool stitching = drawMode_ == DRAWMODE_STITCHES || (drawMode_ >= DRAWMODE_LINE && drawMode_ <= DRAWMODE_FILL);
    if (e.kind == GridPointerEvent::Press) altPick_ = m.alt && m.button == GRID_LEFT && stitching;
    GridTool* tool = altPick_ ? pickerTool_.get() : toolFor(drawMode_, stitchType_);
    switch (e.kind) {
    case GridPointerEvent::Press:
        pattern.StartRunOfStitches();
        lastSquare_ = {m.column, m.row, m.zone};
        // In mirror mode the right button only places the axis, whatever the tool.
        if (m.button == GRID_RIGHT && mirror_->mode().isActive()) {
            mirror_->mode().SetMirrorAxis(m.column, m.row);
            mirrorAxis_->sync();
            return;
        }
        if (tool) tool->press(m);
        break;
    case GridPointerEvent::Move:
        m.column = std::clamp<int16_t>(m.column, 1, std::max<int16_t>(1, pattern.GetPatternWidth()));
        m.row = std::clamp<int16_t>(m.row, 1, std::max<int16_t>(1, pattern.GetPatternHeight()));
        if (tool) tool->move(m);
        break;  // the status bar follows with the surface's pointerSquare
    case GridPointerEvent::Release:
        if (tool) tool->release(m);
        altPick_ = false;
        pattern.PurgeDeletedStitches();
        lastSquare_.column = -1;
        break;
    }
    mirrorAxis_->sync();
    if (e.kind != GridPointerEvent::Move) refreshModifiedMark();
}

void MainWindow::showPointerSquare(int column, int row) {
    const int32_t colour = app_.pattern->GetStitchColor(static_cast<int16_t>(column), static_cast<int16_t>(row), 0, 1);
    const QString yarn = colour == 255 ? QString() : fromAnsi(app_.pattern->Pal.GetFlossLongDesc(colour));
    if (panels_[0]->text() != yarn) panels_[0]->setText(yarn);
    const QString text = QStringLiteral("%1, %2").arg(column).arg(row);
    if (panels_[1]->text() != text) panels_[1]->setText(text);
}

}  // namespace gemo
