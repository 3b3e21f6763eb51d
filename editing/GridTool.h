#pragma once
// The tools of the design grid: each takes the press, move and release of the
// mouse on the grid surface for the draw modes (and stitch types) it owns.
// The main window turns every event into a square and a click zone first and
// routes it to the tool of the current mode.
#include <cstdint>

namespace gemo {

// Mouse buttons as the tools see them: a press or release names one button,
// a move names the buttons held (a sum: 3 is left and right together).
enum GridButton : int { GRID_NO_BUTTON = 0, GRID_LEFT = 1, GRID_RIGHT = 2 };
// Shift keys: Shift alone 1, Ctrl alone 2; any other combination counts as neither.
enum GridShift : int { GRID_NO_SHIFT = 0, GRID_SHIFT = 1, GRID_CTRL = 2 };

struct GridMouse {
    int button = GRID_NO_BUTTON;
    int shift = GRID_NO_SHIFT;
    // Presses and releases carry the square under the pointer as it is (it
    // may lie outside the design); moves carry it clamped to the design.
    int16_t column = 0, row = 0, zone = 0;
    // Alt is held (with any other keys): the stitch tools pick a colour instead.
    bool alt = false;
};

// Where the previous step of a gesture ended. Every press sets it to the
// pressed square; column -1 means no gesture is in progress.
struct LastSquare {
    int16_t column = -1, row = 0, zone = 0;
    bool active() const { return column != -1; }
};

class GridTool {
public:
    virtual ~GridTool() = default;
    virtual void press(const GridMouse& m) = 0;
    virtual void move(const GridMouse& m) = 0;
    virtual void release(const GridMouse& m) = 0;
};

}  // namespace gemo
