// The squares a fast stitch drag fills.
#include <gtest/gtest.h>

#include "model/StitchLine.h"

using namespace gemo;

namespace {

// Flattens each square to a (column, row) pair so a whole line compares with one EXPECT_EQ and
// prints on failure. The zone of each square is dropped here and checked by the second test
// instead.
std::vector<std::pair<int, int>> squares(SquareZone from, SquareZone to) {
    std::vector<std::pair<int, int>> out;
    for (const SquareZone& s : stitchLineSquares(from, to)) out.emplace_back(s.col, s.row);
    return out;
}

using Squares = std::vector<std::pair<int, int>>;

}  // namespace

TEST(StitchLine, FillsTheGapsOfAFastDrag) {
    struct Case {
        const char* name;
        SquareZone from, to;
        Squares expected;
    };
    // Each case lists every square in drag order, start first. The fill depends on direction:
    // forward the line steps down a row at column 3, (3,1) to (3,2), while backwards it does so at
    // column 5, (5,3) to (5,2). The last three cases expect the start square twice exactly when
    // the end zone is larger than the start zone (4 to 6, 2 to 8), and once for 6 to 4.
    const Case cases[] = {
        {"flat, documented example", {1, 1, 5}, {7, 3, 5}, {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 3}}},
        {"flat, backwards", {7, 3, 5}, {1, 1, 5}, {{7, 3}, {6, 3}, {5, 3}, {5, 2}, {4, 2}, {3, 2}, {2, 1}, {1, 1}}},
        {"diagonal", {2, 2, 5}, {5, 5, 5}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {"diagonal up-left", {5, 5, 5}, {3, 3, 5}, {{5, 5}, {4, 4}, {3, 3}}},
        {"steep", {1, 1, 5}, {2, 6, 5}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {2, 5}, {2, 6}}},
        {"next square", {4, 4, 5}, {5, 4, 5}, {{4, 4}, {5, 4}}},
        {"start repeated when the end zone lies further on", {1, 1, 4}, {3, 1, 6}, {{1, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"start not repeated when it does not", {1, 1, 6}, {3, 1, 4}, {{1, 1}, {2, 1}, {3, 1}}},
        {"steep start repeated by row third", {1, 1, 2}, {1, 3, 8}, {{1, 1}, {1, 1}, {1, 2}, {1, 3}}},
    };
    // The case name is streamed into the failure message, so a failing row is identified without a
    // trace scope.
    for (const Case& c : cases) EXPECT_EQ(squares(c.from, c.to), c.expected) << c.name;
}

// The start square keeps its own zone 4, and every later square, whether filled in or the end
// square, takes the end zone 9.
TEST(StitchLine, FilledSquaresTakeTheEndZone) {
    const auto line = stitchLineSquares({1, 1, 4}, {3, 2, 9});
    // ASSERT rather than EXPECT, so that front() and the loop never run on a line too short to
    // hold both ends.
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line.front().zone, 4);
    for (size_t i = 1; i < line.size(); ++i) EXPECT_EQ(line[i].zone, 9);
}
