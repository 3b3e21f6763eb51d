#pragma once
// What a tool of the design grid may ask of the window it works in, and all it
// may ask: the grid it draws on, the current choices of mode, stitch type and
// colour, and the refreshes and menus that follow a change. The main window
// is the host in the program; tests may put a small host of their own in its
// place. Tools get the design and the undo manager they work on when they are
// made.
#include <cstdint>

#include "editing/DrawMode.h"
#include "editing/GridTool.h"

class QWidget;

namespace gemo {

class GridGeometry;
class GridView;

class ToolHost {
public:
    // --- The grid
    virtual GridView* gridView() const = 0;
    virtual GridGeometry& gridGeometry() = 0;
    // The window the tools' own windows stay over (the text window).
    virtual QWidget& hostWindow() = 0;
    // The grid takes the keys again.
    virtual void focusGrid() = 0;
    // The grid pointer of the edit box: the four-way arrow over the box.
    virtual void setEditBoxPointer(bool insideBox) = 0;

    // --- Current choices
    virtual int16_t drawMode() const = 0;
    virtual void SetDrawMode(int16_t mode) = 0;
    virtual int16_t stitchType() const = 0;
    virtual int16_t currentColour() const = 0;
    // The colour picker makes a palette entry the current colour.
    virtual void SetCurrentColour(int16_t paletteIndex) = 0;
    // Where the current mouse gesture on the grid got to (column -1: none).
    virtual LastSquare& lastMouseSquare() = 0;

    // --- After a change
    // A tool committed an undo step: the Edit menu's undo item follows at once.
    virtual void refreshUndoItem() = 0;
    // The title's unsaved-changes mark follows the design.
    virtual void refreshModifiedMark() = 0;
    // Cut, Copy, Paste and the edit box's other commands follow the box.
    virtual void UpdateEditCommands() = 0;
    // The zoom tool's rubber band was let go: zoom to its squares.
    virtual void zoomToBox() = 0;

    // --- Menus and help
    // The right button's pop-up menus, at the pointer.
    virtual void showLongStitchMenu() = 0;
    virtual void showCutLineMenu() = 0;
    // The guide, at the topic of a help context number.
    virtual void helpContents(int context = 0) = 0;

protected:
    ~ToolHost() = default;
};

}  // namespace gemo
