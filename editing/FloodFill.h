#pragma once
// Flood fill and the colour of a square. Plain C++.
//
// A square's stitch colour is the palette entry of the live stitch stored
// last (drawn on top) that lies on the square: one with an end on it (tent,
// reverse tent and back stitches have an end on each of their two squares, a
// French knot on its square), or a Gobelin stitch passing through it. A square
// no stitch lies on is empty (255). With several stitches on a square the one
// drawn on top decides, as the status bar's yarn under the pointer does for
// the stitches ending there.
//
// The fill's area is the squares reached from the clicked square by steps
// left, right, up and down over squares of the clicked square's colour (or
// empty squares from an empty one); with "stop at cut lines" no step crosses
// a cut line. Every stitch of the current type laid in it keeps inside it:
// both its squares lie in the area, and with "stop at cut lines" it does not
// cross a cut line (a tent stitch crosses the bar crossing between its
// squares only when one of the two squares beside it joins them without
// crossing one; see fillStitches).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "editing/Shapes.h"
#include "model/StitchRecord.h"

namespace gemo {

class Pattern;
class UndoManager;

// Every square's stitch colour, row by row from the top-left square.
std::vector<uint8_t> squareColours(const Pattern& pattern);
// One square's stitch colour; 255 when empty or outside the design.
uint8_t squareColourAt(const Pattern& pattern, Square square);

// The squares of a design and which of them a fill takes, with the bars a
// cut line lies along.
class FillArea {
public:
    FillArea(int16_t width, int16_t height);
    int16_t width() const { return width_; }
    int16_t height() const { return height_; }
    bool contains(Square s) const { return inside(s) && in_[at(s)] != 0; }
    size_t count() const { return count_; }
    // A cut line lies on the bar between the square and the one right of it
    // (below it).
    bool cutRight(Square s) const { return inside(s) && (cuts_[at(s)] & kRight) != 0; }
    bool cutBelow(Square s) const { return inside(s) && (cuts_[at(s)] & kBelow) != 0; }

private:
    friend FillArea fillArea(const Pattern&, Square, bool);
    static constexpr uint8_t kRight = 1, kBelow = 2;
    bool inside(Square s) const { return s.col >= 1 && s.row >= 1 && s.col <= width_ && s.row <= height_; }
    size_t at(Square s) const {
        return static_cast<size_t>(s.row - 1) * static_cast<size_t>(width_) + static_cast<size_t>(s.col - 1);
    }
    int16_t width_, height_;
    std::vector<uint8_t> in_, cuts_;
    size_t count_ = 0;
};

// The area a click at `start` fills (nothing when it lies outside the design).
// The cut lines are noted only with `stopAtCutLines`.
FillArea fillArea(const Pattern& pattern, Square start, bool stopAtCutLines);

// The stitches of `type` the fill lays in the area, in rows top to bottom:
// - tent, reverse tent, back stitches: every such stitch with both squares in
//   the area (one over every bar crossing or bar between two of its squares);
// - French knots: one in the middle of every square;
// - Gobelin: one stitch along every run of two or more squares of a row that
//   no cut line divides;
// - anything else: none.
std::vector<StitchRecord> fillStitches(const FillArea& area, int16_t type, uint8_t colour);

// Fills at `start` with stitches of `type` and `colour`: the number of
// stitches stored. Each goes in as Pattern::SetStitch stores it, replacing
// the stitch on its squares; `recording`, the undo manager whose step is open,
// makes room for them all first.
int32_t FloodFill(Pattern& pattern, Square start, int16_t type, uint8_t colour, bool stopAtCutLines,
                  UndoManager* recording = nullptr);

}  // namespace gemo
