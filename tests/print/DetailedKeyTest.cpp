// The detailed key printed after the pattern pages: its figures are the yarn
// amounts gemo2-tool info reports, its lines run on to further pages, the
// page map's rectangles are the page division, and the print dialog's
// "Detailed key" box, clicked, adds the key's pages to what prints.
#include <QCheckBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <fstream>
#include <sstream>

#include "InfoCommand.h"
#include "PrintCommand.h"
#include "PrintTestSupport.h"
#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "grid/SymbolDrawing.h"
#include "model/Options.h"
#include "model/YarnLines.h"
#include "print/DetailedKey.h"
#include "print/PageMap.h"
#include "print/PrintJob.h"
#include "print/PrintOptionsDialog.h"
#include "print/TextMeasure.h"
#include "support/MessageRecorder.h"
#include "support/UserInput.h"

namespace {

// The figures of each palette entry as a key prints them.
struct Figures {
    // Held as text so a key row and the tool's JSON compare as printed; the defaulted equality
    // compares all four strings at once.
    std::string stitches, yards, metres, skeins;
    bool operator==(const Figures&) const = default;
};
// Lets gtest show a Figures, and so whole maps of them, when EXPECT_EQ fails.
std::ostream& operator<<(std::ostream& o, const Figures& f) {
    return o << f.stitches << " stitches, " << f.yards << " yd, " << f.metres << " m, " << f.skeins << " skeins";
}

// The fixture: yarns named as catalogues name them, of a floss line, and
// every stitch kind.
gemo::Pattern shoppingPattern() {
    // At seven squares an inch this 120 by 90 design takes six pattern pages, which the dialog
    // test counts on.
    gemo::Pattern p = printtest::makeSamplePattern(120, 90);
    p.Pal.SetManuDesc(1, "DMC Floss");
    // The three descriptions cover the forms SplitYarnDescription parses: a number then a name, a
    // number led by a letter, and a name with no number.
    p.Pal.SetFlossDesc(1, "150 Dusty Rose Ult Vy Dk");
    p.Pal.SetFlossDesc(2, "B5200 Snow White");
    p.Pal.SetFlossDesc(3, "Blanc White");
    // Horizontal and vertical stitches are added so the key has more stitch kinds than the
    // sample's to count yarn for.
    p.SetStitchByType(gemo::STITCH_HORZ, 80, 2, 8, 6);
    p.SetStitchByType(gemo::STITCH_VERT, 80, 3, 5, 6);
    return p;
}

// SetUp saves the global options, the detailed-key flag and the print dialog hooks, and TearDown
// puts them back, so one test's settings never reach the next; the render hook records what each
// key page showed.
class DetailedKeyTest : public ::testing::Test {
protected:
    // Holds the saved patterns, the PDFs and the yarn line table; it is removed with the fixture.
    QTemporaryDir dir;
    gemo::Options saved;
    bool savedKey = false;
    gemo::PrintDialogHooks savedHooks;
    // Collects the messages shown during a test; the dialog test expects none.
    testsupport::MessageRecorder messages;
    // What each rendered key page showed: palette entry -> figures.
    std::map<int, Figures> printed;
    // One per hook call, so after a print it is the number of key pages drawn.
    int keyPagesRendered = 0;

    void SetUp() override {
        saved = gemo::options();
        savedKey = gemo::printDetailedKey();
        savedHooks = gemo::printDialogHooks();
        ASSERT_TRUE(dir.isValid());
        // The hook's page number is 1-based, hence k - 1; rows with palette index 0 belong to no
        // entry and are skipped.
        gemo::detailedKeyRenderedHook() = [this](const gemo::DetailedKey& key, int k) {
            ++keyPagesRendered;
            for (const gemo::DetailedKeyRow& r : key.pages()[static_cast<size_t>(k - 1)].rows)
                if (r.palIndex != 0) printed[r.palIndex] = {r.stitchesText, r.yardsText, r.metresText, r.skeinsText};
        };
    }
    void TearDown() override {
        gemo::options() = saved;
        gemo::printDetailedKey() = savedKey;
        gemo::printDialogHooks() = savedHooks;
        // The hook captures this fixture, so it must be cleared before the fixture is destroyed.
        gemo::detailedKeyRenderedHook() = nullptr;
    }

