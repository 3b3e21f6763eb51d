#include "grid/SegmentClip.h"

#include <utility>

#include "model/Rounding.h"

namespace gemo {

namespace {

int32_t rounded(double v) { return static_cast<int32_t>(roundHalfEven(v)); }

}  // namespace

bool ClipSegmentToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelSegment& s) {
    if (s.x1 == s.x2) {
        if (s.x1 < left || s.x1 > right) return false;
        if (s.y1 > s.y2) std::swap(s.y1, s.y2);
        if (s.y2 < top || s.y1 > bottom) return false;
        if (s.y1 < top) s.y1 = top;
        if (s.y2 > bottom) s.y2 = bottom;
        return true;
    }
    const double m = static_cast<double>(s.y2 - s.y1) / (s.x2 - s.x1);
    const int32_t step = s.x2 > s.x1 ? 1 : -1;
    for (int32_t x = s.x1;; x += step) {
        const int32_t y = rounded(m * (x - s.x1) + s.y1);
        if (left <= x && x <= right && top <= y && y <= bottom) {
            const double ox = s.x1, oy = s.y1;
            if (oy < s.y2) {  // going down
                if (oy < top) s.x1 = rounded(ox + (top - oy) / m), s.y1 = top;
                if (s.y2 > bottom) s.x2 = rounded(ox + (bottom - oy) / m), s.y2 = bottom;
            } else {
                if (oy > bottom) s.x1 = rounded(ox + (bottom - oy) / m), s.y1 = bottom;
                if (s.y2 < top) s.x2 = rounded(ox + (top - oy) / m), s.y2 = top;
            }
            const auto yAt = [&](int32_t atX) { return rounded(oy + m * (atX - ox)); };
            if (s.x2 < s.x1) {
                if (s.x1 > right) s.y1 = yAt(right), s.x1 = right;
                if (s.x2 < left) s.y2 = yAt(left), s.x2 = left;
            } else {
                if (s.x1 < left) s.y1 = yAt(left), s.x1 = left;
                if (s.x2 > right) s.y2 = yAt(right), s.x2 = right;
            }
            return true;
        }
        if (x == s.x2) return false;
    }
}

}  // namespace gemo
