// The design's cut-line list: deleting a line by its four values and finding
// a line by one of its ends.
#include <gtest/gtest.h>

#include <vector>

#include "model/Pattern.h"

using namespace gemo;

namespace {

// Reads the cut lines in list order, 1 to GetAutoOutlineCount, so each case compares the whole
// list at once.
std::vector<CutLineRecord> lines(const Pattern& p) {
    std::vector<CutLineRecord> out;
    for (int32_t i = 1; i <= p.GetAutoOutlineCount(); ++i) out.push_back(p.cutLine(i));
    return out;
}

TEST(CutLineListTest, DeleteRemovesOnlyTheFirstRecordWithTheValuesInTheSameOrder) {
    struct Case {
        const char* name;
        CutLineRecord erase;
        bool removed;
        std::vector<CutLineRecord> left;
    };
    const CutLineRecord a{5, 2, 5, 8}, b{2, 4, 9, 4};
    const std::vector<Case> cases = {
        {"the first of two equal records goes", a, true, {b, a}},
        {"the ends in the other order match nothing", {5, 8, 5, 2}, false, {a, b, a}},
        {"no such line", {1, 1, 1, 2}, false, {a, b, a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern p;
        p.Initialize(20, 20, 7, 7);
        // The records go in as a, b, a; the repeat shows which of two equal records is removed.
        for (const CutLineRecord& r : {a, b, a}) p.logAutoOutlines(r.StartX, r.StartY, r.EndX, r.EndY);
        // Clearing the flag and starting a run lets each case check that only a removal marks the
        // design changed and sets the area to repaint.
        p.SetChanged(false);
        p.StartRunOfStitches();
        EXPECT_EQ(p.DeleteCutLine(c.erase.StartX, c.erase.StartY, c.erase.EndX, c.erase.EndY), c.removed);
        EXPECT_EQ(lines(p), c.left);
        EXPECT_EQ(p.IsChanged(), c.removed);
        if (c.removed) {  // the squares around the line are to be repainted
            // Line a runs from (5, 2) to (5, 8), and the area reaches one square beyond it each
            // way: columns 4 to 6, rows 1 to 9.
            EXPECT_EQ(p.GetStitchRunRectLeft(), 4);
            EXPECT_EQ(p.GetStitchRunRectTop(), 1);
            EXPECT_EQ(p.GetStitchRunRectRight(), 6);
            EXPECT_EQ(p.GetStitchRunRectBottom(), 9);
        }
    }
}

TEST(CutLineListTest, FindSearchesAfterTheGivenRecordAndWrapsAround) {
    Pattern p;
    p.Initialize(20, 20, 7, 7);
    p.logAutoOutlines(3, 3, 3, 9);  // 1: starts at (3, 3)
    p.logAutoOutlines(1, 1, 1, 2);  // 2: elsewhere
    p.logAutoOutlines(8, 3, 3, 3);  // 3: ends at (3, 3)
    struct Case {
        int32_t butNot, found;
    };
    // The search begins after record butNot and matches either end: after 0 it finds 1, after 1 or
    // 2 it finds 3, and after 3 it wraps round to 1.
    for (const Case c : {Case{0, 1}, {1, 3}, {2, 3}, {3, 1}}) {
        SCOPED_TRACE(c.butNot);
        EXPECT_EQ(p.FindACutLine(3, 3, c.butNot), c.found);
    }
    EXPECT_EQ(p.FindACutLine(4, 4, 0), 0);
}

}  // namespace
