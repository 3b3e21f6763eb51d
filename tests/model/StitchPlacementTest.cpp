// Turning clicks into stitch records, the edge refusals and the
// reclassification of one-step Gobelin stitches.
#include <gtest/gtest.h>

#include "model/Pattern.h"

using namespace gemo;

namespace {

// Click kind and zone, then the six expected fields in StartX, StartY, StartGP, EndX, EndY, EndGP
// order. A row of zeros means the click yields no stitch.
struct ZoneCase {
    int16_t type, zone;
    int16_t sx, sy, sgp, ex, ey, egp;
};

// Clicks in square (5, 5).
const ZoneCase kZoneCases[] = {
    {1, 1, 4, 5, 12, 5, 4, 15}, {1, 5, 4, 5, 12, 5, 4, 15}, {1, 3, 5, 5, 12, 6, 4, 15},
    {1, 6, 5, 5, 12, 6, 4, 15}, {1, 7, 4, 6, 12, 5, 5, 15}, {1, 8, 4, 6, 12, 5, 5, 15},
    {1, 9, 5, 6, 12, 6, 5, 15}, {1, 10, 0, 0, 0, 0, 0, 0},  {2, 2, 4, 4, 17, 5, 5, 10},
    {2, 6, 5, 4, 17, 6, 5, 10}, {2, 7, 4, 5, 17, 5, 6, 10}, {2, 9, 5, 5, 17, 6, 6, 10},
    {2, 0, 0, 0, 0, 0, 0, 0},   {3, 1, 4, 5, 14, 5, 5, 13}, {3, 8, 4, 5, 14, 5, 5, 13},
    {3, 3, 5, 5, 14, 6, 5, 13}, {3, 9, 5, 5, 14, 6, 5, 13}, {3, 12, 5, 5, 14, 6, 5, 13},
    {4, 1, 5, 4, 16, 5, 5, 11}, {4, 6, 5, 4, 16, 5, 5, 11}, {4, 7, 5, 5, 16, 5, 6, 11},
    {4, 0, 5, 5, 16, 5, 6, 11}, {8, 1, 4, 4, 9, 5, 5, 0},   {8, 2, 5, 4, 8, 5, 5, 0},
    {8, 3, 5, 5, 3, 6, 4, 0},   {8, 4, 4, 5, 6, 5, 5, 0},   {8, 5, 5, 5, 5, 5, 5, 0},
    {8, 6, 5, 5, 6, 6, 5, 0},   {8, 7, 4, 6, 3, 5, 5, 0},   {8, 8, 5, 5, 8, 5, 6, 0},
    {8, 9, 5, 5, 9, 6, 6, 0},   {8, 0, 0, 0, 0, 0, 0, 0},   {5, 5, 0, 0, 0, 0, 0, 0},
};

}  // namespace

TEST(StitchFromZone, MapsEveryKindAndZone) {
    for (const ZoneCase& c : kZoneCases) {
        SCOPED_TRACE("kind " + std::to_string(c.type) + " zone " + std::to_string(c.zone));
        // Every case clicks square (5,5), so expected coordinates are only ever 4, 5 or 6,
        // depending on which corners the zone picks.
        StitchRecord r = StitchFromZone(c.type, 5, 5, c.zone);
        // A zero start column marks a refused click, for example kind 1 zone 10 or kind 5 in any
        // zone. The record must then carry type 0 and all-zero coordinates.
        const bool zeros = c.sx == 0;
        EXPECT_EQ(r.StitchType, zeros ? 0 : c.type);
        EXPECT_EQ((std::array<int16_t, 6>{r.StartX, r.StartY, r.StartGP, r.EndX, r.EndY, r.EndGP}),
                  (std::array<int16_t, 6>{c.sx, c.sy, c.sgp, c.ex, c.ey, c.egp}));
        // StitchFromZone only builds the record: colour and deleted flag stay zero until the
        // record is stored.
        EXPECT_EQ(r.PalIndex, 0);
        EXPECT_EQ(r.IsDeleted, 0);
    }
}