    // The yarn of `gemo2-tool info --json`.
    std::map<int, Figures> infoFigures(const QString& path) {
        // Runs the tool's info command in-process and formats its numbers as the key prints them:
        // stitches and skeins as integers, yards and metres with two decimals.
        std::ostringstream out, err;
        EXPECT_EQ(gemo::tool::runInfo({"--json", path.toStdString()}, out, err), 0) << err.str();
        // Output that is not JSON gives an empty object, so the map comes back empty and the
        // comparison fails instead of crashing.
        const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
        std::map<int, Figures> figures;
        for (const QJsonValue& v : json["yarn"].toArray()) {
            const QJsonObject y = v.toObject();
            figures[y["palIndex"].toInt()] = {std::to_string(y["stitches"].toInt()),
                                              QString::number(y["yards"].toDouble(), 'f', 2).toStdString(),
                                              QString::number(y["metres"].toDouble(), 'f', 2).toStdString(),
                                              std::to_string(y["skeins"].toInt())};
        }
        return figures;
    }

    // The measure is declared first because members are built in declaration order and the layout
    // is given the measure.
    struct Sheet {
        gemo::FontTextMeasure measure{gemo::TextInfoFont(gemo::options())};
        gemo::PageLayout layout{gemo::SheetSize{}, gemo::LayoutSettings{0.25, 0.25, 0.25, 0.25, 7, true}, measure};
    };
};

TEST_F(DetailedKeyTest, ToolPrintsTheFiguresInfoReports) {
    const QString path = dir.filePath("shop.gmp");
    ASSERT_EQ(shoppingPattern().Save(path.toStdString()), 0);
    // These are the tool's figures for the same saved file, read back before anything is printed.
    const std::map<int, Figures> info = infoFigures(path);
    ASSERT_EQ(info.size(), 6u);

    const QString plain = dir.filePath("plain.pdf"), keyed = dir.filePath("key.pdf");
    // A print without --detailed-key must not render any key page.
    ASSERT_EQ(gemo::tool::runPrint({path, plain}), 0);
    EXPECT_EQ(keyPagesRendered, 0);  // the described key alone
    // --instructions adds the single instructions page counted as the final + 1 below.
    ASSERT_EQ(gemo::tool::runPrint({"--detailed-key", "--instructions", path, keyed}), 0);
    ASSERT_GE(keyPagesRendered, 1);
    // Every entry the key rendered, and no other, has the figures info reports.
    EXPECT_EQ(printed, info);
    // The key's pages come after the six pattern pages, before the instructions page.
    EXPECT_EQ(printtest::pdfPageCount(keyed), printtest::pdfPageCount(plain) + keyPagesRendered + 1);
}

// The key says which yarn line's skeins it counts in: the line's usual skein
// as gemo2-tool prints it, or the length the print dialog was given.
TEST_F(DetailedKeyTest, TheKeyNamesTheLineAndItsSkein) {
    {
        // Fields: the line's file, its name, and its usual skein in yards and metres, as the first
        // case's note shows.
        std::ofstream table(dir.filePath("YarnLines.txt").toStdString());
        table << "c.csv|Caron One Pound|812|742\n";
    }
    // Reset at the end so later tests do not read a table that goes with this test's directory.
    gemo::setYarnLinesFile(dir.filePath("YarnLines.txt").toStdString());
    gemo::Pattern p;
    p.Initialize(10, 10, 7, 7);
    // One tent stitch gives the key a yarn to count.
    p.SetStitchByType(gemo::STITCH_TENT, 2, 2, 5, 1);
    Sheet sheet;
    struct Case {
        const char* manuDesc;
        double skeinYards;  // 0: the line's usual
        const char* note;
    };
    // The palette keeps 10 characters, so "Caron One " stands for Caron One Pound. The table's 742
    // m is printed as given; a length of 400 yd becomes 400 × 0.9144 = 365.76, shown as 365.8 m.
    // Needloft is not in the table but is still named, with 364 yd (332.8 m).
    const Case cases[] = {
        {"Caron One ", 0, "Skeins of Caron One Pound: 812 yd (742 m)"},
        {"Caron One ", 400, "Skeins of Caron One Pound: 400 yd (365.8 m)"},
        {"Needloft", 0, "Skeins of Needloft: 364 yd (332.8 m)"},
    };
    for (const Case& c : cases) {
        p.Pal.SetManuDesc(1, c.manuDesc);
        const gemo::DetailedKey key(p, p, gemo::ComputeDefaultYarnAmounts(p), sheet.layout, sheet.measure,
                                    c.skeinYards);
        EXPECT_EQ(key.skeinNote(), c.note) << c.manuDesc << " " << c.skeinYards;
    }
    gemo::setYarnLinesFile(std::string());
}

TEST_F(DetailedKeyTest, YarnNumbersAndNames) {
    struct Case {
        const char *description, *number, *name;
    };
    // Spaces around the description are trimmed; a first word with no digit is not a number, so
    // "Blanc White" is all name; a lone number has an empty name; empty input gives two empty
    // strings.
    const Case cases[] = {{"150 Dusty Rose Ult Vy Dk", "150", "Dusty Rose Ult Vy Dk"},
                          {"B5200 Snow White", "B5200", "Snow White"},
                          {"Blanc White", "", "Blanc White"},
                          {"7008", "7008", ""},
                          {"  0316 Soft White  ", "0316", "Soft White"},
                          {"", "", ""}};
    for (const Case& c : cases) {
        std::string number, name;
        gemo::SplitYarnDescription(c.description, number, name);
        EXPECT_EQ(number, c.number) << c.description;
        EXPECT_EQ(name, c.name) << c.description;
    }
}

// A hundred colours need more than one page; every entry is listed once, in
// palette order, and every line stays above the footer.
TEST_F(DetailedKeyTest, ManyColoursRunOnToFurtherPages) {
    gemo::Pattern p;
    p.Initialize(40, 40, 7, 7);
    p.Pal.ClearPalette();
    for (int i = 1; i <= 100; ++i) {
        // Each i gives a different colour value and a description numbered 101 to 200.
        p.Pal.AddPaletteEntry(i * 0x020301, std::to_string(100 + i) + " Colour " + std::to_string(i), -1);
        // Thirty stitches a row: entry 31, for example, lands at column 2, row 3, so every entry
        // is used once.
        p.SetStitchByType(gemo::STITCH_TENT, static_cast<int16_t>(2 + (i - 1) % 30), static_cast<int16_t>(2 + (i - 1) / 30),
                          5, static_cast<uint8_t>(i));
    }
    Sheet sheet;
    const gemo::DetailedKey key(p, p, gemo::ComputeDefaultYarnAmounts(p), sheet.layout, sheet.measure);
    ASSERT_GE(key.PageCount(), 2);
    std::vector<int> listed;
    // 15840 twips is an 11-inch page; less the quarter-inch margin of 360 twips, rows must end
    // above 15480.
    const int32_t bottom = static_cast<int32_t>(15840 - 0.25 * 1440);
    for (const gemo::DetailedKeyPage& page : key.pages()) {
        // Only a page that lists rows has to have a heading.
        if (!page.rows.empty()) {
            EXPECT_GE(page.headingY, 0);
        }
        for (const gemo::DetailedKeyRow& r : page.rows) {
            EXPECT_LT(r.y + 300, bottom);
            EXPECT_GT(r.y, page.headingY);
            // Collected in page order, so the check below proves both that each entry appears once
            // and that palette order holds.
            if (r.palIndex != 0) listed.push_back(r.palIndex);
        }
    }
    std::vector<int> expected(100);
    for (int i = 0; i < 100; ++i) expected[static_cast<size_t>(i)] = i + 1;
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(key.pages().back().samples.size(), 6u);  // five stitch kinds and the cut line
}

// The first column is each yarn's symbol, and no two look alike in black and white.
TEST_F(DetailedKeyTest, EachLineStartsWithItsYarnsSymbol) {
    gemo::Pattern p;
    p.Initialize(40, 40, 7, 7);
    p.Pal.ClearPalette();
    for (int i = 1; i <= 12; ++i) {
        p.Pal.AddPaletteEntry(i * 0x0a0b07, std::to_string(100 + i) + " Colour " + std::to_string(i), -1);
        p.SetStitchByType(gemo::STITCH_TENT, static_cast<int16_t>(1 + i), 2, 5, static_cast<uint8_t>(i));
    }
    // Entry 3 gets a symbol chosen by hand rather than its default, and the check below shows it
    // is still drawn and still unlike the rest.
    p.Pal.SetSymbol(3, 50);  // a symbol the user chose
    gemo::options().PrintStitchesDisplayAs = gemo::kSymbolsColourMode;
    Sheet sheet;
    const gemo::DetailedKey key(p, p, gemo::ComputeDefaultYarnAmounts(p), sheet.layout, sheet.measure);
    gemo::GridGeometry geometry(p);
    // 816 by 1056 pixels is a letter page at 96 dpi, so a pixel is 15 twips, the divisor used for
    // the crops.
    QImage image(816, 1056, QImage::Format_RGB32);
    image.fill(Qt::white);
    gemo::ImageSurface surface(image, geometry.screenDevice(gemo::DrawTarget::Printer), Qt::white);
    key.RenderPage(surface, QSizeF(12240, 15840), 1, 2, p, p, geometry, sheet.layout);

    std::vector<QImage> symbols;
    for (const gemo::DetailedKeyRow& r : key.pages().front().rows) {
        if (r.palIndex == 0) continue;
        // Inside the frame: 300 twips is 20 pixels.
        const QImage box = image.copy(key.columns().symbol / 15 + 2, r.y / 15 + 2, 16, 16)
                               .convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        // Counts the dark pixels of the thresholded crop; more than five means a symbol was drawn
        // there.
        int ink = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x) ink += qGray(box.pixel(x, y)) < 128;
        EXPECT_GT(ink, 5) << "entry " << r.palIndex << " has its symbol";
        // Each crop is compared with every earlier one, so all twelve differ pairwise.
        for (const QImage& other : symbols) EXPECT_NE(box, other) << "entry " << r.palIndex;
        symbols.push_back(box);
    }
    // All twelve entries fit on the first key page.
    EXPECT_EQ(symbols.size(), 12u);
}

