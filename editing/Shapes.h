#pragma once
// Straight lines, rectangles and ellipses on the design grid: which squares
// each covers between the pressed square and the square the drag got to, and
// the stitches the shape tools lay on them. Plain C++.
//
// A rectangle or ellipse fills the box whose opposite corner squares are the
// two squares given, both included. An ellipse touches all four sides of its
// box. Outlines are one square thick, each square a king's move from the next.
#include <cstdint>
#include <vector>

namespace gemo {

struct Square {
    int16_t col = 0, row = 0;
    bool operator==(const Square&) const = default;
    auto operator<=>(const Square&) const = default;
};

enum class ShapeKind { Line, Rectangle, Ellipse };

// Where the drag ends with Shift held: a rectangle or ellipse becomes a
// square or circle as large as the smaller side of the box, a line keeps to
// the nearest of horizontal, vertical and 45 degrees. The end never goes
// further from the press than the pointer did, so a pointer inside the design
// keeps the shape inside.
Square constrainShapeEnd(ShapeKind kind, Square from, Square to);

// The squares of a straight line from one square to another, in order from
// `from`, both included; each is a king's move from the one before.
std::vector<Square> lineSquares(Square from, Square to);

// One row of a rectangle or ellipse: the squares first..last of the row.
struct RowSpan {
    int16_t row = 0, first = 0, last = 0;
    bool operator==(const RowSpan&) const = default;
};
// The rows of the filled rectangle or ellipse, top to bottom, every row of
// the box. A line has no rows.
std::vector<RowSpan> shapeRows(ShapeKind kind, Square from, Square to);

// The squares a shape covers, in rows top to bottom and left to right in a
// row, each once: the line itself, the filled shape, or its outline.
std::vector<Square> shapeSquares(ShapeKind kind, bool filled, Square from, Square to);

// A stitch a shape tool lays: a stitch of `type` at square `at` and click
// zone `zone` as the stitch tool places it, or (type 5) a straight stitch
// between the squares `at` and `to`, stored as the pattern stores any
// Gobelin stitch (one step becomes a tent, reverse tent or back stitch).
struct ShapeStitch {
    int16_t type = 0;
    Square at, to;
    int16_t zone = 0;
    bool operator==(const ShapeStitch&) const = default;
};

// The stitches of a shape in the current stitch type:
// - tent, reverse tent and French knots: one in every square the shape
//   covers, at the press zone (as a stitch drag places them);
// - horizontal or vertical back stitch: back stitches from square to square
//   along the outline, each straight step one stitch (a filled shape gets its
//   outline too: back stitches lie on the bars between holes);
// - Gobelin: a line is one stitch; a filled rectangle or ellipse is one
//   stitch per row (a shape one square wide, one stitch down its column); an
//   outline is one stitch per straight side through the ends of its rows;
// - anything else (the custom stitch): none.
std::vector<ShapeStitch> shapeStitches(ShapeKind kind, bool filled, int16_t stitchType, int16_t zone, Square from,
                                       Square to);

}  // namespace gemo
