// Where pattern pages meet and what lies on their edges: stitches over a
// page join or on the design's outer holes, the grid's place on every strip
// of pages, the numbers beside it, and cut lines as they are printed.
#include <QCheckBox>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "grid/PrintJobValues.h"
#include "model/Colour.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "print/PageLayout.h"
#include "print/PatternPages.h"
#include "print/PrintJob.h"
#include "print/PrintOptionsDialog.h"
#include "print/PrintToDevice.h"
#include "print/TextMeasure.h"
#include "support/MessageRecorder.h"
#include "support/UserInput.h"

namespace {

// A rendered page and the page's squares in its pixels.
struct Rendered {
    QImage image;
    gemo::PixelRect squares;
    bool inside(int x, int y) const {
        return x >= squares.left && x <= squares.right && y >= squares.top && y <= squares.bottom;
    }
};

class PageJoinsTest : public printtest::PageFixture {
protected:
    gemo::PageSquares squaresOf(gemo::Pattern& p, int page) {
        const gemo::FontTextMeasure measure(gemo::TextInfoFont(gemo::options()));
        gemo::PageLayout layout(sheet, settings(), measure);
        return layout.GetPageSquares(page, false, p, p);
    }
    // Renders pattern page n on a page-sized image, as the preview does.
    Rendered render(gemo::Pattern& p, int page) {
        const gemo::FontTextMeasure measure(gemo::TextInfoFont(gemo::options()));
        gemo::PageLayout layout(sheet, settings(), measure);
        gemo::GridGeometry geometry(p);
        gemo::PrintJob& job = gemo::printJob();
        job.printPattern = &p;
        job.LastPatternPage = layout.PatternPageCount(p, p);
        job.CurrentPrintPage = static_cast<int16_t>(page);
        Rendered r{QImage(816, 1056, QImage::Format_RGB32), {}};
        r.image.fill(Qt::white);
        gemo::ImageSurface surface(r.image, geometry.screenDevice(gemo::DrawTarget::Printer), Qt::white);
        gemo::PageRenderContext context{p, geometry, layout, nullptr};
        // The page's squares are known while it is drawn.
        const auto progress = [&](int) {
            r.squares = gemo::printJobValues().PageClipRect;
            return false;
        };
        EXPECT_TRUE(gemo::RenderPrintPage(surface, QSizeF(sheet.width, sheet.height), context, progress));
        EXPECT_TRUE(r.squares.isSet());
        return r;
    }
};

// Every stitch that touches a page is printed on it, cut at the page's
// squares: a tent stitch crosses a bar crossing, so one lies over every join.
// Stitches on the outer holes (column or row 0, where imported pictures put
// their first row and column) are printed too.
TEST_F(PageJoinsTest, StitchesOverAJoinOrOnTheOuterHolesArePrinted) {
    gemo::Pattern p;
    p.Initialize(90, 100, 7, 7);  // 2 x 2 pages
    p.Pal.ClearPalette();
    constexpr int kCases = 9;
    // The key's rows decide the pages' rows: the yarns are in use while the
    // pages are measured, then their stitches make way for the cases'.
    std::vector<QRgb> colours;
    std::vector<int32_t> placeholders;
    for (int i = 0; i < kCases; ++i) {
        const int32_t rgb = gemo::RGB(40 + 20 * i, 200 - 15 * i, 30 + 25 * i);
        p.Pal.AddPaletteEntry(rgb, "Yarn " + std::to_string(i + 1), gemo::RGB(100 + i, 100 + i, 100 + i));
        colours.push_back(qRgb(gemo::RedOf(rgb), gemo::GreenOf(rgb), gemo::BlueOf(rgb)));
        placeholders.push_back(p.SetStitchByType(gemo::STITCH_TENT, static_cast<int16_t>(30 + i), 30, 5,
                                                 static_cast<uint8_t>(i + 1)));
    }
    const gemo::PageSquares first = squaresOf(p, 1);
    const int16_t c = first.lastColumn, r = first.lastRow;
    ASSERT_LT(c, 80);
    ASSERT_LT(r, 90);
    for (const int32_t slot : placeholders) p.DeleteStitchByIndex(slot);
    struct Case {
        const char* name;
        int16_t type, x, y, zone;  // placed as a click would place it
        std::vector<int> pages;    // 1 top left, 2 below it, 3 right of it, 4 diagonal
    };
    const int16_t c1 = static_cast<int16_t>(c + 1), r1 = static_cast<int16_t>(r + 1);
    const Case cases[] = {
        {"tent over the column join", gemo::STITCH_TENT, c1, 10, 1, {1, 3}},
        {"reverse tent over the column join", gemo::STITCH_RTENT, c1, 20, 1, {1, 3}},
        {"back stitch over the column join", gemo::STITCH_HORZ, c1, 30, 1, {1, 3}},
        {"back stitch over the row join", gemo::STITCH_VERT, 10, r1, 1, {1, 2}},
        {"tent over the row join", gemo::STITCH_TENT, 20, r1, 1, {1, 2}},
        {"knot where four pages meet", gemo::STITCH_FKNOT, c, r, 9, {1, 2, 3, 4}},
        {"tent on the outer column of holes", gemo::STITCH_TENT, 1, 5, 1, {1}},
        {"tent on the outer row of holes", gemo::STITCH_TENT, 5, 1, 1, {1}},
        {"reverse tent on the outer corner", gemo::STITCH_RTENT, 1, 1, 1, {1}},
    };
    ASSERT_EQ(std::size(cases), static_cast<size_t>(kCases));
    for (int i = 0; i < kCases; ++i) {
        const Case& k = cases[i];
        const gemo::StitchRecord s = gemo::StitchFromZone(k.type, k.x, k.y, k.zone);
        p.SetStitch(s.StartX, s.StartY, s.StartGP, s.EndX, s.EndY, s.EndGP, static_cast<uint8_t>(i + 1), k.type);
    }
    ASSERT_EQ(squaresOf(p, 1).lastColumn, c);  // the key did not change the pages
    ASSERT_EQ(squaresOf(p, 1).lastRow, r);
    for (int page = 1; page <= 4; ++page) {
        const Rendered shot = render(p, page);
        // The key's swatches lie below the grid and its numbers.
        const int keyTop = shot.squares.bottom + 20;
        for (int i = 0; i < kCases; ++i) {
            int onSquares = 0, beside = 0;
            for (int y = 0; y < keyTop; ++y)
                for (int x = 0; x < shot.image.width(); ++x)
                    if (shot.image.pixel(x, y) == colours[i]) ++(shot.inside(x, y) ? onSquares : beside);
            const bool expected =
                std::find(cases[i].pages.begin(), cases[i].pages.end(), page) != cases[i].pages.end();
            EXPECT_EQ(onSquares > 0, expected) << cases[i].name << ", page " << page;
            EXPECT_EQ(beside, 0) << cases[i].name << ", page " << page;
        }
    }
}

// Every character 100 twips wide, every text 200 twips high.
class FixedMeasure : public gemo::TextMeasure {
public:
    double textWidth(const std::string& s) const override { return 100.0 * static_cast<double>(s.size()); }
    double textHeight(const std::string&) const override { return 200; }
};

// Squares are drawn 1440 / GSPI twips wide (and the mesh's proportion of
// that high): on every strip of pages the grid starts at the margin and its
// last square ends inside the usable room, whether the whole-twip size
// rounds up (7 to the inch) or down (22).
TEST_F(PageJoinsTest, EveryStripOfPagesStartsAtTheMarginAndFitsItsRoom) {
    const FixedMeasure measure;
    for (const double gspi : {7.0, 22.0, 9.5}) {
        const gemo::LayoutSettings s{0.5, 0.5, 0.5, 0.5, gspi, true};
        gemo::PageLayout layout(sheet, s, measure);
        gemo::Pattern open;
        open.Initialize(1500, 1500, 7, 5);
        const double w = 1440 / gspi, h = 7.0 / 5.0 * 1440 / gspi;
        const double room = layout.UsablePrintWidth(), roomDown = layout.UsablePrintHeight(open);
        const int pages = layout.PatternPageCount(open, open);
        ASSERT_GT(pages, 4) << gspi;
        ASSERT_LT(pages, gemo::PageLayout::kMaxPages) << gspi;
        for (int n = 1; n <= pages; ++n) {
            const gemo::PageSquares q = layout.GetPageSquares(n, false, open, open);
            const double left = q.originX + w * (q.firstColumn - 1), top = q.originY + h * (q.firstRow - 1);
            const double right = q.originX + w * q.lastColumn, bottom = q.originY + h * q.lastRow;
            if (std::abs(left - 720) > 1 || std::abs(top - 720) > 1 || right >= 720 + room ||
                bottom >= 720 + roomDown) {
                ADD_FAILURE() << "GSPI " << gspi << ", page " << n << ": squares drawn from (" << left << ", "
                              << top << ") to (" << right << ", " << bottom << "), the room from (720, 720) to ("
                              << 720 + room << ", " << 720 + roomDown << ")";
                break;
            }
        }
    }
}

// A page's numbers name its own columns and rows: none is printed for the
// column right of its last one or the row below its last one.
TEST_F(PageJoinsTest, NumbersStopAtThePagesLastColumnAndRow) {
    struct Case {
        const char* name;
        bool columns;  // the page's last column (else row) is one short of a tenth
    };
    for (const Case& k : {Case{"column", true}, Case{"row", false}}) {
        gemo::Pattern p;
        p.Initialize(300, 300, 7, 7);
        // A scale at which page 1 ends just before a numbered column (or row)
        // and not on one in the other direction.
        double gspi = 0;
        for (double g = 6; g <= 30 && gspi == 0; g += 0.25) {
            gemo::options().GSPI = g;
            const gemo::PageSquares q = squaresOf(p, 1);
            const int along = k.columns ? q.lastColumn : q.lastRow, across = k.columns ? q.lastRow : q.lastColumn;
            if (along % 10 == 9 && across % 10 > 1 && across % 10 < 9) gspi = g;
        }
        ASSERT_GT(gspi, 0) << k.name;
        gemo::options().GSPI = gspi;
        const Rendered shot = render(p, 1);
        // Right of the grid's last column and below its last row.
        int ink = 0;
        for (int y = shot.squares.bottom + 4; y < shot.squares.bottom + 30; ++y)
            for (int x = shot.squares.right + 4; x < shot.squares.right + 60; ++x)
                if (qGray(shot.image.pixel(x, y)) < 128) ++ink;
        EXPECT_EQ(ink, 0) << k.name << " at " << gspi << " squares to the inch";
    }
}

// On paper a cut line is a thin dashed line in a colour of no yarn, drawn
// where it lies on the screen; the key names it.
TEST_F(PageJoinsTest, PrintedCutLinesAreDashedInAColourOfNoYarnAndKeyed) {
    gemo::Pattern p;
    p.Initialize(30, 20, 7, 7);
    p.Pal.ClearPalette();
    const QRgb yarn = qRgb(20, 20, 20);  // a yarn as dark as a black line
    p.Pal.AddPaletteEntry(gemo::RGB(20, 20, 20), "Licorice", gemo::RGB(20, 20, 20));
    // Tent stitches on the crossings of columns and rows 5 to 8, framed by
    // cut lines through their outer crossings, and a lone line above them.
    for (int16_t y = 5; y <= 8; ++y)
        for (int16_t x = 5; x <= 8; ++x) p.SetStitchByType(gemo::STITCH_TENT, x, y, 5, 1);
    p.logAutoOutlines(5, 5, 8, 5);
    p.logAutoOutlines(8, 5, 8, 8);
    p.logAutoOutlines(5, 8, 8, 8);
    p.logAutoOutlines(5, 5, 5, 8);
    p.logAutoOutlines(12, 2, 28, 2);

    const Rendered plain = render(p, 1);
    gemo::options().PrintCutLines = true;
    const Rendered lined = render(p, 1);
    ASSERT_EQ(plain.squares.bottom, lined.squares.bottom);

    int yarnPlain = 0, yarnLined = 0, dark = 0, onGrid = 0, inKey = 0;
    std::map<QRgb, int> lineColours;
    for (int y = 0; y < plain.image.height(); ++y)
        for (int x = 0; x < plain.image.width(); ++x) {
            const QRgb a = plain.image.pixel(x, y), b = lined.image.pixel(x, y);
            yarnPlain += a == yarn;
            yarnLined += b == yarn;
            if (a == b) continue;
            if (!lined.inside(x, y)) {
                inKey += y > lined.squares.bottom + 20;
                continue;
            }
            ++onGrid;
            ++lineColours[b];
            if (qGray(b) < 64) ++dark;
        }
    EXPECT_GT(onGrid, 100);
    EXPECT_EQ(dark, 0) << "a cut line looks like black yarn";
    // The edge stitches stay in sight.
    EXPECT_GT(yarnLined, yarnPlain * 8 / 10);
    // One colour, far from every yarn of the palette.
    ASSERT_FALSE(lineColours.empty());
    const QRgb lineColour =
        std::max_element(lineColours.begin(), lineColours.end(), [](auto& a, auto& b) { return a.second < b.second; })
            ->first;
    EXPECT_GT(std::abs(qRed(lineColour) - 20) + std::abs(qGreen(lineColour) - 20) + std::abs(qBlue(lineColour) - 20),
              200);
    // Dashed: the lone line's middle pixel row breaks into several dashes.
    int bestRow = -1, bestCount = 0;
    for (int y = lined.squares.top; y < lined.squares.top + 40; ++y) {
        int n = 0;
        for (int x = lined.squares.left; x <= lined.squares.right; ++x) n += lined.image.pixel(x, y) == lineColour;
        if (n > bestCount) bestCount = n, bestRow = y;
    }
    ASSERT_GE(bestRow, 0);
    int dashes = 0;
    for (int x = lined.squares.left + 1; x <= lined.squares.right; ++x)
        dashes += lined.image.pixel(x, bestRow) == lineColour && lined.image.pixel(x - 1, bestRow) != lineColour;
    EXPECT_GE(dashes, 4);
    // The key has an entry for the cut lines, drawn in their colour.
    EXPECT_GT(inKey, 20);
    int keySample = 0;
    for (int y = lined.squares.bottom + 20; y < lined.image.height(); ++y)
        for (int x = 0; x < lined.image.width(); ++x) keySample += lined.image.pixel(x, y) == lineColour;
    EXPECT_GT(keySample, 5);
}

// The key keeps room for the cut lines' entry while they are printed, also
// when it takes a row of its own.
TEST_F(PageJoinsTest, TheKeyKeepsRoomForTheCutLinesEntry) {
    const FixedMeasure measure;
    gemo::Pattern open;
    open.Initialize(50, 50, 7, 7);
    open.Pal.ClearPalette();
    // "Cut line " and its swatch take 1400 twips: 7 entries fill a row of
    // the 10 800 between the margins.
    for (int i = 0; i < 7; ++i) {
        open.Pal.AddPaletteEntry(gemo::RGB(30 * i, 0, 0), "Red", -1);
        open.SetStitchByType(gemo::STITCH_TENT, static_cast<int16_t>(5 + i), 5, 5, static_cast<uint8_t>(i + 1));
    }
    gemo::LayoutSettings s{0.5, 0.5, 0.5, 0.5, 7.0, true};
    EXPECT_EQ(gemo::PageLayout(sheet, s, measure).MeasureColourKey(open), 300 + 200);
    s.cutLines = true;
    EXPECT_EQ(gemo::PageLayout(sheet, s, measure).MeasureColourKey(open), 2 * 300 + 200);
    gemo::Pattern empty;
    empty.Initialize(50, 50, 7, 7);
    EXPECT_EQ(gemo::PageLayout(sheet, s, measure).MeasureColourKey(empty), 300 + 200);
}

// Ticking "Print Canvas Cut Lines" in the print dialog counts the pages
// again, since the key's cut-line entry may take room from the grid.
TEST_F(PageJoinsTest, ThePrintDialogCountsPagesAgainWhenCutLinesAreTicked) {
    QTemporaryDir dir;
    testsupport::MessageRecorder messages;
    QPrinter printer{QPrinter::HighResolution};
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
    printer.setOutputFileName(dir.filePath("job.pdf"));
    gemo::options().LeftMargin = gemo::options().RightMargin = 0.25;
    gemo::options().TopMargin = gemo::options().BottomMargin = 0.25;
    gemo::options().PrintCutLines = false;
    // Two yarns with long names fill a row of the key; the cut lines' entry
    // starts a second. The design is exactly as tall as a page holds without it.
    gemo::Pattern p;
    p.Initialize(20, 500, 7, 7);
    p.Pal.ClearPalette();
    const std::string name(30, 'W');
    for (int i = 0; i < 2; ++i) {
        p.Pal.AddPaletteEntry(gemo::RGB(200, 40 * i, 0), name, -1);
        p.SetStitchByType(gemo::STITCH_TENT, static_cast<int16_t>(5 + i), 5, 5, static_cast<uint8_t>(i + 1));
    }
    const gemo::FontTextMeasure measure(gemo::TextInfoFont(gemo::options()));
    gemo::LayoutSettings s{0.25, 0.25, 0.25, 0.25, 7.0, true};
    const gemo::SheetSize letter = gemo::SheetOf(printer.pageLayout());
    const int32_t rows = gemo::PageLayout(letter, s, measure).GetPageSquares(1, false, p, p).lastRow;
    gemo::Pattern tall;
    tall.Initialize(20, static_cast<int16_t>(rows), 7, 7);
    tall.Pal.ClearPalette();
    for (int i = 1; i <= 2; ++i) {
        tall.Pal.AddPaletteEntry(p.Pal.GetFlossRGB(i), name, -1);
        tall.SetStitchByType(gemo::STITCH_TENT, static_cast<int16_t>(4 + i), 5, 5, static_cast<uint8_t>(i));
    }
    s.cutLines = true;
    ASSERT_EQ(gemo::PageLayout(letter, s, measure).PatternPageCount(tall, tall), 2) << "the entry needs a row";

    gemo::GridGeometry geometry(tall);
    gemo::PrintOptionsDialog d(tall, geometry, printer);
    d.show();
    ASSERT_EQ(d.patternPageCount(), 1);
    userinput::click(d.chkPrintOutlineMarks);
    ASSERT_TRUE(gemo::options().PrintCutLines);
    EXPECT_EQ(d.patternPageCount(), 2);
    EXPECT_EQ(d.txtToPage->text(), "2");
    userinput::click(d.chkPrintOutlineMarks);
    EXPECT_EQ(d.patternPageCount(), 1);
}

}  // namespace
