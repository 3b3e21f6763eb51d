// Pattern pages and instructions pages as they are rendered: stitches on
// page borders, the colour key, "None" stitches, and the instructions
// document's lines and pages.
#include <QImage>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "grid/DrawSurface.h"
#include "grid/SymbolDrawing.h"
#include "grid/GridGeometry.h"
#include "model/Colour.h"
#include "model/Options.h"
#include "print/InstructionsDocument.h"
#include "print/PatternPages.h"
#include "print/PrintJob.h"
#include "print/TextMeasure.h"

namespace {

int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) ++n;
    return n;
}

class PrintedPagesTest : public printtest::PageFixture {
protected:
    // Renders pattern page n on a page-sized image, as the preview does.
    QImage render(gemo::Pattern& p, int page) {
        const gemo::FontTextMeasure measure(gemo::TextInfoFont(gemo::options()));
        gemo::PageLayout layout(sheet, settings(), measure);
        gemo::GridGeometry geometry(p);
        gemo::PrintJob& job = gemo::printJob();
        job.printPattern = &p;
        job.LastPatternPage = layout.PatternPageCount(p, p);
        job.CurrentPrintPage = static_cast<int16_t>(page);
        QImage image(816, 1056, QImage::Format_RGB32);
        image.fill(Qt::white);
        gemo::ImageSurface surface(image, geometry.screenDevice(gemo::DrawTarget::Printer), Qt::white);
        gemo::PageRenderContext context{p, geometry, layout, nullptr};
        EXPECT_TRUE(gemo::RenderPrintPage(surface, QSizeF(sheet.width, sheet.height), context));
        return image;
    }
};

TEST_F(PrintedPagesTest, StitchesOnPageBordersAndTheKey) {
    gemo::Pattern p;
    p.Initialize(90, 60, 7, 7);  // two pages side by side
    const gemo::FontTextMeasure measure(gemo::TextInfoFont(gemo::options()));
    gemo::PageLayout layout(sheet, settings(), measure);
    ASSERT_EQ(layout.PatternPageCount(p, p), 2);
    const int16_t border = layout.GetPageSquares(1, false, p, p).lastColumn;
    const QRgb straddle = qRgb(10, 200, 30), gobelin = qRgb(200, 30, 180), tent = qRgb(250, 120, 0);
    auto add = [&](int32_t colour, const char* name, int32_t gray) {
        p.Pal.AddPaletteEntry(colour, name, gray);
        return p.Pal.GetEntriesCount();
    };
    const int s = add(gemo::RGB(10, 200, 30), "Straddle", gemo::RGB(90, 90, 90));
    const int g = add(gemo::RGB(200, 30, 180), "Long", gemo::RGB(91, 91, 91));
    const int t = add(gemo::RGB(250, 120, 0), "Orange", gemo::RGB(92, 92, 92));
    // A back stitch from the last column of page 1 to the first of page 2.
    p.SetStitch(border, 10, 1, static_cast<int16_t>(border + 1), 10, 1, static_cast<uint8_t>(s), gemo::STITCH_HORZ);
    int16_t x1 = static_cast<int16_t>(border - 10), y1 = 20, x2 = static_cast<int16_t>(border + 10), y2 = 20;
    p.SetLongStitch(x1, y1, x2, y2, static_cast<uint8_t>(g));
    p.SetStitchByType(gemo::STITCH_TENT, 10, 10, 5, static_cast<uint8_t>(t));

    const QImage page1 = render(p, 1), page2 = render(p, 2);
    // The straddling back stitch and the Gobelin stitch cross the border:
    // each page shows its part above the key, where both show the swatch.
    const auto onGrid = [](const QImage& image, QRgb colour) {
        return countColour(image.copy(0, 0, image.width(), 800), colour);
    };
    EXPECT_GT(onGrid(page1, straddle), 0);
    EXPECT_GT(onGrid(page2, straddle), 0);
    const int swatch = countColour(page1, straddle) - onGrid(page1, straddle);
    EXPECT_GT(swatch, 0);
    EXPECT_GT(countColour(page1, gobelin), swatch + 20);
    EXPECT_GT(countColour(page2, gobelin), swatch + 20);
    EXPECT_GT(countColour(page1, tent), countColour(page2, tent));

    // "None": no stitches, the key in gray scale.
    gemo::options().PrintStitchesDisplayAs = -1;
    const QImage none = render(p, 1);
    EXPECT_EQ(countColour(none, gobelin), 0);
    EXPECT_EQ(countColour(none, tent), 0);
    EXPECT_GT(countColour(none, qRgb(92, 92, 92)), 0);
}

