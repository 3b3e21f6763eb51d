// The palette: start-up colours and their grays, the nearest colour, and the
// palette files.
#include <functional>
#include <gtest/gtest.h>

#include "model/Colour.h"
#include "model/FileIO.h"
#include "model/Options.h"
#include "model/Palette.h"
#include "model/Pattern.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

using namespace gemo;
using testsupport::MessageRecorder;
using testsupport::TempDir;

TEST(Palette, StartupPaletteHasTheTwentyColoursAndTheirGrays) {
    const std::pair<const char*, int> expected[] = {
        {"Black", 0},      {"White", 255},  {"Red", 54},     {"Green", 67},        {"Blue", 81},
        {"Light Blue", 215}, {"Yellow", 174}, {"Orange", 134}, {"Purple", 121},      {"Brown", 107},
        {"Pink", 228},     {"Sand", 242},   {"Silver", 161}, {"Violet", 188},      {"Peach", 201},
        {"Gold", 148},     {"Walnut", 27},  {"Forest Green", 13}, {"Deep Purple", 40}, {"Deep Blue", 94}};
    Palette p;
    // Stopping here when the count is not 20 keeps the loop below from reading past the twenty
    // expected pairs.
    ASSERT_EQ(p.GetEntriesCount(), 20);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(p.GetFlossShortDesc(i), expected[i - 1].first);
        const int v = expected[i - 1].second;
        EXPECT_EQ(p.GetFlossGrayScaleRGB(i), RGB(v, v, v)) << expected[i - 1].first;
    }
    // Entry 3 "Red" reads back as 0x0000FF, so red sits in the lowest byte of the packed value.
    // Entry 8 "Orange" is 0x0066FF, which is red 255 and green 102.
    EXPECT_EQ(p.GetFlossRGB(3), 0x0000FF);
    EXPECT_EQ(p.GetFlossRGB(8), 0x0066FF);
    // A freshly built palette counts as unchanged.
    EXPECT_FALSE(p.IsChanged());
    // Manufacturer texts are kept at ten characters. "Needloft  " is padded to ten, and an index
    // with no manufacturer, such as 4, gives an empty string.
    EXPECT_EQ(p.GetManuDesc(1), "Needloft  ");
    EXPECT_EQ(p.GetManuDesc(2), "Basic Colo");
    EXPECT_EQ(p.GetManuDesc(4), "");
}

TEST(Palette, GraysFollowRankWithTheExchangeSortOrderForTies) {
    Palette p;
    // ClearPalette empties the list, so the entries added next are numbered from 1. A gray of -1
    // means no gray has been assigned.
    p.ClearPalette();
    p.AddPaletteEntry(RGB(200, 0, 0), "a", -1);
    EXPECT_EQ(p.AutoSetGrayScaleColors(), 0);
    EXPECT_EQ(p.GetFlossGrayScaleRGB(1), RGB(0, 0, 0));  // a single entry is black
    // Lightnesses 50, 10, 50, 10: the exchange sort yields the order 2, 4, 3, 1,
    // so entry 3 gets a darker gray than entry 1 although they are equally light.
    p.ClearPalette();
    // Each gray's lightness is its own component. Ranks spread over 0..255 in steps of 255 / (4 -
    // 1) = 85, which gives 0, 85, 170 and 255.
    for (int l : {50, 10, 50, 10}) p.AddPaletteEntry(RGB(l, l, l), "x", -1);
    p.AutoSetGrayScaleColors();
    EXPECT_EQ(p.GetFlossGrayScaleRGB(2), RGB(0, 0, 0));
    EXPECT_EQ(p.GetFlossGrayScaleRGB(4), RGB(85, 85, 85));
    EXPECT_EQ(p.GetFlossGrayScaleRGB(3), RGB(170, 170, 170));
    EXPECT_EQ(p.GetFlossGrayScaleRGB(1), RGB(255, 255, 255));
}

