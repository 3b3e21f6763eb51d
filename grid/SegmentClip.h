#pragma once
// Cuts a segment in pixels down to the part inside a rectangle (inclusive
// edges); used where long stitches and cut lines leave a printed page.
#include <cstdint>

namespace gemo {

struct PixelSegment {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const PixelSegment&) const = default;
};

// False when no part of the segment lies inside; otherwise the ends are moved
// onto the rectangle's edges where they lay outside.
bool ClipSegmentToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelSegment& s);

}  // namespace gemo
