#pragma once
// Flips and turns of a stitch record within a rectangle of W x H squares: the
// record a flipped or turned block stores for each stitch. The floating
// block's flip and rotate use it, and so does the undo history, which takes a
// flip or turn of the whole design back by mapping every stitch again.
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "model/StitchRecord.h"

namespace gemo {

// Line stitches take their GP codes from the direction from start to end.
inline void setLineGPs(StitchRecord& r) {
    if (r.StartX == r.EndX) {
        r.StartGP = 16, r.EndGP = 11;
    } else if (r.StartY == r.EndY) {
        r.StartGP = 14, r.EndGP = 13;
    } else if (r.StartY < r.EndY) {
        r.StartGP = 17, r.EndGP = 10;
    } else {
        r.StartGP = 12, r.EndGP = 15;
    }
}

enum TransformKind : int16_t {
    ROTATE_90 = 1,    // clockwise
    ROTATE_180 = 2,
    ROTATE_270 = 3,   // 90 degrees counter-clockwise
    FLIP_VERTICAL = 4,    // top to bottom
    FLIP_HORIZONTAL = 5,  // left to right
};

// The record a block of the new size W x H stores for `r` after the
// transform: both squares mapped; a line stitch ordered from its left (or
// upper) end with the GP codes of its direction, a one-step Gobelin stitch
// stored as the stitch of that step's kind; a French knot stays a knot,
// named from its start square. False when no stitch is stored (a line whose
// ends meet or lie outside the block).
// Inline below: a whole design goes through it stitch by stitch.
bool TransformStitch(int16_t kind, int16_t W, int16_t H, StitchRecord& r);

// The transform that takes `kind` back: a quarter turn the other way; a flip
// or a half turn is its own.
inline int16_t InverseTransform(int16_t kind) {
    if (kind == ROTATE_90) return ROTATE_270;
    if (kind == ROTATE_270) return ROTATE_90;
    return kind;
}

// Square (x, y) of a block of the new size W x H after the transform.
inline void TransformSquare(int16_t kind, int16_t W, int16_t H, int16_t& x, int16_t& y) {
    const int ox = x, oy = y;
    int nx = ox, ny = oy;
    switch (kind) {
    case ROTATE_90: nx = W - oy + 1, ny = ox; break;
    case ROTATE_180: nx = W - ox + 1, ny = H - oy + 1; break;
    case ROTATE_270: nx = oy, ny = H - ox + 1; break;
    case FLIP_VERTICAL: ny = H - oy + 1; break;
    case FLIP_HORIZONTAL: nx = W - ox + 1; break;
    default: break;
    }
    x = static_cast<int16_t>(nx), y = static_cast<int16_t>(ny);
}

namespace transform_detail {

// A knot lies midway between its two squares: on one square its centre, on
// two neighbours the bar between them, on two diagonal neighbours the crossing.
// The record names it as a click on the start square would (GP 5, 6, 8, 9 or 3).
// A knot whose squares are not neighbours came from elsewhere; it keeps its GP
// code on the mapped squares.
inline void knotFromSquares(StitchRecord& r) {
    if (std::abs(r.EndX - r.StartX) > 1 || std::abs(r.EndY - r.StartY) > 1) return;
    if (r.EndX < r.StartX || (r.EndX == r.StartX && r.EndY < r.StartY)) {
        std::swap(r.StartX, r.EndX);
        std::swap(r.StartY, r.EndY);
    }
    if (r.StartX == r.EndX && r.StartY == r.EndY) r.StartGP = 5;
    else if (r.StartY == r.EndY) r.StartGP = 6;
    else if (r.StartX == r.EndX) r.StartGP = 8;
    else r.StartGP = r.EndY > r.StartY ? 9 : 3;
    r.EndGP = 0;
}

}  // namespace transform_detail

inline bool TransformStitch(int16_t kind, int16_t W, int16_t H, StitchRecord& r) {
    TransformSquare(kind, W, H, r.StartX, r.StartY);
    TransformSquare(kind, W, H, r.EndX, r.EndY);
    r.IsDeleted = 0;
    if (r.StitchType == STITCH_FKNOT) {
        transform_detail::knotFromSquares(r);
        return true;
    }
    // A line stitch is stored as a Gobelin stitch drawn between the two squares.
    if (r.StartX == r.EndX && r.StartY == r.EndY) return false;
    if (r.EndX < r.StartX || (r.EndX == r.StartX && r.EndY < r.StartY)) {
        std::swap(r.StartX, r.EndX);
        std::swap(r.StartY, r.EndY);
    }
    if (!(r.StartX >= 1 && r.StartY >= 0 && r.EndX <= W && r.EndY <= H)) return false;
    setLineGPs(r);
    const int dx = r.EndX - r.StartX, dy = r.EndY - r.StartY;
    if (dx == 1 && dy == -1) r.StitchType = STITCH_TENT;
    else if (dx == 1 && dy == 1) r.StitchType = STITCH_RTENT;
    else if (dx == 1 && dy == 0) r.StitchType = STITCH_HORZ;
    else if (dx == 0 && dy == 1) r.StitchType = STITCH_VERT;
    else r.StitchType = STITCH_LONG;
    return true;
}

}  // namespace gemo