// A picture import leaves its yarns without gray colours: printed in gray
// scale, their stitches and key swatches take the automatic gray, not white.
TEST_F(PrintedPagesTest, GrayScaleGivesYarnsWithoutAGrayTheirAutomaticGray) {
    gemo::Pattern p;
    p.Initialize(40, 30, 7, 7);
    p.Pal.ClearPalette();
    // Lightnesses 60, 87, 173 and 247: grays 0, 85, 170 and 255 by rank.
    for (int32_t colour : {gemo::RGB(30, 30, 120), gemo::RGB(200, 30, 30), gemo::RGB(150, 220, 150),
                           gemo::RGB(250, 250, 240)})
        p.Pal.AddPaletteEntry(colour, "Yarn", -1);
    for (int16_t y = 2; y <= 29; ++y)
        for (int16_t x = 2; x <= 39; ++x)
            p.SetStitchByType(gemo::STITCH_TENT, x, y, 5, static_cast<uint8_t>(1 + (x - 2) / 10));
    gemo::options().PrintStitchesDisplayAs = 2;
    gemo::options().OutlineStitches = false;
    const QImage page = render(p, 1);

    const gemo::FontTextMeasure measure(gemo::TextInfoFont(gemo::options()));
    gemo::PageLayout layout(sheet, settings(), measure);
    layout.UsablePrintHeight(p);
    const std::vector<gemo::KeyEntry> key = layout.ColourKeyLayout(p, sheet.height, false);
    ASSERT_EQ(key.size(), 4u);
    const int keyTop = key.front().y / 15;  // 15 twips to the pixel
    for (int entry : {2, 3}) {
        const int v = entry == 2 ? 85 : 170;
        const QRgb gray = qRgb(v, v, v);
        const gemo::KeyEntry& swatch = key[static_cast<size_t>(entry - 1)];
        EXPECT_EQ(page.pixel((swatch.x + 150) / 15, (swatch.y + 150) / 15), gray) << "key swatch " << entry;
        int stitched = 0;
        for (int y = 0; y < keyTop; ++y)
            for (int x = 0; x < page.width(); ++x) stitched += page.pixel(x, y) == gray;
        EXPECT_GT(stitched, 500) << "stitches of entry " << entry;
    }
}

