// Cut-line generation: the worked examples, and the indexed scan and merge
// against a plain implementation that asks the stitch list about every hole
// and compares every pair of records, on many random designs.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "editing/CutLineGeneration.h"
#include "model/Pattern.h"

using namespace gemo;

namespace {

std::vector<CutLineRecord> lines(const Pattern& p) {
    std::vector<CutLineRecord> out;
    for (int32_t i = 1; i <= p.GetAutoOutlineCount(); ++i) out.push_back(p.cutLine(i));
    return out;
}

// The scan as the command describes it, one question to the stitch list per hole.
std::vector<CutLineRecord> plainScan(const Pattern& p) {
    auto taken = [&](int x, int y) {
        return p.IsStitchAt(static_cast<int16_t>(x), static_cast<int16_t>(y), 99);
    };
    auto at = [&](int a, int b, int c, int d) {
        for (const StitchRecord& s : p.stitches())
            if (s.IsDeleted == 0 && s.StartX == a && s.StartY == b && s.EndX == c && s.EndY == d) return true;
        return false;
    };
    std::vector<CutLineRecord> out;
    for (int x = 1; x <= p.GetPatternWidth() + 1; ++x) {
        for (int y = 1; y <= p.GetPatternHeight() + 1; ++y) {
            const auto sx = static_cast<int16_t>(x), sy = static_cast<int16_t>(y);
            bool seg = false;
            const bool R = taken(x, y), L = taken(x - 1, y);
            if (R && !L) seg = true;
            else if (!R && L && !at(x - 1, y, x, y)) seg = true;
            else if (!R && !L && at(x - 1, y, x, y)) seg = !at(x - 2, y, x - 1, y) || !at(x, y, x + 1, y);
            else if (!R && L && at(x - 1, y, x, y)) seg = !at(x, y, x + 1, y);
            if (seg) out.push_back({sx, sy, sx, static_cast<int16_t>(y + 1)});
            seg = false;
            const bool D = taken(x, y), T = taken(x, y - 1);
            if (D && !T) seg = true;
            else if (!D && T && !at(x, y - 1, x, y)) seg = true;
            else if (!D && !T && at(x, y - 1, x, y)) seg = !at(x, y - 2, x, y - 1) || !at(x, y, x, y + 1);
            else if (!D && T && at(x, y - 1, x, y)) seg = !at(x, y, x, y + 1);
            if (seg) out.push_back({sx, sy, static_cast<int16_t>(x + 1), sy});
        }
    }
    return out;
}

// The merge as described: every pair in turn, the list moving under it.
void plainMerge(std::vector<CutLineRecord>& v) {
    auto can = [](const CutLineRecord& a, const CutLineRecord& b) {
        const bool ys = a.StartY == a.EndY && a.StartY == b.StartY && a.StartY == b.EndY;
        const bool xs = a.StartX == a.EndX && a.StartX == b.StartX && a.StartX == b.EndX;
        return (ys && (a.StartX == b.StartX || a.StartX == b.EndX || a.EndX == b.StartX || a.EndX == b.EndX)) ||
               (xs && (a.StartY == b.StartY || a.StartY == b.EndY || a.EndY == b.StartY || a.EndY == b.EndY));
    };
    if (v.size() < 2) return;
    size_t i = 1;
    while (i < v.size()) {
        size_t j = i + 1;
        while (j <= v.size()) {
            const CutLineRecord a = v[i - 1], b = v[j - 1];
            if (can(a, b)) {
                v[j - 1] = {std::max({a.StartX, a.EndX, b.StartX, b.EndX}), std::max({a.StartY, a.EndY, b.StartY, b.EndY}),
                            std::min({a.StartX, a.EndX, b.StartX, b.EndX}), std::min({a.StartY, a.EndY, b.StartY, b.EndY})};
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i - 1));
            } else {
                ++j;
            }
        }
        ++i;
    }
}

Pattern blank(int16_t w, int16_t h) {
    Pattern p;
    p.Initialize(w, h, 7, 7);
    return p;
}