// Entries made by a picture import or a re-match have no gray colour yet:
// they are drawn in the gray "Assign all Gray Scale Values" would give them,
// never white, and the palette's bytes stay as they are until one is assigned.
TEST(Palette, EntriesWithoutAGrayAreDrawnInTheAutomaticGray) {
    Palette p;
    p.ClearPalette();
    p.AddPaletteEntry(RGB(200, 0, 0), "Red", -1);                 // lightness 67
    p.AddPaletteEntry(RGB(10, 10, 10), "Coal", RGB(77, 77, 77));  // assigned: kept
    p.AddPaletteEntry(RGB(250, 250, 250), "Snow", -1);            // 250
    p.AddPaletteEntry(RGB(100, 100, 100), "Slate", -1);           // 100
    // The flag is reset after the adds, so the later IsChanged check sees only what drawing in
    // gray does.
    p.SetChanged(false);
    BinaryWriter before;
    // The saved bytes are captured before any gray is asked for, to show later that drawing wrote
    // nothing into them.
    p.writeBlock(before);
    struct Case {
        const char* step;
        std::function<void(Palette&)> change;
        int grays[4];
    };
    // Worked trace of "as made": the lightnesses are Coal 10, Red 67, Slate 100 and Snow 250,
    // ranked 0, 85, 170 and 255. Coal keeps its assigned 77, giving 85, 77, 255, 170. After Slate
    // becomes black the order is Slate, Coal, Red, Snow, so Red moves to 170.
    const Case cases[] = {
        {"as made", nullptr, {85, 77, 255, 170}},
        // The rule follows the colours: Slate turned black is now the darkest.
        {"recoloured", [](Palette& q) { q.ChangePaletteEntry(4, RGB(0, 0, 0), "Slate", -1); }, {170, 77, 255, 0}},
        {"assigned", [](Palette& q) { q.setGrayScale(1, RGB(5, 5, 5)); }, {5, 77, 255, 0}},
    };
    for (const Case& c : cases) {
        // The cases share one palette and run in order, so "assigned" still sees the recoloured
        // Slate.
        if (c.change) c.change(p);
        for (int i = 1; i <= 4; ++i) {
            const int v = c.grays[i - 1];
            EXPECT_EQ(p.GetFlossGrayScaleRGB(i), RGB(v, v, v)) << c.step << ", entry " << i;
        }
        // Only the unchanged case compares bytes, because the other steps really alter the
        // palette.
        if (!c.change) {
            // Drawing in gray changed nothing that is saved.
            BinaryWriter after;
            p.writeBlock(after);
            EXPECT_EQ(after.bytes(), before.bytes());
            EXPECT_FALSE(p.IsChanged());
        }
    }
    // Snow, at index 2, was never assigned, so its stored gray stays -1 after every draw.
    EXPECT_EQ(p.entries()[2].grayColor, -1);
}

TEST(Palette, GetClosestComparesSquaredComponents) {
    Palette p;
    // The start-up entries are compared by the sum of squared component differences. Index 17 is
    // Walnut in the start-up list.
    EXPECT_EQ(p.GetClosest(RGB(250, 5, 5)), 3);
    EXPECT_EQ(p.GetClosest(RGB(0, 0, 0)), 1);
    EXPECT_EQ(p.GetClosest(RGB(250, 250, 250)), 2);
    EXPECT_EQ(p.GetClosest(RGB(100, 50, 0)), 17);
    p.ClearPalette();
    // An empty palette gives 0, which no entry has, since entries start at 1.
    EXPECT_EQ(p.GetClosest(RGB(250, 5, 5)), 0);
    // Equal distances: the earlier entry wins.
    p.AddPaletteEntry(RGB(10, 0, 0), "first", -1);
    p.AddPaletteEntry(RGB(10, 0, 0), "second", -1);
    // Both entries are at distance 2² = 4. The first one wins, so a later entry must be strictly
    // closer to replace it.
    EXPECT_EQ(p.GetClosest(RGB(12, 0, 0)), 1);
}