TEST_F(PrintedPagesTest, PrintedAsSymbolsTheKeyShowsEachEntrysSymbolOverItsTint) {
    gemo::Pattern p;
    p.Initialize(40, 30, 7, 7);
    p.Pal.ClearPalette();
    // Two yarns a black-and-white printer could not tell apart by their gray.
    for (int32_t colour : {gemo::RGB(200, 170, 110), gemo::RGB(210, 165, 100), gemo::RGB(40, 90, 160)})
        p.Pal.AddPaletteEntry(colour, "Yarn", -1);
    for (int16_t x = 2; x <= 30; ++x) p.SetStitchByType(gemo::STITCH_TENT, x, 5, 5, static_cast<uint8_t>(1 + x % 3));
    gemo::options().PrintStitchesDisplayAs = 4;
    const QImage page = render(p, 1);

    const gemo::FontTextMeasure measure(gemo::TextInfoFont(gemo::options()));
    gemo::PageLayout layout(sheet, settings(), measure);
    layout.UsablePrintHeight(p);
    const std::vector<gemo::KeyEntry> key = layout.ColourKeyLayout(p, sheet.height, false);
    ASSERT_EQ(key.size(), 3u);
    std::vector<QImage> swatches;
    for (const gemo::KeyEntry& e : key) {
        // Inside the frame: 300 twips is 20 pixels.
        const QImage swatch = page.copy(e.x / 15 + 2, e.y / 15 + 2, 16, 16);
        const QColor tint = gemo::SymbolTint(gemo::toQColor(p.Pal.GetFlossRGB(e.palIndex)));
        int black = 0, tinted = 0;
        for (int y = 0; y < swatch.height(); ++y)
            for (int x = 0; x < swatch.width(); ++x) {
                black += qGray(swatch.pixel(x, y)) < 60;
                tinted += swatch.pixel(x, y) == tint.rgb();
            }
        EXPECT_GT(black, 5) << "entry " << e.palIndex << " has its symbol";
        EXPECT_GT(tinted, 40) << "entry " << e.palIndex << " has its tint";
        swatches.push_back(swatch.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
    }
    for (size_t a = 0; a < swatches.size(); ++a)
        for (size_t b = a + 1; b < swatches.size(); ++b)
            EXPECT_NE(swatches[a], swatches[b]) << "entries " << a + 1 << " and " << b + 1 << " in black and white";
}

TEST_F(PrintedPagesTest, InstructionsDocumentLinesAndPages) {
    struct Case {
        const char* title;
        const char* author;
        const char* copyright;
        int16_t meshY;
        const char* units;
        std::vector<QString> lines;  // the information lines, up to the instructions
    };
    const Case cases[] = {
        {"Rose", "Ann", "(c) Ann", 7, "inches",
         {"Title:\tRose", "Author:\tAnn", "Copyright:\t(c) Ann", "", "Stitch Count:\t70 H  x  70 W",
          "Canvas Mesh:\t7", "Design Size:\t10\" H  x  10\" W", ""}},
        {"", "Ann", "", 7, "centimeters",
         {"", "Author:\tAnn", "Stitch Count:\t70 H  x  70 W", "Canvas Mesh:\t7",
          "Design Size:\t25.4\" H  x  25.4\" W", ""}},
        {"", "", "", 10, "inches",
         {"", "Stitch Count:\t70 H  x  70 W", "Canvas Mesh:\t7 Horizontal, 10 Vertical",
          "Design Size:\t7\" H  x  10\" W", ""}},
    };
    for (const Case& c : cases) {
        gemo::Pattern p;
        p.Initialize(70, 70, 7, c.meshY);
        p.Title = c.title;
        p.Author = c.author;
        p.CopyRight = c.copyright;
        gemo::options().Units = c.units;
        gemo::InstructionsDocument doc;
        doc.Build(p, sheet, settings());
        std::vector<QString> lines;
        for (QTextBlock b = doc.document().begin(); b.isValid(); b = b.next()) lines.push_back(b.text());
        lines.pop_back();  // the (empty) instructions
        EXPECT_EQ(lines, c.lines) << c.title << c.units;
        EXPECT_EQ(doc.PageCount(), 1);  // empty instructions still give a page
    }
    // Only the label of a line is bold, its colon included.
    gemo::Pattern p;
    p.Initialize(70, 70, 7, 7);
    p.Title = "Rose";
    gemo::InstructionsDocument doc;
    doc.Build(p, sheet, settings());
    const QTextBlock first = doc.document().begin();
    EXPECT_EQ(first.begin().fragment().text(), "Title:");
    EXPECT_GE(first.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_LT((++first.begin()).fragment().charFormat().fontWeight(), QFont::Bold);

    // Long instructions run over pages that follow each other without a gap.
    std::string rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < 200; ++i) rtf += "Row " + std::to_string(i) + " is worked in tent stitch.\\par ";
    p.Instructions = rtf + "}";
    doc.Build(p, sheet, settings());
    ASSERT_GE(doc.PageCount(), 3);
    EXPECT_EQ(doc.PageStart(1), 0);
    for (int k = 2; k <= doc.PageCount(); ++k) EXPECT_EQ(doc.PageStart(k), doc.PageEnd(k - 1) + 1) << k;
    EXPECT_EQ(doc.PageEnd(doc.PageCount()), doc.document().characterCount() - 1);
}

// Instructions made to be slow: paragraph spacing of many pages, a font
// larger than the page, hundreds of sizes, tables within tables and
// thousands of nested groups. Each is laid out in pages, its words kept.
TEST_F(PrintedPagesTest, CraftedInstructionsAreLaidOutInPages) {
    const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    std::string spacing = rtf, hugeFont = rtf + "\\fs3276 ", sizes = rtf, groups = rtf, tables = "<html><body>";
    for (int i = 0; i < 80; ++i) spacing += "\\pard\\sb999999 Row " + std::to_string(i) + ".\\par\n";
    for (int i = 0; i < 400; ++i) hugeFont += "word" + std::to_string(i) + " ";
    for (int i = 1; i < 1000; ++i) sizes += "{\\fs" + std::to_string(2 + i * 7 % 3275) + " w} ";
    for (int i = 0; i < 4800; ++i) groups += "{\\tx" + std::to_string(i % 9000) + " ";
    groups += "inside" + std::string(4800, '}');
    for (int i = 0; i < 100; ++i) tables += "<table border=1><tr><td>cell ";
    tables += "inside";
    for (int i = 0; i < 100; ++i) tables += "</td></tr></table>";
    const std::pair<std::string, QString> cases[] = {
        {spacing + "}", "Row 79."}, {hugeFont + "end\\par}", "word399 end"}, {sizes + "end\\par}", "w end"},
        {groups + "}", "inside"}, {tables + "</body></html>", "inside"},
        // Thousands of empty paragraphs, each an inch apart in a large font,
        // would run past what can be laid out: they stop, saying so.
        {rtf + "\\pard\\sb1440\\sa1440\\fs144 " + [] {
             std::string pars;
             for (int i = 0; i < 8000; ++i) pars += "\\par";
             return pars;
         }() + "end}",
         "(The rest of the instructions is too long to print.)"}};
    for (const auto& [instructions, last] : cases) {
        SCOPED_TRACE(instructions.substr(0, 80));
        gemo::Pattern p;
        p.Initialize(70, 70, 7, 7);
        p.Instructions = instructions;
        gemo::InstructionsDocument doc;
        doc.Build(p, sheet, settings());
        ASSERT_GE(doc.PageCount(), 1);
        // Paragraphs in large fonts may go in pieces; their words stay.
        const QString text = doc.document().toPlainText().remove(QLatin1Char('\n')).trimmed();
        EXPECT_TRUE(text.endsWith(last)) << text.right(60).toStdString();
        EXPECT_EQ(doc.PageEnd(doc.PageCount()), doc.document().characterCount() - 1);
    }
}

TEST(DesignSizeTest, FormatsWithoutATrailingPoint) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{10, "10"}, {10.004, "10.004"}, {25.4, "25.4"}, {0.5, ".5"}, {12.857142, "12.86"}};
    for (const Case& c : cases) EXPECT_EQ(gemo::FormatDesignSize(c.value), c.text) << c.value;
}

}  // namespace
