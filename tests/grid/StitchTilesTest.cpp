// The stitch tiles must answer exactly what a walk over the stitch list
// would draw, in the same order, through every kind of change to the list.
#include <random>
#include <vector>

#include "GridTestSupport.h"
#include "grid/StitchTiles.h"

namespace {

using gemo::Pattern;
using gemo::SquareRect;
using gemo::StitchRecord;

std::vector<int32_t> listWalk(const Pattern& p, const SquareRect& r) {
    std::vector<int32_t> found;
    for (int32_t i = 1; i <= p.StitchCount(); ++i) {
        const StitchRecord& s = p.stitch(i);
        if (s.IsDeleted == 0 && (s.StartX >= r.left || s.EndX >= r.left) &&
            (s.StartX <= r.right || s.EndX <= r.right) && (s.StartY >= r.top || s.EndY >= r.top) &&
            (s.StartY <= r.bottom || s.EndY <= r.bottom))
            found.push_back(i);
    }
    return found;
}

class StitchTilesTest : public gridtest::GridTest {
protected:
    std::mt19937 rng{12345};

    int16_t any(int lo, int hi) { return static_cast<int16_t>(std::uniform_int_distribution<int>(lo, hi)(rng)); }

    // Short stitches of every kind, long Gobelin stitches across many tiles,
    // and a few with squares outside the pattern, as damaged files hold.
    void addStitches(Pattern& p, int n) {
        const int16_t w = p.GetPatternWidth(), h = p.GetPatternHeight();
        for (int i = 0; i < n; ++i) {
            const int kind = any(0, 9);
            if (kind < 6) {
                const int16_t types[] = {gemo::STITCH_TENT, gemo::STITCH_RTENT, gemo::STITCH_HORZ, gemo::STITCH_VERT,
                                         gemo::STITCH_FKNOT, gemo::STITCH_TENT};
                p.SetStitchByType(types[kind], any(1, w), any(1, h), any(1, 9), static_cast<uint8_t>(any(1, 20)));
            } else if (kind < 9) {
                int16_t sx = any(1, w), sy = any(1, h), ex = any(1, w), ey = any(1, h);
                p.SetLongStitch(sx, sy, ex, ey, 3);
            } else {
                p.SetStitch(any(-3, w + 3), any(-3, h + 3), 12, any(-3, w + 3), any(-3, h + 3), 15, 1,
                            gemo::STITCH_TENT);
            }
        }
    }

    void expectSameAsWalk(gemo::StitchTiles& tiles, const Pattern& p, int queries) {
        const int16_t w = p.GetPatternWidth(), h = p.GetPatternHeight();
        for (int q = 0; q < queries; ++q) {
            const int16_t l = any(-2, w + 2), t = any(-2, h + 2);
            const SquareRect r{l, t, any(l, w + 4), any(t, h + 4)};
            ASSERT_EQ(tiles.touching(p, r), listWalk(p, r)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        }
        const SquareRect all{1, 1, w, h};
        ASSERT_EQ(tiles.touching(p, all), listWalk(p, all));
    }
};

TEST_F(StitchTilesTest, AnswersLikeAListWalkThroughEveryChange) {
    Pattern p = gridtest::makePattern(150, 90);
    addStitches(p, 3000);
    gemo::StitchTiles tiles;
    expectSameAsWalk(tiles, p, 200);

    // Erasing flags stitches in place; drawing appends.
    for (int i = 0; i < 300; ++i) p.DeleteStitchByIndex(any(1, p.StitchCount()));
    addStitches(p, 500);
    expectSameAsWalk(tiles, p, 200);

    const int64_t rebuilds = tiles.rebuildCount();
    addStitches(p, 50);
    expectSameAsWalk(tiles, p, 20);
    EXPECT_EQ(tiles.rebuildCount(), rebuilds) << "appending needs no rebuild";

    // A purge renumbers the slots.
    p.PurgeDeletedStitches();
    expectSameAsWalk(tiles, p, 100);
    EXPECT_GT(tiles.rebuildCount(), rebuilds);

    // Moving the design, resizing it, a new design.
    p.MoveArea(3, -2);
    expectSameAsWalk(tiles, p, 100);
    p.Resize(100, 60, 7, 7);
    expectSameAsWalk(tiles, p, 100);
    p.Initialize(40, 40, 7, 7);
    addStitches(p, 400);
    expectSameAsWalk(tiles, p, 100);
    // Answers of many thousand stitches are put in order another way.
    p.Initialize(200, 200, 7, 7);
    addStitches(p, 30000);
    expectSameAsWalk(tiles, p, 60);
}

// A pattern taken over from another one (loading, undo) may have the same
// number of stitches; the tiles must still notice.
TEST_F(StitchTilesTest, NoticesAPatternReplacedByACopy) {
    Pattern a = gridtest::makePattern(60, 60);
    addStitches(a, 400);
    Pattern b = a;
    gemo::StitchTiles tiles;
    expectSameAsWalk(tiles, b, 20);
    addStitches(b, 30);  // b grows by appending
    addStitches(a, 60);  // a grows differently
    expectSameAsWalk(tiles, b, 20);
    b = a;
    expectSameAsWalk(tiles, b, 50);
}

}  // namespace