TEST(Palette, AccessorsOutsideTheRangeGiveNothing) {
    Palette p;
    // Indices 0 and 21 lie outside 1..20 and give 0 or an empty string.
    EXPECT_EQ(p.GetFlossRGB(0), 0);
    EXPECT_EQ(p.GetFlossRGB(21), 0);
    EXPECT_EQ(p.GetFlossShortDesc(21), "");
    p.SetChanged(false);
    // A setter with an index out of range does nothing, not even mark the palette changed.
    p.SetFlossDesc(21, "x");
    EXPECT_FALSE(p.IsChanged());
    // An in-range set marks the palette changed, even though the stored text is cut to ten
    // characters.
    p.SetManuDesc(2, "Basic Colors");
    EXPECT_EQ(p.GetManuDesc(2), "Basic Colo");
    EXPECT_TRUE(p.IsChanged());
    p.RemovePaletteEntry(25);
    EXPECT_EQ(p.GetEntriesCount(), 20);
}

TEST(Palette, EightBitDisplaysGetPaletteRelativeColours) {
    Palette p;
    // screenBitsPerPixel is global, so it is set back to 32 before the copy's checks. At 8 bits
    // the colour carries 0x02 in its top byte.
    screenBitsPerPixel() = 8;
    EXPECT_EQ(p.GetFlossRGB(3), 0x020000FF);
    Palette copy;
    CopyPalette(p, copy);
    screenBitsPerPixel() = 32;
    EXPECT_EQ(copy.entries()[2].color, 0x020000FF);
    // The copy holds the 0x02-marked value itself and no assigned gray.
    EXPECT_EQ(copy.entries()[2].grayColor, -1);
}

TEST(PaletteFile, RoundTripsAndHasTheDocumentedLength) {
    TempDir dir;
    Palette p;
    p.SetSymbolFont("Arial", true, false);
    // The 0x80 byte checks that descriptions are kept as raw bytes and not re-encoded.
    p.SetFlossDesc(5, "Blue \x80 yarn");
    ASSERT_EQ(p.SaveToDisk(dir.file("p.GMYarn")), 0);
    const auto bytes = testsupport::readBytes(dir.file("p.GMYarn"));
    // The 20 start-up entries with the font "Arial" make 1228 bytes, starting with the
    // 25-character magic.
    EXPECT_EQ(bytes.size(), 1228u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 25), "GMS FLOSS PALETTE 1!!!!!!");

    Palette q;
    // q is emptied first, so all 20 entries must come from the file.
    q.ClearPalette();
    ASSERT_TRUE(q.LoadFromDisk(dir.file("p.GMYarn")));
    EXPECT_EQ(q.GetEntriesCount(), 20);
    EXPECT_EQ(q.GetFlossShortDesc(5), "Blue \x80 yarn");
    EXPECT_EQ(q.GetFontName(), "Arial");
    EXPECT_TRUE(q.GetFontBold());
    ASSERT_EQ(q.SaveToDisk(dir.file("q.GMYarn")), 0);
    // Saving the loaded palette again gives identical bytes, so nothing is lost or reordered.
    EXPECT_EQ(testsupport::readBytes(dir.file("q.GMYarn")), bytes);
}

TEST(PaletteFile, OldFormatAndForeignFiles) {
    TempDir dir;
    MessageRecorder messages;
    // Two old records: the second has all three 16-bit values zero and is skipped.
    BinaryWriter old;
    // An old record is a 32-bit colour, three 16-bit values, 25 characters of text and a final
    // 16-bit value.
    old.i32(RGB(1, 2, 3));
    old.i16(1), old.i16(0), old.i16(0);
    old.fixedText("  Old Red", 25);
    old.i16(0);
    old.i32(RGB(4, 5, 6));
    old.i16(0), old.i16(0), old.i16(0);
    old.fixedText("Skipped", 25);
    old.i16(0);
    testsupport::writeBytes(dir.file("old.fls"), old.bytes());

    Palette p;
    // An old palette is read, yet the load reports failure as before.
    EXPECT_FALSE(p.LoadFromDisk(dir.file("old.fls")));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(p.GetEntriesCount(), 1);
    // Leading spaces are dropped on reading, so "  Old Red" becomes "Old Red".
    EXPECT_EQ(p.GetFlossShortDesc(1), "Old Red");
    EXPECT_EQ(p.entries()[0].grayColor, -1);  // read without a gray colour

    // Three bytes match neither format. This is the one case reported, and the palette keeps the
    // entry read before.
    testsupport::writeBytes(dir.file("odd.fls"), {1, 2, 3});
    EXPECT_FALSE(p.LoadFromDisk(dir.file("odd.fls")));
    ASSERT_EQ(messages.texts(), std::vector<std::string>{"Invalid File Format"});
    EXPECT_EQ(p.GetEntriesCount(), 1);
}

