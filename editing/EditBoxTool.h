#pragma once
// The mouse in draw mode 3 (edit box) and 4 (zoom to area). A press outside
// the box ends it and starts a rubber band; a press inside grabs the box. A
// drag stretches the band or moves the box; the release lifts the band's
// squares into a floating block, writes a moved block at its new place as one
// "Move Section" step, or (zoom tool) zooms to the band's squares.
#include "editing/GridTool.h"

namespace gemo {

class EditBox;
class ToolHost;
class UndoManager;

class EditBoxTool final : public GridTool {
public:
    EditBoxTool(ToolHost& host, EditBox& box, UndoManager& undo);

    void press(const GridMouse& m) override;
    void move(const GridMouse& m) override;
    void release(const GridMouse& m) override;

private:
    ToolHost& host_;
    EditBox& box_;
    UndoManager& undo_;
    bool pressed_ = false;
};

}  // namespace gemo
