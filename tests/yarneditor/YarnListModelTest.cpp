// The yarn list's items, scroll bar and click mapping, without a window.
#include <gtest/gtest.h>

#include "YarnEditorFixture.h"
#include "yarneditor/YarnListModel.h"

namespace {

using namespace gemo;

TEST(YarnListModel, ItemsSkipYarnsWithoutDescriptionButKeepTheirIndexes) {
    testsupport::TempDir dir;
    const std::string path = dir.file("MESHYARN.COL");
    testsupport::writeTestCatalogue(path);
    AvailColors c;
    c.Initialize(path);
    c.SetActiveManufacturer(1);
    const auto items = buildYarnItems(c);
    ASSERT_EQ(items.size(), 14u);
    EXPECT_EQ(items[0].catalogueIndex, 1);
    EXPECT_EQ(items[1].desc, "Alpha 3");
    EXPECT_EQ(items[1].catalogueIndex, 3);
    EXPECT_EQ(items[1].colour, 30 + 256 * 20 + 65536 * 30);
}

TEST(YarnListModel, ScrollRangeFollowsStyleAndRows) {
    struct Case {
        int style, items;
        double height;
        YarnScrollRange expected;
    };
    const Case cases[] = {
        // 12 rows of 325 twips.
        {StyleColoursAndDescriptions, 14, 3900, {1, 3, 11, 1, true}},
        {StyleColoursAndDescriptions, 12, 3900, {1, 1, 11, 1, true}},
        {StyleColoursAndDescriptions, 5, 3900, {1, 1, 11, 1, false}},
        // 12.5 rows round to the even 12; the style-1 page is round(11.5).
        {StyleColoursAndDescriptions, 20, 4062.5, {1, 9, 11, 1, true}},
        {StyleColoursOnly, 61, 3900, {1, 2, 11, 1, true}},
        {StyleColoursOnly, 60, 3900, {1, 1, 11, 1, true}},
        {StyleColoursOnly, 14, 3900, {1, 1, 11, 1, false}},
        {StyleColoursOnly, 61, 4062.5, {1, 2, 12, 1, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scrollRangeFor(c.style, c.items, c.height), c.expected)
            << "style " << c.style << ", " << c.items << " items, height " << c.height;
}

TEST(YarnListModel, ItemUnderPoint) {
    const double box = 900;  // twips per colour box
    struct Case {
        int style;
        double x, y;
        int scroll, items, expected;
    };
    const Case cases[] = {
        {StyleColoursAndDescriptions, 300, 100, 1, 14, 1},
        {StyleColoursAndDescriptions, 3000, 325, 1, 14, 2},  // a row's top belongs to it
        {StyleColoursAndDescriptions, 300, 324, 3, 14, 3},
        {StyleColoursAndDescriptions, 300, 325 * 11 + 5, 3, 14, 14},
        {StyleColoursAndDescriptions, 300, 325 * 11 + 5, 1, 5, 0},  // below the last item
        {StyleColoursOnly, 2 * box + 450, 325 + 160, 1, 14, 8},     // third box of the second row
        {StyleColoursOnly, 0, 0, 2, 14, 6},
        {StyleColoursOnly, 4 * box + 450, 2 * 325 + 10, 1, 14, 0},  // past the last item
        {StyleColoursOnly, 5 * box + 10, 10, 1, 14, 0},             // right of the fifth box
    };
    for (const auto& c : cases)
        EXPECT_EQ(yarnItemAt(c.style, c.x, c.y, c.scroll, box, c.items), c.expected)
            << "style " << c.style << " at " << c.x << "," << c.y << " scroll " << c.scroll;
}

}  // namespace
