// gemo2-tool import: small pictures pixel by pixel, sizes and its failures.
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <sstream>

#include "ImportCommand.h"
#include "catalogue/ColourDifference.h"
#include "model/Colour.h"
#include "model/Palette.h"
#include "model/Pattern.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

using namespace gemo;
using testsupport::TempDir;

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

// Runs the import command in this process with {} as its second argument, capturing status and
// both streams.
ToolRun runTool(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = tool::runImport(args, {}, out, err);
    return {status, out.str(), err.str()};
}

// Writes five entries in a fixed order, black 1, red 2, blue 3, white 4 and green 5; the expected
// numbers in the first test refer to this order.
std::string writePalette(const TempDir& dir) {
    Palette p;
    p.ClearPalette();
    p.AddPaletteEntry(RGB(0, 0, 0), "Black", -1);
    p.AddPaletteEntry(RGB(255, 0, 0), "Red", -1);
    p.AddPaletteEntry(RGB(0, 0, 255), "Blue", -1);
    p.AddPaletteEntry(RGB(255, 255, 255), "White", -1);
    p.AddPaletteEntry(RGB(0, 255, 0), "Green", -1);  // no pixel is green
    const std::string path = dir.file("four.GMYarn");
    EXPECT_EQ(p.SaveToDisk(path), 0);
    return path;
}

// The palette entry of the tent stitch of square (x, y), 0 without one.
int entryAt(const Pattern& p, int x, int y) {
    // Looks a square up by the stitch's EndX and StartY, so callers pass 1-based square numbers.
    for (const StitchRecord& s : p.stitches())
        if (s.EndX == x && s.StartY == y && s.StitchType == STITCH_TENT) return s.PalIndex;
    return 0;
}

}  // namespace

TEST(ToolImport, EveryPixelOfASmallPictureBecomesOneSquare) {
    TempDir dir;
    testsupport::MessageRecorder quiet;
    const std::string palette = writePalette(dir);
    // 4 x 3: near black, reds, blues, and white (which stays a stitch).
    QImage picture(4, 3, QImage::Format_RGB32);
    const QRgb rows[3][4] = {{qRgb(10, 10, 10), qRgb(240, 20, 20), qRgb(20, 20, 240), qRgb(255, 255, 255)},
                             {qRgb(200, 0, 0), qRgb(0, 0, 0), qRgb(250, 250, 250), qRgb(0, 0, 200)},
                             {qRgb(255, 255, 255), qRgb(30, 30, 200), qRgb(220, 40, 40), qRgb(5, 5, 5)}};
    // Each pixel's expected entry is its nearest colour: (10,10,10) gives Black 1, (240,20,20)
    // gives Red 2, (30,30,200) gives Blue 3 and (250,250,250) gives White 4. Green 5 never wins.
    const int expected[3][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {4, 3, 2, 1}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) picture.setPixel(x, y, rows[y][x]);
    const std::string png = dir.file("small.png");
    ASSERT_TRUE(picture.save(QString::fromStdString(png)));
    const std::string out = dir.file("out.GMP");

    // The 4x3 size equals the picture's, so every pixel maps to exactly one square; --mesh 10 sets
    // the cloth count checked below.
    ToolRun r = runTool({"--palette", palette, "--stitches", "4x3", "--no-smooth", "--mesh", "10", png, out});
    ASSERT_EQ(r.status, 0) << r.err;
    Pattern p;
    ASSERT_EQ(p.Load(out), 0);
    EXPECT_EQ(p.GetPatternWidth(), 4);
    EXPECT_EQ(p.GetPatternHeight(), 3);
    EXPECT_EQ(p.GetPatternClothCountX(), 10);
    EXPECT_EQ(p.Pal.GetEntriesCount(), 5);  // the palette file whole, green included
    // All twelve squares are stitched, white ones included.
    EXPECT_EQ(p.StitchCount(), 12);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(entryAt(p, x + 1, y + 1), expected[y][x]) << x << "," << y;

    // Two colours at most: every pixel takes one of the two kept.
    r = runTool({"--palette", palette, "--max-colors", "2", "--stitches", "4x3", "--no-smooth", png, out});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(p.Load(out), 0);
    // Counts the distinct entries across all stitches; with --max-colors 2 they must number
    // exactly two.
    std::set<int> entries;
    for (const StitchRecord& s : p.stitches()) entries.insert(s.PalIndex);
    EXPECT_EQ(entries.size(), 2u);
}

