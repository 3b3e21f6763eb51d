#pragma once
// Stitches with the mouse (draw mode 1) and erasing them (draw mode 9, or the
// right button in draw mode 1): tent, reverse tent, back stitches and French
// knots of the current type and colour, square by square. A fast drag fills
// the squares between two events with a straight line of stitches; every
// stitch placed or removed is drawn or wiped at once, and mirror mode places
// a reflected copy of each stitch placed.
#include <cstdint>

#include "editing/GridTool.h"
#include "model/StitchLine.h"

namespace gemo {

class ToolHost;
class MirrorMode;
class Pattern;
class UndoManager;

class StitchTool final : public GridTool {
public:
    StitchTool(ToolHost& host, Pattern& pattern, UndoManager& undo, MirrorMode& mirror);

    void press(const GridMouse& m) override;
    void move(const GridMouse& m) override;
    void release(const GridMouse& m) override;

    // Applies the current stitch type along the line from one square to
    // another (both included), placing or erasing. French knots are never
    // dragged: nothing happens for them.
    void PlaceStitchLine(SquareZone from, SquareZone to, bool erase);

private:
    // Opens the erase step and erases at the square.
    void eraseAt(SquareZone s);
    // Places the current type at the square (drawn at once, with its mirror
    // image in mirror mode), or erases it and wipes its glyph.
    void apply(SquareZone s, bool erase);
    // Opens the gesture's undo step unless it has one.
    void openStep(const char* name);

    ToolHost& host_;
    Pattern& pattern_;
    UndoManager& undo_;
    MirrorMode& mirror_;
    bool stepOpen_ = false;  // this gesture opened an undo step
    bool erased_ = false;    // this gesture erased: the release repaints what it touched
};

}  // namespace gemo