// The map's rectangles are the pages: the same squares, numbered in the same
// order, covering the whole design on the map without overlap.
TEST_F(DetailedKeyTest, PageMapRectanglesAreThePageDivision) {
    struct Case {
        int16_t width, height;
        double gspi;
        int pages;
    };
    // Each case gives a width, height, squares per inch and the page count expected; 30 by 20 fits
    // one page, for which no map is made.
    const Case cases[] = {{150, 60, 7, 3}, {120, 90, 7, 6}, {300, 200, 10, 12}, {30, 20, 7, 1}};
    for (const Case& c : cases) {
        gemo::Pattern p = printtest::makeSamplePattern(c.width, c.height);
        Sheet sheet;
        sheet.layout.setGspi(c.gspi);
        ASSERT_EQ(sheet.layout.PatternPageCount(p, p), c.pages) << c.width;
        // The map must fit within 11000 by 5000, as the last checks confirm.
        const auto map = gemo::LayoutPageMap(p, p, sheet.layout, 360, 720, 11000, 5000);
        if (c.pages == 1) {
            EXPECT_FALSE(map.has_value());
            continue;
        }
        ASSERT_TRUE(map.has_value()) << c.width;
        ASSERT_EQ(static_cast<int>(map->pages.size()), c.pages) << c.width;
        int64_t area = 0;
        for (size_t i = 0; i < map->pages.size(); ++i) {
            const gemo::PageMapRect& r = map->pages[i];
            // Page numbers are 1-based, so rectangle i is compared with page i + 1.
            const gemo::PageSquares s = sheet.layout.GetPageSquares(static_cast<int32_t>(i + 1), false, p, p);
            EXPECT_EQ(r.page, static_cast<int>(i + 1));
            EXPECT_EQ(r.firstColumn, s.firstColumn) << c.width << " page " << r.page;
            EXPECT_EQ(r.firstRow, s.firstRow) << c.width << " page " << r.page;
            EXPECT_EQ(r.lastColumn, s.lastColumn) << c.width << " page " << r.page;
            EXPECT_EQ(r.lastRow, s.lastRow) << c.width << " page " << r.page;
            // A page starts at the map's origin plus one square for each column before it; a page
            // starting at column 1 starts at map->x. Rounding may shift it by one.
            EXPECT_NEAR(r.x, map->x + (s.firstColumn - 1) * map->squareWidth, 1);
            EXPECT_NEAR(r.y, map->y + (s.firstRow - 1) * map->squareHeight, 1);
            EXPECT_NEAR(r.width, (s.lastColumn - s.firstColumn + 1) * map->squareWidth, 1);
            EXPECT_NEAR(r.height, (s.lastRow - s.firstRow + 1) * map->squareHeight, 1);
            // Summed in 64 bits; with no overlap, equal area means the rectangles tile the map
            // exactly.
            area += static_cast<int64_t>(r.width) * r.height;
            for (size_t j = 0; j < i; ++j) {
                const gemo::PageMapRect& o = map->pages[j];
                // Two rectangles are apart when one lies wholly left, right, above or below the
                // other; shared edges count as apart.
                const bool apart = r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height ||
                                   o.y >= r.y + r.height;
                EXPECT_TRUE(apart) << c.width << ": pages " << o.page << " and " << r.page << " overlap";
            }
        }
        EXPECT_EQ(area, static_cast<int64_t>(map->width) * map->height) << c.width;
        EXPECT_LE(map->width, 11000);
        EXPECT_LE(map->height, 5000);
        // The key opens with this map.
        const gemo::DetailedKey key(p, p, gemo::ComputeDefaultYarnAmounts(p), sheet.layout, sheet.measure);
        // A multi-page design's key opens with a map of the same pages.
        ASSERT_TRUE(key.pages().front().map.has_value());
        EXPECT_EQ(key.pages().front().map->pages.size(), map->pages.size());
    }
}

