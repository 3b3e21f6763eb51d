// Asked lazily (the floating block), the first question about a stitch list
// the tiles do not hold is answered by walking the list; the tiles are built
// for the second. Either way the
// answer is the walk's, and the record of the walk must not outlive the list
// it was made for.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "grid/StitchTiles.h"
#include "model/Pattern.h"

namespace {

using gemo::Pattern;
using gemo::SquareRect;
using gemo::StitchRecord;

std::vector<int32_t> listWalk(const Pattern& p, const SquareRect& r) {
    std::vector<int32_t> found;
    for (int32_t i = 1; i <= p.StitchCount(); ++i) {
        const StitchRecord& s = p.stitch(i);
        if (s.IsDeleted == 0 && std::max(s.StartX, s.EndX) >= r.left && std::min(s.StartX, s.EndX) <= r.right &&
            std::max(s.StartY, s.EndY) >= r.top && std::min(s.StartY, s.EndY) <= r.bottom)
            found.push_back(i);
    }
    return found;
}

void stitch(Pattern& p, int from, int count) {
    const int16_t w = p.GetPatternWidth(), h = p.GetPatternHeight();
    for (int i = from; i < from + count; ++i)
        p.SetStitchByType(i % 3 == 0 ? gemo::STITCH_FKNOT : gemo::STITCH_TENT, static_cast<int16_t>(2 + (i * 7) % (w - 2)),
                          static_cast<int16_t>(2 + (i * 13) % (h - 2)), static_cast<int16_t>(1 + i % 9),
                          static_cast<uint8_t>(1 + i % 5));
}

TEST(StitchTilesFirstQuestionTest, WalksOnceForEachNewListThenBuildsTheTiles) {
    Pattern p;
    p.Initialize(120, 90, 7, 7);
    stitch(p, 0, 3000);
    gemo::StitchTiles tiles;
    const SquareRect part{20, 10, 45, 30}, other{60, 50, 100, 70};
    struct Step {
        const char* change;
        void (*apply)(Pattern&);
        bool newList;  // the list was rearranged: the tiles are built anew
    };
    const Step steps[] = {
        {"a new design", [](Pattern&) {}, true},
        {"stitches appended", [](Pattern& q) { stitch(q, 5000, 200); }, false},
        {"stitches flagged as deleted", [](Pattern& q) {
             for (int32_t i = 1; i <= q.StitchCount(); i += 9)
                 if (!q.IsStitchDeleted(i)) q.DeleteStitchByIndex(i);
         }, false},
        {"a purge", [](Pattern& q) { q.PurgeDeletedStitches(); }, true},
        {"a copy of another design", [](Pattern& q) {
             Pattern o;
             o.Initialize(120, 90, 7, 7);
             stitch(o, 9000, q.StitchCount());
             q = o;
         }, true},
        {"the same design moved", [](Pattern& q) { q.MoveArea(2, 1); }, true},
    };
    bool first = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply(p);
        const int64_t before = tiles.rebuildCount();
        ASSERT_EQ(tiles.touchingLazily(p, part), listWalk(p, part));
        EXPECT_EQ(tiles.rebuildCount(), before) << "the first question walks the list";
        ASSERT_EQ(tiles.touchingLazily(p, other), listWalk(p, other));
        EXPECT_EQ(tiles.rebuildCount(), before + ((step.newList || first) ? 1 : 0));
        ASSERT_EQ(tiles.touchingLazily(p, part), listWalk(p, part));
        EXPECT_EQ(tiles.rebuildCount(), before + ((step.newList || first) ? 1 : 0));
        first = false;
    }
}

}  // namespace