// On a 10 x 10 design, an edge click is placed only if the corners its zone picks stay in range.
// Kind 1 zone 5 at (1,5) would start at column 0 and is refused, while zone 3 gives (1,5)-(2,4).
// Kind 4 zone 7 at (5,10) would end on row 11, while zone 6 stays inside.
TEST(SetStitchByType, RefusesClicksThatLeaveTheDesign) {
    struct Case {
        int16_t type, x, y, zone;
        bool placed;
    };
    const Case cases[] = {
        {1, 1, 5, 5, false}, {1, 1, 5, 3, true},  {8, 1, 5, 4, false}, {3, 5, 1, 6, false},
        {3, 5, 1, 7, true},  {1, 10, 5, 2, false}, {1, 10, 5, 1, true}, {4, 5, 10, 7, false},
        {4, 5, 10, 6, true}, {8, 5, 5, 5, true},
    };
    for (const Case& c : cases) {
        // A fresh pattern per case, so StitchCount reflects only this one click.
        Pattern p;
        p.Initialize(10, 10, 7, 7);
        SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.x) + "," + std::to_string(c.y) + " zone " +
                     std::to_string(c.zone));
        // A nonzero return means the stitch was placed, and it is then the only stitch, in slot 1.
        EXPECT_EQ(p.SetStitchByType(c.type, c.x, c.y, c.zone, 2) != 0, c.placed);
        EXPECT_EQ(p.StitchCount(), c.placed ? 1 : 0);
    }
    Pattern p;
    p.Initialize(10, 10, 7, 7);
    int32_t i = p.SetStitchByType(STITCH_TENT, 1, 5, 3, 2);
    ASSERT_EQ(i, 1);
    // The colour 2 passed in lands in the seventh brace field and the deleted flag in the eighth.
    // The coordinates are those of the zone 3 row shifted from square (5,5) to (1,5).
    EXPECT_EQ(p.stitch(1), (StitchRecord{1, 5, 12, 2, 4, 15, 2, 0, STITCH_TENT}));
}

// One-step drags are stored as the matching short kind: (5,5)-(6,4) becomes STITCH_TENT,
// (5,5)-(6,6) STITCH_RTENT, a horizontal step STITCH_HORZ and a vertical step STITCH_VERT. Longer
// drags stay STITCH_LONG. Ends drawn right-to-left, or bottom-to-top on a vertical, are swapped:
// (9,3)-(4,3) is stored as (4,3)-(9,3), and (6,4)-(5,5) as (5,5)-(6,4). (2,9)-(7,1) already starts
// leftmost and is kept as drawn.
TEST(SetLongStitch, ReclassifiesOneStepStitchesAndSwapsBackwardDrawing) {
    struct Case {
        int16_t sx, sy, ex, ey;
        StitchRecord stored;
    };
    const Case cases[] = {
        {5, 5, 6, 4, {5, 5, 12, 6, 4, 15, 3, 0, STITCH_TENT}},
        {5, 5, 6, 6, {5, 5, 17, 6, 6, 10, 3, 0, STITCH_RTENT}},
        {5, 5, 6, 5, {5, 5, 14, 6, 5, 13, 3, 0, STITCH_HORZ}},
        {5, 5, 5, 6, {5, 5, 16, 5, 6, 11, 3, 0, STITCH_VERT}},
        {9, 3, 4, 3, {4, 3, 14, 9, 3, 13, 3, 0, STITCH_LONG}},
        {5, 8, 5, 2, {5, 2, 16, 5, 8, 11, 3, 0, STITCH_LONG}},
        {6, 4, 5, 5, {5, 5, 12, 6, 4, 15, 3, 0, STITCH_TENT}},
        {2, 9, 7, 1, {2, 9, 12, 7, 1, 15, 3, 0, STITCH_LONG}},
    };
    for (const Case& c : cases) {
        Pattern p;
        p.Initialize(10, 10, 7, 7);
        int16_t sx = c.sx, sy = c.sy, ex = c.ex, ey = c.ey;
        ASSERT_EQ(p.SetLongStitch(sx, sy, ex, ey, 3), 1);
        EXPECT_EQ(p.stitch(1), c.stored);
        EXPECT_EQ((std::array<int16_t, 4>{sx, sy, ex, ey}),
                  (std::array<int16_t, 4>{c.stored.StartX, c.stored.StartY, c.stored.EndX, c.stored.EndY}));
    }
}

// One pattern serves every case. Only the accept-or-refuse result is checked, so stitches that are
// placed do not affect later cases.
TEST(SetLongStitch, RefusesEqualEndsAndEndsOutsideTheDesign) {
    Pattern p;
    p.Initialize(10, 10, 7, 7);
    struct Case {
        int16_t sx, sy, ex, ey;
        bool placed;
    };
    // Equal ends are refused. So are column 0 and column or row 11 on the 10 x 10 design, while
    // (1,1)-(10,10) reaches exactly to the far corner and is accepted.
    const Case cases[] = {{3, 3, 3, 3, false}, {0, 3, 4, 3, false}, {3, 0, 5, 4, true},
                          {3, 3, 11, 3, false}, {3, 3, 3, 11, false}, {1, 1, 10, 10, true}};
    for (const Case& c : cases) {
        int16_t sx = c.sx, sy = c.sy, ex = c.ex, ey = c.ey;
        EXPECT_EQ(p.SetLongStitch(sx, sy, ex, ey, 1) != 0, c.placed) << c.sx << "," << c.sy;
    }
}

TEST(Max, ReturnsTheSmallestElement) {
    EXPECT_EQ(MAX({5, 2, 7}), 2);
    EXPECT_EQ(MAX({}), 0);
    EXPECT_EQ(MAX({-3}), -3);
}