// The box, clicked where it is drawn, adds the key's pages after the pattern
// pages (in the total and on paper) and is kept for the next opening.
TEST_F(DetailedKeyTest, DialogBoxClickedAddsTheKeyToWhatPrints) {
    // Margins and squares per inch match the printer setup below, so the dialog counts the same
    // six pages.
    gemo::options().LeftMargin = gemo::options().RightMargin = 0.25;
    gemo::options().TopMargin = gemo::options().BottomMargin = 0.25;
    gemo::options().GSPI = 7;
    // Starts unchecked so the first print has no key and the click turns it on.
    gemo::printDetailedKey() = false;
    gemo::Pattern pattern = shoppingPattern();  // six pattern pages
    gemo::GridGeometry geometry{pattern};
    QPrinter printer{QPrinter::HighResolution};
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // 18 points is a quarter inch, the same margins as the options.
    printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
    // Answers yes to the printer check, so printing goes ahead.
    gemo::printDialogHooks().confirmPrinter = [](QPrinter&) { return true; };

    auto printOnce = [&](const QString& file, bool clickBox) {
        printer.setOutputFileName(dir.filePath(file));
        gemo::PrintOptionsDialog d(pattern, geometry, printer);
        userinput::activate(&d);
        // Before the box is first clicked no key page has been rendered, so both forms of the
        // expected total read six pages.
        EXPECT_EQ(d.optAll->text(), clickBox ? "All:   (6 Pages)" : QString("All:   (%1 Pages)").arg(6 + keyPagesRendered));
        if (clickBox) {
            EXPECT_FALSE(d.chkDetailedKey->isChecked());
            userinput::click(d.chkDetailedKey);
            EXPECT_TRUE(d.chkDetailedKey->isChecked());
        }
        // Read after the click, so the total includes the key's pages.
        const QString total = d.optAll->text();
        userinput::click(d.cmdPrint);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        return total;
    };
    printOnce("plain.pdf", false);
    EXPECT_EQ(printtest::pdfPageCount(dir.filePath("plain.pdf")), 6);
    // With the box unchecked nothing of the key is drawn.
    EXPECT_EQ(keyPagesRendered, 0);

    const QString total = printOnce("key.pdf", true);
    ASSERT_GE(keyPagesRendered, 1);
    // The total shown before printing counted exactly the key pages that were then rendered.
    EXPECT_EQ(total, QString("All:   (%1 Pages)").arg(6 + keyPagesRendered));
    EXPECT_EQ(printtest::pdfPageCount(dir.filePath("key.pdf")), 6 + keyPagesRendered);
    // Without a yarn setting stored, the dialog's figures are the tool's.
    const QString path = dir.filePath("shop.gmp");
    ASSERT_EQ(pattern.Save(path.toStdString()), 0);
    // The figures recorded while printing key.pdf must equal the tool's for the same design.
    EXPECT_EQ(printed, infoFigures(path));

    // Kept for the run: the next opening starts with the box checked.
    const int before = keyPagesRendered;
    printer.setOutputFileName(dir.filePath("again.pdf"));
    gemo::PrintOptionsDialog again(pattern, geometry, printer);
    // Built without printing, this dialog starts checked and counts the same key pages as the
    // print before.
    EXPECT_TRUE(again.chkDetailedKey->isChecked());
    EXPECT_EQ(again.optAll->text(), QString("All:   (%1 Pages)").arg(6 + before));
    // No message appeared at any point of the test.
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