TEST(CutLineGenerationTest, WorkedExamples) {
    {
        SCOPED_TRACE("three horizontal back stitches give two vertical unit segments");
        Pattern p = blank(10, 10);
        for (int x = 2; x < 5; ++x) p.SetStitch(x, 3, 14, x + 1, 3, 13, 1, STITCH_HORZ);
        GenerateCutLines(p);
        EXPECT_EQ(lines(p), (std::vector<CutLineRecord>{{3, 3, 3, 4}, {5, 3, 5, 4}}));
    }
    {
        SCOPED_TRACE("a horizontal Gobelin stitch gives a frame of four lines");
        Pattern p = blank(10, 10);
        p.SetStitch(2, 3, 14, 6, 3, 13, 1, STITCH_LONG);
        GenerateCutLines(p);
        std::vector<CutLineRecord> got = lines(p);
        std::vector<CutLineRecord> want = {{2, 3, 2, 4}, {7, 3, 2, 3}, {7, 4, 2, 4}, {7, 3, 7, 4}};
        std::sort(got.begin(), got.end(), [](auto& a, auto& b) { return std::tie(a.StartX, a.StartY, a.EndX, a.EndY) < std::tie(b.StartX, b.StartY, b.EndX, b.EndY); });
        std::sort(want.begin(), want.end(), [](auto& a, auto& b) { return std::tie(a.StartX, a.StartY, a.EndX, a.EndY) < std::tie(b.StartX, b.StartY, b.EndX, b.EndY); });
        EXPECT_EQ(got, want);
    }
    {
        SCOPED_TRACE("a tent stitch frames its two holes");
        Pattern p = blank(10, 10);
        p.SetStitch(5, 6, 12, 6, 5, 15, 1, STITCH_TENT);
        GenerateCutLines(p);
        // The frames touch at the crossing (6, 6): the bar x = 6 from row 5 to
        // row 7 and the bar y = 6 from column 5 to column 7 become one line each.
        EXPECT_EQ(lines(p), (std::vector<CutLineRecord>{
                                {5, 6, 5, 7}, {5, 7, 6, 7}, {6, 5, 7, 5}, {6, 7, 6, 5}, {7, 6, 5, 6}, {7, 5, 7, 6}}));
    }
    {
        SCOPED_TRACE("no stitches, no lines; old lines are cleared");
        Pattern p = blank(6, 6);
        p.logAutoOutlines(1, 1, 1, 4);
        GenerateCutLines(p);
        EXPECT_TRUE(lines(p).empty());
    }
}

// A random design: every kind of stitch, including Gobelin stitches in all
// directions and slopes, knots on corners and bars, stitches on the edge,
// and deleted ones. Small designs are stitched densely; large ones hold
// only a few stitches, far apart.
Pattern randomDesign(std::mt19937& rng, bool sparse = false) {
    std::uniform_int_distribution<int> size(sparse ? 40 : 1, sparse ? 160 : 14);
    const auto w = static_cast<int16_t>(size(rng)), h = static_cast<int16_t>(size(rng));
    Pattern p = blank(w, h);
    std::uniform_int_distribution<int> count(0, sparse ? 12 : w * h), kind(0, 6), zone(1, 9);
    std::uniform_int_distribution<int> colX(1, w), rowY(1, h);
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
        const auto x = static_cast<int16_t>(colX(rng)), y = static_cast<int16_t>(rowY(rng));
        switch (kind(rng)) {
        case 0: p.SetStitchByType(STITCH_TENT, x, y, static_cast<int16_t>(zone(rng)), 1); break;
        case 1: p.SetStitchByType(STITCH_RTENT, x, y, static_cast<int16_t>(zone(rng)), 1); break;
        case 2: p.SetStitchByType(STITCH_HORZ, x, y, static_cast<int16_t>(zone(rng)), 1); break;
        case 3: p.SetStitchByType(STITCH_VERT, x, y, static_cast<int16_t>(zone(rng)), 1); break;
        case 4: p.SetStitchByType(STITCH_FKNOT, x, y, static_cast<int16_t>(zone(rng)), 1); break;
        case 5: {
            auto ex = static_cast<int16_t>(colX(rng)), ey = static_cast<int16_t>(rowY(rng));
            int16_t sx = x, sy = y;
            p.SetLongStitch(sx, sy, ex, ey, 1);
            break;
        }
        default:
            if (p.StitchCount() > 0) p.DeleteStitchByIndex(std::uniform_int_distribution<int>(1, p.StitchCount())(rng));
            break;
        }
    }
    return p;
}