TEST(ToolImport, SizesInUnitsAndFailures) {
    TempDir dir;
    testsupport::MessageRecorder quiet;
    const std::string palette = writePalette(dir);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(qRgb(200, 10, 10));
    const std::string png = dir.file("red.png");
    ASSERT_TRUE(picture.save(QString::fromStdString(png)));
    const std::string out = dir.file("out.GMP");

    // 2.54 cm on 7 mesh is 7 squares; 1 inch on 14 mesh is 14.
    ToolRun r = runTool({"--palette", palette, "--size", "2.54,1", "--units", "cm", png, out});
    ASSERT_EQ(r.status, 0) << r.err;
    Pattern p;
    ASSERT_EQ(p.Load(out), 0);
    // With no --mesh the count is 7: 2.54 cm is one inch, giving 7 squares, and 1 cm gives 7 /
    // 2.54 = 2.76, which comes out as 3.
    EXPECT_EQ(p.GetPatternWidth(), 7);
    EXPECT_EQ(p.GetPatternHeight(), 3);  // 1 cm: 2.76 squares
    r = runTool({"--palette", palette, "--size", "1,0.5", "--units", "in", "--mesh", "14", png, out});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(p.Load(out), 0);
    EXPECT_EQ(p.GetPatternWidth(), 14);
    // Half an inch on 14 mesh is exactly 7 squares.
    EXPECT_EQ(p.GetPatternHeight(), 7);

    // Each case pairs a status with a piece of the expected error text. Bad values and missing
    // files exit with 1; missing, incomplete or unknown options exit with 2.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"--palette", palette, "--max-colors", "101", "--stitches", "4x4", png, out}, 1,
         "Pattern can contain no more than 100 colors"},
        {{"--palette", palette, "--max-colors", "0", "--stitches", "4x4", png, out}, 1,
         "Pattern must contain at least one color"},
        {{"--palette", palette, "--stitches", "0x4", png, out}, 1, "Pattern width must be greater than zero"},
        {{"--palette", palette, "--stitches", "4x4", dir.file("none.png"), out}, 1, "none.png"},
        {{"--palette", dir.file("none.GMYarn"), "--stitches", "4x4", png, out}, 1, "does not exist on your computer"},
        {{"--catalogue", dir.file("none.COL"), "--family", "1", "--stitches", "4x4", png, out}, 1, "no yarn catalogue"},
        {{"--stitches", "4x4", png, out}, 2, "either --family or --palette"},
        {{"--palette", palette, png, out}, 2, "either --stitches or --size"},
        {{"--palette", palette, "--size", "1,1", png, out}, 2, "--units"},
        {{"--palette", palette, "--stitches", "4x4", "--sharpen", png, out}, 2, "unknown option"},
    };
    for (const Case& c : cases) {
        r = runTool(c.args);
        EXPECT_EQ(r.status, c.status) << c.message;
        // Only a substring is looked for, so the wording around it may change without breaking the
        // test.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// Dithering: a gray ramp over black, gray and white. Each stitch of a plain
// import takes its nearest yarn, so a column shows that yarn; dithered, the
// stitches of a column mix the yarns into the column's own colour on average.
// The same picture gives the same file every time.
TEST(ToolImport, DitheringIsRepeatableAndKeepsAGradientsColoursOnAverage) {
    TempDir dir;
    testsupport::MessageRecorder quiet;
    Palette grays;
    grays.ClearPalette();
    grays.AddPaletteEntry(RGB(0, 0, 0), "Black", -1);
    grays.AddPaletteEntry(RGB(128, 128, 128), "Gray", -1);
    grays.AddPaletteEntry(RGB(255, 255, 255), "White", -1);
    const std::string palette = dir.file("grays.GMYarn");
    ASSERT_EQ(grays.SaveToDisk(palette), 0);
    // Column x has gray level 4x, from 0 to 252, in all 16 rows, so each column's target colour is
    // known exactly.
    constexpr int kWide = 64, kHigh = 16;
    QImage ramp(kWide, kHigh, QImage::Format_RGB32);
    for (int x = 0; x < kWide; ++x)
        for (int y = 0; y < kHigh; ++y) ramp.setPixel(x, y, qRgb(x * 4, x * 4, x * 4));
    const std::string png = dir.file("ramp.png");
    ASSERT_TRUE(ramp.save(QString::fromStdString(png)));

    // The mean over columns of CIEDE2000 between the column's colour and the
    // mean (in CIELAB) of its stitches' yarns.
    auto columnError = [&](const std::string& file) {
        Pattern p;
        EXPECT_EQ(p.Load(file), 0);
        EXPECT_EQ(p.StitchCount(), kWide * kHigh);
        std::vector<Lab> sum(kWide);
        for (const StitchRecord& s : p.stitches()) {
            const Lab lab = LabOf(p.Pal.GetFlossRGB(s.PalIndex));
            // EndX is 1-based, so column x sums at index x - 1.
            Lab& column = sum[size_t(s.EndX - 1)];
            column.L += lab.L, column.a += lab.a, column.b += lab.b;
        }
        double total = 0;
        for (int x = 0; x < kWide; ++x) {
            // Dividing by kHigh relies on every column holding kHigh stitches, as the total of
            // kWide * kHigh checked above requires overall.
            const Lab mean{sum[x].L / kHigh, sum[x].a / kHigh, sum[x].b / kHigh};
            total += DeltaE2000(mean, LabOf(RGB(x * 4, x * 4, x * 4)));
        }
        return total / kWide;
    };
    // The ASSERT inside this void lambda returns from the lambda only, so a failed import does not
    // stop the test by itself.
    auto import = [&](const std::string& out, std::vector<std::string> extra) {
        std::vector<std::string> args{"--palette", palette, "--stitches", "64x16", "--no-smooth"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {png, out});
        const ToolRun r = runTool(args);
        ASSERT_EQ(r.status, 0) << r.err;
    };
    // Both matching modes are tried. The dithered runs add only --dither to the same options, so
    // each comparison differs in dithering alone.
    for (const bool perceptual : {false, true}) {
        SCOPED_TRACE(perceptual);
        const std::vector<std::string> matching = perceptual ? std::vector<std::string>{"--perceptual"}
                                                             : std::vector<std::string>{};
        std::vector<std::string> dithering = matching;
        dithering.push_back("--dither");
        import(dir.file("plain.GMP"), matching);
        import(dir.file("dithered.GMP"), dithering);
        import(dir.file("again.GMP"), dithering);
        // Two dithered imports of the same picture must give identical bytes, so dithering must
        // repeat exactly from run to run.
        EXPECT_EQ(testsupport::readBytes(dir.file("dithered.GMP")), testsupport::readBytes(dir.file("again.GMP")));
        const double plain = columnError(dir.file("plain.GMP")), dithered = columnError(dir.file("dithered.GMP"));
        EXPECT_LE(dithered, plain);
        // For example, a column of level 80 lies between Black and Gray. A plain import gives its
        // 16 squares one yarn, while dithering mixes both so that their mean approaches 80. The
        // dithered error must be below half the plain error.
        EXPECT_LT(dithered, plain / 2) << "plain " << plain << ", dithered " << dithered;
    }
}
