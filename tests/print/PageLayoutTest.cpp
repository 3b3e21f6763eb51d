// Page arithmetic of printed patterns: division into pages and their order,
// the fit to one page, margins, footer lines and the colour key's measure.
#include <gtest/gtest.h>

#include "model/Pattern.h"
#include "print/PageLayout.h"
#include "print/PrintToDevice.h"

namespace {

// Every character 100 twips wide, every text 200 twips high.
class FixedMeasure : public gemo::TextMeasure {
public:
    double textWidth(const std::string& s) const override { return 100.0 * static_cast<double>(s.size()); }
    double textHeight(const std::string&) const override { return 200; }
};

// Letter paper, half-inch margins: 10 800 twips between the margins, so the
// grid has 10 400 across (less "0000") and, for a pattern without stitches
// or footer, 14 400 - 300 - 400 - 200 = 13 500 down.
struct LayoutFixture : ::testing::Test {
    FixedMeasure measure;
    gemo::SheetSize sheet;
    gemo::LayoutSettings settings{0.5, 0.5, 0.5, 0.5, 7.0, true};
    gemo::Pattern open;

    gemo::PageLayout layout() const { return gemo::PageLayout(sheet, settings, measure); }
    void SetUp() override { open.Initialize(100, 60, 7, 7); }
};

TEST_F(LayoutFixture, UsableRoomAndSquaresPerPage) {
    gemo::PageLayout l = layout();
    EXPECT_EQ(l.UsablePrintWidth(), 10400);
    EXPECT_EQ(l.UsablePrintHeight(open), 13500);
    EXPECT_EQ(l.SquareWidth(), 206);
    EXPECT_EQ(l.SquareHeight(open), 206);
    // An exact multiple holds one square fewer: the closing line needs room.
    EXPECT_EQ(gemo::PageLayout::SquaresPerPage(10300, 206), 49);
    EXPECT_EQ(gemo::PageLayout::SquaresPerPage(10301, 206), 50);
    EXPECT_EQ(gemo::PageLayout::SquaresPerPage(205, 206), 0);
}

TEST_F(LayoutFixture, PagesRunDownEachStripThenAcross) {
    gemo::PageLayout l = layout();
    // 100 x 60: two pages side by side, columns 1-50 and 51-100.
    EXPECT_EQ(l.PatternPageCount(open, open), 2);
    const gemo::PageSquares first = l.GetPageSquares(1, false, open, open);
    EXPECT_EQ(first.firstColumn, 1);
    EXPECT_EQ(first.lastColumn, 50);
    EXPECT_EQ(first.lastRow, 60);
    EXPECT_EQ(first.originX, 720);  // square 1 at the left margin
    EXPECT_EQ(first.originY, 720);
    EXPECT_EQ(l.GetPageSquares(2, false, open, open).firstColumn, 51);

    // 60 x 150 needs 2 x 3 sheets: pages 1-3 the left strip from the top.
    gemo::Pattern tall;
    tall.Initialize(60, 150, 7, 7);
    EXPECT_EQ(l.PatternPageCount(tall, open), 6);
    struct Expected {
        int16_t c0, r0, c1, r1;
    };
    const Expected pages[6] = {{1, 1, 50, 65},   {1, 66, 50, 130},  {1, 131, 50, 150},
                               {51, 1, 60, 65}, {51, 66, 60, 130}, {51, 131, 60, 150}};
    for (int n = 1; n <= 6; ++n) {
        const gemo::PageSquares s = l.GetPageSquares(n, false, tall, open);
        const Expected& e = pages[n - 1];
        EXPECT_EQ(s.firstColumn, e.c0) << n;
        EXPECT_EQ(s.firstRow, e.r0) << n;
        EXPECT_EQ(s.lastColumn, e.c1) << n;
        EXPECT_EQ(s.lastRow, e.r1) << n;
    }
    // The page's first square lies at the margin; on the printer the
    // unprintable border is taken off.
    sheet.scaleWidth = 12240 - 2 * 360;
    sheet.scaleHeight = 15840 - 2 * 300;
    gemo::PageLayout printer = layout();
    const gemo::PageSquares p5 = printer.GetPageSquares(5, true, tall, open);
    // Squares are 1440 / 7 twips wide and high, as they are drawn.
    EXPECT_EQ(p5.originX, 720 - 10286 - 360);
    EXPECT_EQ(p5.originY, 720 - 13371 - 300);
}

TEST_F(LayoutFixture, SquaresTooLargeAndFitToOnePage) {
    gemo::PageLayout l = layout();
    EXPECT_EQ(l.FitPatternToPage(open, open), 14);  // 10 400 / 100 = 104 twips a square
    gemo::Pattern tall;
    tall.Initialize(10, 300, 7, 7);
    EXPECT_EQ(l.FitPatternToPage(tall, open), 32);  // 13 500 / 300 = 45 twips
    l.setGspi(14);
    EXPECT_EQ(l.PatternPageCount(open, open), 1);
    l.setGspi(0.1);  // a square of 10 inches
    EXPECT_TRUE(l.SquareTooLarge(open, open));
    EXPECT_EQ(l.PatternPageCount(open, open), gemo::PageLayout::kMaxPages);
    // Far more than one twip a square is needed: the fit still ends.
    gemo::Pattern huge;
    huge.Initialize(20000, 20000, 7, 7);
    EXPECT_EQ(l.FitPatternToPage(huge, open), 1440);
}

TEST_F(LayoutFixture, MarginsBelowThePrintableBorderAreRaised) {
    sheet.scaleWidth = 12240 - 720;   // a quarter inch each side
    sheet.scaleHeight = 15840 - 1440;  // half an inch
    settings = {0.1, 0.5, 0.5, 0.2, 7.0, true};
    const auto fix = layout().MarginsToAdjust();
    ASSERT_TRUE(fix.has_value());
    EXPECT_DOUBLE_EQ(fix->left, 0.25);
    EXPECT_DOUBLE_EQ(fix->right, 0.5);
    EXPECT_DOUBLE_EQ(fix->top, 0.5);
    EXPECT_DOUBLE_EQ(fix->bottom, 0.5);
    settings = {0.25, 0.25, 0.5, 0.5, 7.0, true};
    EXPECT_FALSE(layout().MarginsToAdjust().has_value());
}

TEST_F(LayoutFixture, FooterLinesAndTheirWrapping) {
    struct Case {
        const char* title;
        const char* author;
        const char* copyright;
        std::vector<std::string> lines;
    };
    const std::string words = std::string(60, 'a') + " " + std::string(30, 'b') + " " + std::string(20, 'c');
    const std::string solid(150, 'x');
    // 10 800 - "  Page 000" = 9 800 twips: 98 characters.
    const Case cases[] = {
        {"Rose", "Ann", "", {"Rose by Ann"}},
        {"  ", "Ann", "", {"Author: Ann"}},
        {"", "", "(c) 2026", {"(c) 2026"}},
        {"Rose", "", "(c) 2026", {"Rose", "(c) 2026"}},
        {words.c_str(), "", "", {std::string(60, 'a') + " " + std::string(30, 'b'), std::string(20, 'c')}},
        {solid.c_str(), "", "", {std::string(98, 'x'), std::string(52, 'x')}},
        {"", "", "", {}},
    };
    for (const Case& c : cases) {
        open.Title = c.title;
        open.Author = c.author;
        open.CopyRight = c.copyright;
        gemo::PageLayout l = layout();
        const gemo::FooterLines& f = l.BuildFooterLines(open);
        ASSERT_EQ(f.count, static_cast<int16_t>(c.lines.size())) << c.title;
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(f.lines[i], c.lines[i]) << c.title;
    }
    // Without page numbers the whole width between the margins is used.
    settings.pageNumbers = false;
    open.Title = solid;
    open.CopyRight = "";
    gemo::PageLayout wide = layout();
    EXPECT_EQ(wide.BuildFooterLines(open).lines[0].size(), 108u);
}

TEST_F(LayoutFixture, ColourKeyMeasureAndPlaces) {
    gemo::PageLayout l = layout();
    EXPECT_EQ(l.MeasureColourKey(open), 200);  // no stitches: room for nothing but the gap
    EXPECT_TRUE(l.ColourKeyLayout(open, 15840, false).empty());
    for (int i = 1; i <= 5; ++i) open.SetStitchByType(gemo::STITCH_TENT, static_cast<int16_t>(i * 2 + 1), 5, 5, static_cast<uint8_t>(i));
    size_t longest = 0;
    for (int i = 1; i <= 5; ++i) longest = std::max(longest, open.Pal.GetFlossShortDesc(i).size());
    const int32_t column = static_cast<int32_t>(longest + 1) * 100 + 500;
    const int32_t perRow = 10800 / column;
    const int32_t rows = (5 + perRow - 1) / perRow;
    EXPECT_EQ(l.MeasureColourKey(open), rows * 300 + 200);

    // The key sits above the footer lines, at the left margin.
    open.Title = "Rose";
    l.UsablePrintHeight(open);
    const auto entries = l.ColourKeyLayout(open, 15840, false);
    ASSERT_EQ(entries.size(), 5u);
    const int32_t drawnColumn = static_cast<int32_t>(longest) * 100 + 500;
    const int32_t drawnPerRow = 10800 / drawnColumn;
    const int32_t drawnRows = (5 + drawnPerRow - 1) / drawnPerRow;
    EXPECT_EQ(entries[0].x, 720);
    EXPECT_EQ(entries[0].y, 15840 - 720 - 200 - (drawnRows * 300 + 200));
    EXPECT_EQ(entries[0].textX, 1030);
    EXPECT_EQ(entries[0].text, open.Pal.GetFlossShortDesc(1) + " ");
    EXPECT_EQ(entries[1].palIndex, 2);

    // The key keeps its room also without page numbers, so it never covers
    // the grid.
    settings.pageNumbers = false;
    gemo::PageLayout noNumbers = layout();
    open.Title = "";
    EXPECT_EQ(noNumbers.UsablePrintHeight(open), 14400 - 300 - (rows * 300 + 200));
}

TEST_F(LayoutFixture, FooterAndPageNumberShareTheLowestLine) {
    open.Title = "Rose";
    open.CopyRight = "(c)";
    gemo::PageLayout l = layout();
    l.UsablePrintHeight(open);
    const auto placed = l.FooterLayout(3, 12240, 15840, false);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].text, "Page 3");
    EXPECT_EQ(placed[0].x, 12240 - 720 - 600);
    EXPECT_EQ(placed[0].y, 15840 - 720 - 200);
    EXPECT_EQ(placed[1].text, "Rose");
    EXPECT_EQ(placed[1].y, 15840 - 720 - 400);
    EXPECT_EQ(placed[2].y, placed[0].y);
}

TEST(JobPagesTest, InstructionsPagesComeOnceAfterTheChosenPatternPages) {
    struct Case {
        int first, to;
        bool instructions;
        std::vector<int> pages;
    };
    // Three pattern pages and two instructions pages: the last two numbers of
    // any range stand for the instructions pages.
    const Case cases[] = {
        {1, 5, true, {1, 2, 3, 4, 5}},
        {2, 4, true, {2, 4, 5}},
        {4, 5, true, {4, 5}},
        {1, 3, false, {1, 2, 3}},
        {2, 2, false, {2}},
    };
    for (const Case& c : cases) {
        const int lastPattern = c.instructions ? c.to - 2 : c.to;
        EXPECT_EQ(gemo::JobPages(c.first, lastPattern, 3, 2, c.instructions), c.pages) << c.first << "-" << c.to;
    }
}

}  // namespace
