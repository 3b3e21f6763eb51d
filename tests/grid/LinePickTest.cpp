// Picking a line with the mouse: the distance from a click to a segment in
// pixels, and the rule that keeps a drawn cut line straight.
#include <gtest/gtest.h>

#include "grid/LinePick.h"

namespace {

using gemo::PixelXY;

TEST(LinePickTest, DistanceCountsOnlyAlongTheSegmentAndWithinTwentyPixels) {
    struct Case {
        const char* name;
        PixelXY a, b, p;
        double distance;
    };
    const Case cases[] = {
        {"beside the middle", {0, 0}, {100, 0}, {50, 10}, 10},
        {"at the tolerance", {0, 0}, {100, 0}, {50, 20}, 20},
        {"one pixel beyond it", {0, 0}, {100, 0}, {50, 21}, -1},
        {"beside an end", {0, 0}, {100, 0}, {0, 5}, 5},
        {"beyond the start", {0, 0}, {100, 0}, {-1, 0}, -1},
        {"beyond the end", {0, 0}, {100, 0}, {101, 3}, -1},
        {"a slanted segment", {0, 0}, {30, 40}, {0, 25}, 15},
        {"a segment without length", {7, 7}, {7, 7}, {7, 7}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(gemo::SegmentPickDistance(c.a, c.b, c.p), c.distance);
    }
}

TEST(LinePickTest, CutLinesGoUpOrDownUnlessTheColumnIsFurther) {
    struct Case {
        int16_t x, y;
        int32_t endX, endY;
    };
    // Anchored at (5, 5).
    for (const Case c : {Case{9, 6, 9, 5}, {6, 9, 5, 9}, {8, 8, 5, 8}, {2, 8, 5, 8}, {1, 4, 1, 5}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const PixelXY e = gemo::CutLineFreeEnd(5, 5, c.x, c.y);
        EXPECT_EQ(e.x, c.endX);
        EXPECT_EQ(e.y, c.endY);
    }
}

}  // namespace
