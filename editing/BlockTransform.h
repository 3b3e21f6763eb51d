#pragma once
// Flip and rotate of a block pattern. A quarter turn swaps the box's width and
// height and places the new box around the old one's centre.
#include <cstdint>
#include <memory>

#include "editing/BlockPattern.h"

namespace gemo {

enum TransformKind : int16_t {
    ROTATE_90 = 1,    // clockwise
    ROTATE_180 = 2,
    ROTATE_270 = 3,   // 90 degrees counter-clockwise
    FLIP_VERTICAL = 4,    // top to bottom
    FLIP_HORIZONTAL = 5,  // left to right
};

// The box after the transform: the same for half turns and flips; for quarter
// turns W = old height, H = old width, Top = round(Top - (H - W) / 2) and
// Left = round(Left - (W - H) / 2), halves to even. Not clamped to the design.
BoxRect TransformedBox(const BoxRect& box, int16_t kind);

// Square (x, y) of a block of the new size W x H after the transform.
void TransformSquare(int16_t kind, int16_t W, int16_t H, int16_t& x, int16_t& y);

// A new block of W x H squares on `current`'s mesh with a copy of its palette,
// holding every stitch of `block` mapped by the transform. Line stitches are
// stored through SetLongStitch (which gives the GP codes and the kind from the
// new direction); French knots stay knots on the mapped point.
std::shared_ptr<Pattern> TransformBlock(const Pattern& block, int16_t kind, int16_t W, int16_t H,
                                        const Pattern& current);

}  // namespace gemo
