// Cutting a segment to a page looks only where the segment can meet the page,
// yet answers exactly as a walk along the whole segment from its start does:
// long Gobelin stitches far from a page, steep and shallow lines, lines
// along and just outside the edges, and random ones.
#include <gtest/gtest.h>

#include <random>

#include "grid/SegmentClip.h"
#include "model/Rounding.h"

namespace {

using gemo::PixelSegment;

int32_t rounded(double v) { return static_cast<int32_t>(gemo::roundHalfEven(v)); }

// The first pixel of the line inside the rectangle, walking column by column
// from the start; then the ends moved onto the edges they lay beyond.
bool walkedClip(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelSegment& s) {
    if (s.x1 == s.x2) return gemo::ClipSegmentToRect(left, top, right, bottom, s);
    const double m = static_cast<double>(s.y2 - s.y1) / (s.x2 - s.x1);
    const int32_t step = s.x2 > s.x1 ? 1 : -1;
    for (int32_t x = s.x1;; x += step) {
        const int32_t y = rounded(m * (x - s.x1) + s.y1);
        if (left <= x && x <= right && top <= y && y <= bottom) {
            const double ox = s.x1, oy = s.y1;
            if (oy < s.y2) {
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

void expectSameAsWalk(int32_t left, int32_t top, int32_t right, int32_t bottom, const PixelSegment& in) {
    PixelSegment fast = in, walked = in;
    const bool a = gemo::ClipSegmentToRect(left, top, right, bottom, fast);
    const bool b = walkedClip(left, top, right, bottom, walked);
    EXPECT_EQ(a, b) << in.x1 << "," << in.y1 << " " << in.x2 << "," << in.y2;
    if (a && b) {
        EXPECT_EQ(fast, walked) << in.x1 << "," << in.y1 << " " << in.x2 << "," << in.y2;
    }
}

TEST(SegmentClipWalkTest, AnswersAsTheWalkFromTheStart) {
    // A page of a 1200 dpi printer, 9000 x 12000 pixels from (600, 900).
    const int32_t left = 600, top = 900, right = 9599, bottom = 12899;
    const PixelSegment cases[] = {
        {-500000, -400000, 300000, 500000},  // a Gobelin stitch across a thousand squares
        {300000, 500000, -500000, -400000},  // the same, stored the other way round
        {-100000, 900, 100000, 900},         // along the top edge
        {-100000, 899, 100000, 899},         // one pixel above it
        {-100000, 12899, 100000, 12900},     // leaving the bottom edge by one pixel
        {600, -50000, 601, 50000},           // steep, down the left edge
        {599, -50000, 598, 50000},           // steep, just left of it
        {0, 0, 20000, 1},                    // shallow, above the page
        {9599, 12899, 9600, 12900},          // touching the last corner
        {9600, 12900, 20000, 20000},         // starting just past it
        {1000, 1000, 2000, 3000},            // wholly inside
        {-7, 895, 1000000, 895 + 1000007 / 2},  // half a pixel of rounding at the top
    };
    for (const PixelSegment& s : cases) expectSameAsWalk(left, top, right, bottom, s);

    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> coordinate(-30000, 40000);
    for (int i = 0; i < 1000; ++i) {
        const PixelSegment s{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
        expectSameAsWalk(left, top, right, bottom, s);
    }
    // Small rectangles and short lines, where the walk's rounding decides.
    std::uniform_int_distribution<int32_t> small(-20, 40);
    for (int i = 0; i < 20000; ++i) {
        const PixelSegment s{small(random), small(random), small(random), small(random)};
        expectSameAsWalk(3, 5, 17, 11, s);
    }
}

}  // namespace
