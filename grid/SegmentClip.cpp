#include "grid/SegmentClip.h"

#include <algorithm>
#include <cmath>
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
    // The walk below looks for the first pixel of the line inside the
    // rectangle. Only the steps whose column lies between left and right and
    // whose unrounded row lies within half a pixel of top and bottom can be
    // that pixel, so the walk starts and ends there (with a pixel to spare):
    // a long Gobelin stitch on a far page costs no walk along its length.
    const double steps = std::abs(static_cast<double>(s.x2) - s.x1);
    double first = step > 0 ? static_cast<double>(left) - s.x1 : static_cast<double>(s.x1) - right;
    double last = step > 0 ? static_cast<double>(right) - s.x1 : static_cast<double>(s.x1) - left;
    const double slope = m * step;  // rows per step
    const double a = (top - 0.5 - s.y1) / slope, b = (bottom + 0.5 - s.y1) / slope;
    first = std::max({first, std::min(a, b), 0.0}) - 2;
    last = std::min({last, std::max(a, b), steps}) + 2;
    if (first > steps || last < 0 || first > last) return false;
    const int32_t from = first <= 0 ? 0 : static_cast<int32_t>(first);
    const int32_t to = last >= steps ? static_cast<int32_t>(steps) : static_cast<int32_t>(last);
    for (int32_t k = from; k <= to; ++k) {
        const int32_t x = s.x1 + k * step;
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
    }
    return false;
}

}  // namespace gemo