TEST(PaletteFile, DamagedFilesAreRefusedAndLeaveThePaletteAsItWas) {
    TempDir dir;
    MessageRecorder messages;
    Palette good;
    ASSERT_EQ(good.SaveToDisk(dir.file("good.GMYarn")), 0);
    auto bytes = testsupport::readBytes(dir.file("good.GMYarn"));

    struct Case {
        const char* name;
        size_t offset;
        std::vector<unsigned char> patch;
        // A truncateTo of 0 keeps the file's full length.
        size_t truncateTo;
    };
    const Case cases[] = {
        {"count beyond the file", 25, {0xFF, 0x7F}, 0},
        {"negative font name length", 57, {0xFF, 0xFF}, 0},
        {"truncated in the entries", 0, {}, 500},
    };
    for (const Case& c : cases) {
        auto damaged = bytes;
        std::copy(c.patch.begin(), c.patch.end(), damaged.begin() + static_cast<long>(c.offset));
        if (c.truncateTo) damaged.resize(c.truncateTo);
        testsupport::writeBytes(dir.file("bad.GMYarn"), damaged);
        Palette p;
        p.ClearPalette();
        // This marker entry shows that a refused load leaves the palette untouched.
        p.AddPaletteEntry(RGB(9, 9, 9), "mine", 5);
        messages.shown.clear();
        EXPECT_FALSE(p.LoadFromDisk(dir.file("bad.GMYarn"))) << c.name;
        EXPECT_EQ(messages.shown.size(), 1u) << c.name;
        ASSERT_EQ(p.GetEntriesCount(), 1) << c.name;
        EXPECT_EQ(p.GetFlossShortDesc(1), "mine");
    }
}

TEST(Palette, StartupPaletteComesFromTheDefaultFileWhenThere) {
    TempDir dir;
    // options() is global, so DataFolder is cleared before the asserts. Otherwise a failing assert
    // would leave later tests reading this folder.
    options().DataFolder = dir.path().string();
    Palette custom;
    custom.ClearPalette();
    custom.AddPaletteEntry(RGB(1, 1, 1), "Only", 0);
    ASSERT_EQ(custom.SaveToDisk(joinPath(options().DataFolder, "Default.GMYarn")), 0);
    // Building a palette reads Default.GMYarn from DataFolder when the file exists.
    Palette p;
    options().DataFolder.clear();
    ASSERT_EQ(p.GetEntriesCount(), 1);
    EXPECT_EQ(p.GetFlossShortDesc(1), "Only");
    EXPECT_FALSE(p.IsChanged());
}

TEST(Palette, ADamagedDefaultFileIsReportedOnceByName) {
    TempDir dir;
    options().DataFolder = dir.path().string();
    const std::string file = joinPath(options().DataFolder, "Default.GMYarn");
    Palette custom;
    // custom has the 20 start-up entries plus this one, so cutting the last 10 bytes damages only
    // the 21st colour.
    custom.AddPaletteEntry(RGB(1, 1, 1), "Extra", 0);
    ASSERT_EQ(custom.SaveToDisk(file), 0);
    std::vector<unsigned char> bytes = testsupport::readBytes(file);
    bytes.resize(bytes.size() - 10);  // the last colour is cut short
    testsupport::writeBytes(file, bytes);

    MessageRecorder messages;
    // Starting, opening a pattern and making a new one each build the
    // start-up palette.
    for (int i = 0; i < 3; ++i) {
        Palette p;
        EXPECT_EQ(p.GetEntriesCount(), 20);
        Pattern design;
        design.Initialize(10, 10, 7, 7);
    }
    options().DataFolder.clear();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Warning);
    // rfind(..., 0) == 0 tests for a prefix, since the reason after the colon is not fixed.
    EXPECT_EQ(messages.shown[0].text.rfind("The default palette file " + file + " could not be read: ", 0), 0u)
        << messages.shown[0].text;
}