TEST(CutLineGenerationTest, EqualsThePlainScanAndMergeOnRandomDesigns) {
    std::mt19937 rng(20261213);
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE(round);
        Pattern p = randomDesign(rng, round % 3 == 2);
        std::vector<CutLineRecord> want = plainScan(p);
        ASSERT_EQ(ScanCutLines(p), want);
        plainMerge(want);
        GenerateCutLines(p);
        ASSERT_EQ(lines(p), want);
    }
}

// The largest grid a file can declare, with one or two small stitched areas
// far from its corner (stitched thickly over their box, or thinly over the
// box of both): the generation needs memory for the stitches, not for the
// grid. It runs in a child whose address space may grow by 256 MB only (a
// grid of a byte per hole would take a gigabyte), and its lines are those of
// the same stitches on a small design, moved to where they lie, area by area.
TEST(CutLineGenerationTest, AHugeSparseGridNeedsMemoryForItsStitchesOnly) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves address space of its own";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer reserves address space of its own";
#endif
#endif
    std::mt19937 rng(46);
    Pattern small = randomDesign(rng);
    while (small.GetPatternWidth() < 8 || small.StitchCount() < 20) small = randomDesign(rng);
    std::vector<CutLineRecord> smallLines = plainScan(small);
    plainMerge(smallLines);
    ASSERT_FALSE(smallLines.empty());

    struct Offset {
        int dx, dy;
    };
    const std::vector<std::vector<Offset>> cases = {{{20000, 30000}}, {{2000, 3000}, {20000, 30000}}};
    for (const std::vector<Offset>& offsets : cases) {
        SCOPED_TRACE(offsets.size());
        Pattern huge = blank(32767, 32767);
        std::vector<CutLineRecord> want;
        for (const Offset& o : offsets) {
            for (const StitchRecord& s : small.stitches()) {
                if (s.IsDeleted != 0) continue;
                huge.SetStitch(static_cast<int16_t>(s.StartX + o.dx), static_cast<int16_t>(s.StartY + o.dy),
                               s.StartGP, static_cast<int16_t>(s.EndX + o.dx), static_cast<int16_t>(s.EndY + o.dy),
                               s.EndGP, s.PalIndex, s.StitchType);
            }
            // Lines of areas this far apart never join.
            for (CutLineRecord r : smallLines) {
                r.StartX = static_cast<int16_t>(r.StartX + o.dx), r.EndX = static_cast<int16_t>(r.EndX + o.dx);
                r.StartY = static_cast<int16_t>(r.StartY + o.dy), r.EndY = static_cast<int16_t>(r.EndY + o.dy);
                want.push_back(r);
            }
        }
        auto generateWithLittleRoom = [&] {
            long pages = 0;
            if (FILE* f = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
                std::fclose(f);
            }
            const rlim_t room =
                static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{256} << 20);
            const rlimit limit{room, room};
            if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
            GenerateCutLines(huge);
            std::_Exit(lines(huge) == want ? 0 : 1);
        };
        EXPECT_EXIT(generateWithLittleRoom(), ::testing::ExitedWithCode(0), "");
    }
}

TEST(CutLineGenerationTest, MergeEqualsThePairwiseWalkOnAnyList) {
    // Overlapping, repeated, slanted and single-point records in any order.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> v(0, 6), shape(0, 9), len(0, 3);
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE(round);
        std::vector<CutLineRecord> list;
        const int n = std::uniform_int_distribution<int>(0, 40)(rng);
        const bool points = round % 3 == 0;
        for (int i = 0; i < n; ++i) {
            const auto x = static_cast<int16_t>(v(rng)), y = static_cast<int16_t>(v(rng));
            const int s = shape(rng);
            const auto d = static_cast<int16_t>(len(rng) + (points ? 0 : 1));
            if (s < 4) list.push_back({x, y, static_cast<int16_t>(x + d), y});
            else if (s < 8) list.push_back({x, static_cast<int16_t>(y + d), x, y});
            else if (s == 8) list.push_back({static_cast<int16_t>(x + d), y, x, y});
            else list.push_back({x, y, static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1)});
        }
        std::vector<CutLineRecord> want = list;
        plainMerge(want);
        MergeCutLines(list);
        ASSERT_EQ(list, want);
    }
}

}  // namespace
