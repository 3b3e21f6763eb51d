// Segment clipping on printed pages and the deferral of repaints.
#include "GridTestSupport.h"
#include "grid/RepaintDeferral.h"
#include "grid/SegmentClip.h"

namespace {

using gemo::PixelSegment;
using gemo::SquareRect;

TEST(SegmentClipTest, SegmentsAgainstARectangle) {
    struct Case {
        PixelSegment in;
        bool inside;
        PixelSegment out;
    };
    // Rectangle 10..100 x 20..200.
    const Case cases[] = {
        {{50, 0, 50, 300}, true, {50, 20, 50, 200}},    // vertical, cut at both ends
        {{50, 300, 50, 0}, true, {50, 20, 50, 200}},    // ends ordered
        {{5, 30, 5, 40}, false, {}},                    // vertical, left of it
        {{0, 50, 200, 50}, true, {10, 50, 100, 50}},    // horizontal
        {{0, 0, 120, 240}, true, {10, 20, 100, 200}},   // falling diagonal
        {{120, 10, 0, 130}, true, {100, 30, 10, 120}},  // drawn right to left
        {{20, 30, 40, 60}, true, {20, 30, 40, 60}},     // wholly inside
        {{0, 0, 5, 300}, false, {}},                    // passes left of it
    };
    for (const Case& c : cases) {
        PixelSegment s = c.in;
        const bool inside = gemo::ClipSegmentToRect(10, 20, 100, 200, s);
        EXPECT_EQ(inside, c.inside) << c.in.x1 << "," << c.in.y1 << " " << c.in.x2 << "," << c.in.y2;
        if (inside) {
            EXPECT_EQ(s, c.out) << c.in.x1 << "," << c.in.y1 << " " << c.in.x2 << "," << c.in.y2;
        }
    }
}

TEST(RepaintDeferralTest, CollectsWhileDeferredAndPaintsTheUnionAfterwards) {
    gemo::RepaintDeferral d;
    SquareRect r{3, 3, 5, 5};
    EXPECT_EQ(d.admit(r), gemo::RepaintDeferral::Admit::Paint);

    d.setDeferred(true);
    SquareRect a{3, 4, 5, 6}, b{1, 8, 4, 9};
    EXPECT_EQ(d.admit(a), gemo::RepaintDeferral::Admit::Deferred);
    EXPECT_EQ(d.admit(b), gemo::RepaintDeferral::Admit::Deferred);
    EXPECT_EQ(d.pending(), (SquareRect{1, 4, 5, 9}));
    d.setDeferred(false);

    SquareRect next{2, 2, 3, 3};
    EXPECT_EQ(d.admit(next), gemo::RepaintDeferral::Admit::Enlarged);
    EXPECT_EQ(next, (SquareRect{1, 2, 5, 9}));
    EXPECT_FALSE(d.pending().has_value());

    // A request already covering what was collected is painted at once.
    d.setDeferred(true);
    SquareRect small{2, 2, 2, 2};
    d.admit(small);
    d.setDeferred(false);
    SquareRect whole{1, 1, 10, 10};
    EXPECT_EQ(d.admit(whole), gemo::RepaintDeferral::Admit::Paint);
}

}  // namespace
