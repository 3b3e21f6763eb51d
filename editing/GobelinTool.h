#pragma once
// Gobelin stitches (stitch type 5 in draw mode 1): a drag from one square to
// another lays a straight stitch between their centres; a click picks the
// nearest one, whose ends can then be dragged; the right button picks one and
// opens its pop-up menu.
#include "editing/GridTool.h"

namespace gemo {

class LineToolState;
class ToolHost;
class Pattern;
class UndoManager;

class GobelinTool final : public GridTool {
public:
    GobelinTool(ToolHost& host, Pattern& pattern, UndoManager& undo, LineToolState& lines);

    void press(const GridMouse& m) override;
    void move(const GridMouse& m) override;
    void release(const GridMouse& m) override;

private:
    ToolHost& host_;
    Pattern& pattern_;
    UndoManager& undo_;
    LineToolState& lines_;
};

}  // namespace gemo
