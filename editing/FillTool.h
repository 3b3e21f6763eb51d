#pragma once
// Flood fill (draw mode 23): a click fills the connected squares of the
// clicked square's stitch colour (or the empty squares around an empty one)
// with the current stitch type and colour, as one undo step "Fill"; with
// "stop at cut lines" the fill keeps to its side of every cut line. What the
// area and its stitches are is editing/FloodFill.h.
#include "editing/GridTool.h"

namespace gemo {

class ToolHost;
class Pattern;
class UndoManager;

namespace undo_names {
inline constexpr const char* kFill = "Fill";
}  // namespace undo_names

class FillTool final : public GridTool {
public:
    FillTool(ToolHost& host, Pattern& pattern, UndoManager& undo);

    void press(const GridMouse& m) override;
    void move(const GridMouse&) override {}
    void release(const GridMouse&) override {}

    void setStopAtCutLines(bool stop) { stopAtCutLines_ = stop; }
    bool stopAtCutLines() const { return stopAtCutLines_; }

private:
    ToolHost& host_;
    Pattern& pattern_;
    UndoManager& undo_;
    bool stopAtCutLines_ = true;
};

// The colour picker (draw mode 24, and Alt with the left button in the
// stitch tools): a click on a square makes its stitch colour current. It
// changes no stitch, so it makes no undo step; an empty square changes nothing.
class ColourPickerTool final : public GridTool {
public:
    ColourPickerTool(ToolHost& host, const Pattern& pattern);

    void press(const GridMouse& m) override;
    void move(const GridMouse&) override {}
    void release(const GridMouse&) override {}

private:
    ToolHost& host_;
    const Pattern& pattern_;
};

}  // namespace gemo
