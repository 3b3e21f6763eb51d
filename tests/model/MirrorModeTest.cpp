// Mirror mode: reflected stitches and the axis rule.
#include <gtest/gtest.h>

#include "model/MirrorMode.h"
#include "model/Pattern.h"

using namespace gemo;

namespace {

// Each test starts from an empty 30 by 30 design.
Pattern design() {
    Pattern p;
    p.Initialize(30, 30, 7, 7);
    return p;
}

}  // namespace

TEST(MirrorMode, ReflectsStitchesAboutTheAxis) {
    struct Case {
        const char* name;
        int16_t kind;
        int32_t axisCol, axisRow;
        StitchRecord placed, mirrored;
    };
    // A column reflects to twice the axis minus itself: in the first case, columns 4 and 5 about
    // column 10 become 16 and 15.
    const Case cases[] = {
        {"tent becomes reverse tent", MIRROR_VERTICAL, 10, 1, {4, 6, 12, 5, 5, 15, 3, 0, 1},
         {15, 5, 17, 16, 6, 10, 3, 0, STITCH_RTENT}},
        {"vertical back stitch keeps its direction", MIRROR_HORIZONTAL, 1, 10, {3, 4, 16, 3, 5, 11, 2, 0, 4},
         {3, 15, 16, 3, 16, 11, 2, 0, STITCH_VERT}},
        {"horizontal back stitch", MIRROR_VERTICAL, 10, 1, {3, 4, 14, 4, 4, 13, 2, 0, 3},
         {16, 4, 14, 17, 4, 13, 2, 0, STITCH_HORZ}},
        {"knot at a lower-right corner", MIRROR_VERTICAL, 10, 1, {5, 5, 9, 6, 6, 0, 7, 0, 8},
         {14, 6, 3, 15, 5, 0, 7, 0, STITCH_FKNOT}},
        {"knot on an upper bar, horizontal axis", MIRROR_HORIZONTAL, 1, 10, {5, 4, 8, 5, 5, 0, 7, 0, 8},
         {5, 15, 8, 5, 16, 0, 7, 0, STITCH_FKNOT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern p = design();
        const StitchRecord& s = c.placed;
        int32_t i = p.SetStitch(s.StartX, s.StartY, s.StartGP, s.EndX, s.EndY, s.EndGP, s.PalIndex, s.StitchType);
        MirrorMode mirror;
        mirror.MirrorOn(c.kind);
        mirror.SetMirrorAxis(c.axisCol, c.axisRow);
        // Returns the index of the reflected stitch, or 0 when none is placed, as the refused case
        // below shows.
        int32_t m = mirror.PlaceMirrorStitch(p, i);
        ASSERT_NE(m, 0);
        EXPECT_EQ(p.stitch(m), c.mirrored);
    }
}

TEST(MirrorMode, FirstStitchFixesTheAxisAndImagesOutsideAreRefused) {
    Pattern p = design();
    MirrorMode mirror;
    mirror.SetMirrorAxis(7, 7);
    mirror.MirrorOn(MIRROR_VERTICAL);  // turning it on clears the axis
    EXPECT_EQ(mirror.axisColumn(), 0);
    // With the axis cleared, the first stitch mirrored sets the axis to its own square, (20, 5).
    int32_t first = p.SetStitchByType(STITCH_FKNOT, 20, 5, 5, 1);
    // The image of the stitch that fixed the axis falls on itself and replaces it.
    EXPECT_EQ(mirror.PlaceMirrorStitch(p, first), 2);
    // The knot was stitch 1, so its image became stitch 2 and the original is marked deleted.
    EXPECT_TRUE(p.IsStitchDeleted(first));
    EXPECT_EQ(mirror.axisColumn(), 20);
    EXPECT_EQ(mirror.axisRow(), 5);
    // About column 20, column 5 reflects to 2 × 20 − 5 = 35, past the design's 30 columns.
    int32_t far = p.SetStitchByType(STITCH_FKNOT, 5, 5, 5, 1);
    EXPECT_EQ(mirror.PlaceMirrorStitch(p, far), 0);  // column 35 lies outside
    EXPECT_FALSE(p.IsStitchDeleted(far));
    mirror.MirrorOff();
    EXPECT_FALSE(mirror.isActive());
    EXPECT_EQ(mirror.axisColumn(), 20);  // off keeps the axis
}

// 255 stands for a square no stitch touches; where two stitches share a square, the later one's
// yarn is reported.
TEST(GetStitchColor, NamesTheYarnOfTheLastStitchOnTheSquare) {
    Pattern p = design();
    EXPECT_EQ(p.GetStitchColor(5, 5, 0, 1), 255);
    p.SetStitchByType(STITCH_HORZ, 5, 5, 9, 3);  // (5,5)-(6,5)
    p.SetStitchByType(STITCH_VERT, 6, 5, 9, 4);  // (6,5)-(6,6)
    EXPECT_EQ(p.GetStitchColor(5, 5, 0, 1), 3);
    EXPECT_EQ(p.GetStitchColor(6, 5, 0, 1), 4);
    EXPECT_EQ(p.GetStitchColor(6, 6, 0, 1), 4);
    // Deleting the later stitch on (6, 5) brings back the horizontal stitch's yarn 3, while (6,
    // 6), which only the deleted stitch touched, reports 255 again.
    p.DeleteStitch(6, 5, 9, STITCH_VERT);
    EXPECT_EQ(p.GetStitchColor(6, 5, 0, 1), 3);
    EXPECT_EQ(p.GetStitchColor(6, 6, 0, 1), 255);
}
