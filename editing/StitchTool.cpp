#include "editing/StitchTool.h"

#include "grid/GridView.h"
#include "editing/ToolHost.h"
#include "model/MirrorMode.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace gemo {

namespace {
// Gobelin and custom stitches have tools of their own; these types are no stitch drag.
bool isDragType(int16_t type) { return type != STITCH_LONG && type != STITCH_CUSTOM; }
}  // namespace

StitchTool::StitchTool(ToolHost& host, Pattern& pattern, UndoManager& undo, MirrorMode& mirror)
    : host_(host), pattern_(pattern), undo_(undo), mirror_(mirror) {}

void StitchTool::openStep(const char* name) {
    if (stepOpen_) return;
    undo_.BeginUndo(UNDO_STITCHES, name);
    stepOpen_ = true;
}

void StitchTool::press(const GridMouse& m) {
    stepOpen_ = erased_ = false;
    const SquareZone here{m.column, m.row, m.zone};
    const int16_t mode = host_.drawMode();
    if (m.button == GRID_RIGHT) {
        // A right press in erase mode does nothing (a right drag there still erases).
        if (mode == DRAWMODE_STITCHES) eraseAt(here);
        return;
    }
    if (m.button != GRID_LEFT) return;
    if (mode == DRAWMODE_ERASE) {
        eraseAt(here);
    } else if (mode == DRAWMODE_STITCHES) {
        openStep(undo_names::kStitches);
        apply(here, false);
    }
}

void StitchTool::move(const GridMouse& m) {
    if (!isDragType(host_.stitchType())) return;
    LastSquare& last = host_.lastMouseSquare();
    // Shift keeps the drag in its column, Ctrl in its row.
    const int16_t column = m.shift == GRID_SHIFT ? last.column : m.column;
    const int16_t row = m.shift == GRID_CTRL ? last.row : m.row;
    if (!last.active() || (column == last.column && row == last.row)) return;
    bool erase;
    if (m.button == GRID_LEFT) {
        erase = host_.drawMode() == DRAWMODE_ERASE;
    } else if (m.button == GRID_RIGHT) {
        if (mirror_.isActive()) {
            mirror_.SetMirrorAxis(column, row);
            return;
        }
        erase = true;
    } else {
        last.column = -1;  // the button was let go elsewhere, or another one is held
        return;
    }
    if (erase) {
        // A right drag in erase mode starts with a press that opened nothing.
        openStep(undo_names::kEraseStitches);
        erased_ = true;
    }
    PlaceStitchLine({last.column, last.row, last.zone}, {column, row, m.zone}, erase);
    last = {column, row, m.zone};
}

void StitchTool::release(const GridMouse&) {
    if (stepOpen_) {
        undo_.CommitUndo();
        host_.refreshUndoItem();
    }
    // Erased glyphs took grid lines and neighbouring glyphs with them.
    if (erased_)
        host_.gridView()->picGrid->repaintSquares(
            true, {pattern_.GetStitchRunRectLeft(), pattern_.GetStitchRunRectTop(), pattern_.GetStitchRunRectRight(),
                   pattern_.GetStitchRunRectBottom()});
    stepOpen_ = erased_ = false;
    host_.lastMouseSquare().column = -1;
}

void StitchTool::PlaceStitchLine(SquareZone from, SquareZone to, bool erase) {
    if (host_.stitchType() == STITCH_FKNOT) return;
    for (const SquareZone& s : stitchLineSquares(from, to)) apply(s, erase);
}

void StitchTool::eraseAt(SquareZone s) {
    openStep(undo_names::kEraseStitches);
    erased_ = true;
    apply(s, true);
}

void StitchTool::apply(SquareZone s, bool erase) {
    const int16_t type = host_.stitchType();
    GridSurface& surface = *host_.gridView()->picGrid;
    if (erase) {
        if (pattern_.DeleteStitch(s.col, s.row, s.zone, type))
            surface.eraseStitchNow(StitchFromZone(type, s.col, s.row, s.zone));
        return;
    }
    const int32_t index =
        pattern_.SetStitchByType(type, s.col, s.row, s.zone, static_cast<uint8_t>(host_.currentColour()));
    if (index == 0) return;  // outside the design
    surface.drawStitchNow(index);
    if (!mirror_.isActive()) return;
    if (const int32_t image = mirror_.PlaceMirrorStitch(pattern_, index)) surface.drawStitchNow(image);
}

}  // namespace gemo
