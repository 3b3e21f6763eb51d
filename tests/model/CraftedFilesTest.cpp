// Files made to be slow to load (every stitch on one start square, squares
// that meet in one hash cell) still load exactly: every stitch is found on
// its squares, and replacing or erasing one touches only that one. Their
// speed is shown by bench_crafted_load.
#include <gtest/gtest.h>

#include <functional>

#include "bench/CraftedPatterns.h"
#include "model/Pattern.h"
#include "support/TempDir.h"

using namespace gemo;
using testsupport::TempDir;

TEST(CraftedFiles, LoadWithEveryStitchFoundOnItsSquares) {
    struct Case {
        const char* name;
        std::function<Pattern(int32_t)> make;
    };
    const Case cases[] = {{"one start square", crafted::oneStartSquare},
                          {"colliding squares", crafted::collidingSquares}};
    constexpr int32_t kCount = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            Pattern source = c.make(kCount);
            ASSERT_EQ(source.StitchCount(), kCount);
            ASSERT_EQ(source.Save(dir.file("crafted.GMP")), 0);
        }
        Pattern p;
        ASSERT_EQ(p.Load(dir.file("crafted.GMP")), 0);
        ASSERT_EQ(p.StitchCount(), kCount);
        for (int32_t i = 1; i <= kCount; ++i) {
            const StitchRecord& s = p.stitch(i);
            ASSERT_EQ(p.FindAStitchAt(s.StartX, s.StartY, s.EndX, s.EndY), i);
        }
        // Erase every other stitch, then place the erased ones again: each
        // finds its own squares, whether its entry sat in a chain or the hash.
        for (int32_t i = 1; i <= kCount; i += 2) {
            const StitchRecord s = p.stitch(i);
            ASSERT_TRUE(p.DeleteStitchByIndex(i));
            ASSERT_EQ(p.FindAStitchAt(s.StartX, s.StartY, s.EndX, s.EndY), -1);
        }
        for (int32_t i = 1; i <= kCount; i += 2) {
            StitchRecord s = p.stitch(i);
            const int32_t slot = p.SetStitch(s.StartX, s.StartY, s.StartGP, s.EndX, s.EndY, s.EndGP, 2, s.StitchType);
            ASSERT_EQ(p.FindAStitchAt(s.StartX, s.StartY, s.EndX, s.EndY), slot);
        }
        // Placing a stitch on squares already taken replaces it, nothing else.
        const StitchRecord last = p.stitch(kCount);
        const int32_t slot = p.SetStitch(last.StartX, last.StartY, 1, last.EndX, last.EndY, 1, 3, STITCH_LONG);
        EXPECT_TRUE(p.IsStitchDeleted(kCount));
        EXPECT_EQ(p.FindAStitchAt(last.StartX, last.StartY, last.EndX, last.EndY), slot);
        int32_t live = 0;
        for (int32_t i = 1; i <= p.StitchCount(); ++i) live += p.IsStitchDeleted(i) ? 0 : 1;
        EXPECT_EQ(live, kCount);
    }
}
