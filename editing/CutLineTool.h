#pragma once
// Cut lines (draw mode 7): a drag lays a horizontal or vertical line along
// the grid lines from the pressed square's top-left corner; a click picks the
// nearest line, whose ends can then be dragged; the right button picks one
// and opens its pop-up menu.
#include "editing/GridTool.h"

namespace gemo {

class LineToolState;
class ToolHost;
class Pattern;
class UndoManager;

class CutLineTool final : public GridTool {
public:
    CutLineTool(ToolHost& host, Pattern& pattern, UndoManager& undo, LineToolState& lines);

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
