#pragma once
#include <cstdint>

namespace gemo {

// Draw modes of the design grid: what a press on the grid does. The codes are fixed.
enum DrawMode : int16_t {
    DRAWMODE_STITCHES = 1,
    DRAWMODE_EDITBOX = 3,
    DRAWMODE_ZOOMTOOL = 4,
    DRAWMODE_TEXT = 5,
    DRAWMODE_CUTLINES = 7,
    DRAWMODE_ERASE = 9,
    DRAWMODE_LINE = 20,
    DRAWMODE_RECTANGLE = 21,
    DRAWMODE_ELLIPSE = 22,
    DRAWMODE_FILL = 23,
    DRAWMODE_PICKER = 24,
};

}  // namespace gemo
