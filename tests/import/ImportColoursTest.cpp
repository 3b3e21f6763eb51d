// The picture import's colour mapping: its distance, the nearest candidate,
// the reduction rules, the recolouring and the writing of the design.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "ImportColours.h"
#include "ImportPattern.h"
#include "ImportPicture.h"
#include "catalogue/AvailColors.h"
#include "catalogue/ColourDifference.h"
#include "model/Pattern.h"
#include "model/StitchRecord.h"
#include "support/MessageRecorder.h"

using namespace gemo;

namespace {

ImportCandidates candidatesOf(std::initializer_list<int32_t> colours, int16_t start = 0) {
    ImportCandidates c;
    for (int32_t colour : colours) c.add(colour, c.N() < start);
    c.start = start;
    return c;
}

// Candidates with given used counts (all used).
ImportCandidates counted(std::initializer_list<std::pair<int32_t, int32_t>> colourCounts, int16_t start = 0) {
    ImportCandidates c;
    for (auto [colour, count] : colourCounts) {
        c.add(colour, true);
        c.count.back() = count;
    }
    c.start = start;
    return c;
}

std::vector<int> usedIndexes(const ImportCandidates& c) {
    std::vector<int> v;
    for (int i = 1; i <= c.N(); ++i)
        if (c.used[i]) v.push_back(i);
    return v;
}

}  // namespace

TEST(ImportColourDistance, SquaresEachComponentOver255AndSumsTheDifferences) {
    struct Case {
        int32_t a, b;
        int distance;
    } cases[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255), 765},
        {RGB(128, 0, 0), RGB(0, 0, 0), 64},     // 128 * 128 / 255 = 64.25
        {RGB(0, 200, 0), RGB(0, 100, 0), 118},  // 156.86 -> 157, 39.2 -> 39
        {RGB(10, 20, 30), RGB(10, 20, 30), 0},
        {RGB(255, 0, 0), RGB(0, 0, 255), 510},
        {RGB(1, 1, 1), RGB(7, 7, 7), 0},  // dark differences vanish
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImportColourDistance(c.a, c.b), c.distance) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(ImportColourDistance(c.b, c.a), c.distance);
    }
}

TEST(ImportNearestCandidate, FirstOfEqualDistancesAndOptionallyOnlyUsed) {
    ImportCandidates c = candidatesOf({RGB(200, 0, 0), RGB(0, 0, 200), RGB(200, 0, 0), RGB(190, 10, 10)});
    EXPECT_EQ(NearestCandidate(c, RGB(200, 0, 0), false), 1);
    c.used[3] = 1, c.used[4] = 1;
    EXPECT_EQ(NearestCandidate(c, RGB(200, 0, 0), true), 3);
    EXPECT_EQ(NearestCandidate(ImportCandidates{}, RGB(1, 2, 3), false), 0);
    EXPECT_EQ(NearestCandidate(candidatesOf({RGB(1, 1, 1)}), RGB(1, 2, 3), true), 0);
}

// CIEDE2000 against every candidate in order: the smallest, the earliest of equals.
int16_t fullScanPerceptual(const ImportCandidates& c, int32_t p, bool onlyUsed) {
    double best = std::numeric_limits<double>::infinity();
    int16_t winner = 0;
    const Lab lab = LabOf(p);
    for (int i = 1; i <= c.N(); ++i) {
        if (onlyUsed && !c.used[i]) continue;
        const double d = DeltaE2000(lab, LabOf(c.colour[i]));
        if (d < best) best = d, winner = static_cast<int16_t>(i);
    }
    return winner;
}

ImportCandidates shippedFlossLine() {
    AvailColors catalogue;
    EXPECT_TRUE(catalogue.Initialize(GEMO2_SHIPPED_CATALOGUE));
    catalogue.SetActiveManufacturer(1);
    ImportCandidates c;
    for (int i = 1; i <= catalogue.GetFlossCount(); ++i) c.add(catalogue.GetFlossRGB(i), i % 9 == 0);
    return c;
}

TEST(ImportNearestCandidate, PerceptualSearchFindsWhatAFullScanFinds) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    auto randomColour = [&] { return RGB(byte(rng), byte(rng), byte(rng)); };
    ImportCandidates random;
    for (int i = 0; i < 300; ++i) random.add(randomColour(), i % 3 == 0);
    random.add(random.colour[5], true);  // a repeat: the earlier one wins
    // A small palette: grays, saturated blues and reds where the hue terms
    // weigh most, and repeats.
    ImportCandidates palette;
    for (int32_t colour : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128), RGB(20, 20, 200), RGB(0, 0, 255),
                           RGB(40, 0, 230), RGB(220, 10, 10), RGB(128, 128, 128), RGB(250, 250, 250), RGB(30, 80, 160)})
        palette.add(colour, colour != RGB(0, 0, 255));
    // Close neighbours, so that many differences nearly tie.
    ImportCandidates crowded;
    for (int i = 0; i < 200; ++i) crowded.add(RGB(100 + i % 6, 40 + i / 6 % 6, 180 + i / 36), i % 2 == 0);

    const struct {
        const char* what;
        ImportCandidates candidates;
    } sets[] = {
        {"random yarns", random},
        {"the shipped floss line", shippedFlossLine()},
        {"a palette", palette},
        {"crowded near-ties", crowded},
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.what);
        const ImportCandidates& c = set.candidates;
        ASSERT_GT(c.N(), 5);
        std::vector<int32_t> colours(c.colour.begin() + 1, c.colour.end());  // exact hits
        for (int t = 0; t < 1500; ++t) colours.push_back(randomColour());
        for (int t = 0; t < 300; ++t) colours.push_back(RGB(100 + byte(rng) % 8, 40 + byte(rng) % 8, 178 + byte(rng) % 8));
        for (int32_t p : colours)
            for (bool onlyUsed : {false, true})
                ASSERT_EQ(NearestCandidatePerceptual(c, p, onlyUsed), fullScanPerceptual(c, p, onlyUsed))
                    << std::hex << p << " only used " << onlyUsed;
    }
}

TEST(ImportRecolor, PerceptualPreviewHoldsTheNearestKeptYarnOfEveryPixel) {
    // A 16-bit picture of random colours with erased and near-white pixels,
    // mapped to 20 of the shipped floss line: each pixel shows the earliest
    // CIEDE2000-nearest of the yarns kept.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> five(0, 31);
    ImportImage picture(80, 60);
    for (int32_t& p : picture.pixels) p = RGB(five(rng) * 8, five(rng) * 8, five(rng) * 8);
    picture.at(0, 0) = kEraseWhite;
    picture.at(1, 0) = kNearWhite;
    ImportCandidates c = shippedFlossLine();
    RecolorOptions options;
    options.maxColors = 20;
    options.perceptual = true;
    const RecolorResult r = RecolorImage(picture, c, options);
    EXPECT_EQ(c.usedCount(), 20);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const int32_t p = picture.pixels[i];
        if (p == kEraseWhite) {
            EXPECT_EQ(r.index[i], 0);
            continue;
        }
        const int16_t k = fullScanPerceptual(c, p == kNearWhite ? kEraseWhite : p, true);
        ASSERT_EQ(r.index[i], k) << i;
        EXPECT_EQ(r.preview.pixels[i], c.colour[k] == kEraseWhite ? kNearWhite : c.colour[k]);
    }
}

TEST(ImportReduceColors, DropsAColourUnderOnePercentOnlyBelow999Pixels) {
    // 200,000 pixels: 1,500 is under one percent but not below 999, so it is
    // merged into its closest colour instead of dropped.
    ImportCandidates c = counted({{RGB(0, 0, 0), 100000}, {RGB(255, 255, 0), 98500}, {RGB(250, 250, 10), 1500}});
    ReduceColors(c);
    EXPECT_EQ(usedIndexes(c), (std::vector<int>{1, 2}));
    EXPECT_EQ(c.count[2], 100000);  // the smaller merged into the larger
    EXPECT_EQ(c.count[3], 0);

    // 998 of 200,000 is dropped outright and its pixels go nowhere.
    c = counted({{RGB(0, 0, 0), 100000}, {RGB(255, 255, 0), 98012}, {RGB(0, 0, 255), 998}, {RGB(0, 0, 250), 990}});
    ReduceColors(c);
    EXPECT_EQ(usedIndexes(c), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.count[4], 990);
    EXPECT_EQ(c.count[1] + c.count[2] + c.count[3], 200000 - 990);

    // Under 999 but not under one percent: the closest pair is merged.
    c = counted({{RGB(0, 0, 0), 300}, {RGB(10, 0, 0), 200}, {RGB(255, 255, 255), 500}});
    ReduceColors(c);
    EXPECT_EQ(usedIndexes(c), (std::vector<int>{1, 3}));
    EXPECT_EQ(c.count[1], 500);
}

TEST(ImportReduceColors, ClosestPairMergesSmallerIntoLargerAndFixedColoursStay) {
    // j runs over the later candidates, k over all: the pair (2, 3) is
    // closest; 3 holds more, so 2 goes.
    ImportCandidates c = counted({{RGB(0, 0, 0), 5000}, {RGB(200, 200, 0), 4000}, {RGB(205, 200, 0), 4500}});
    ReduceColors(c);
    EXPECT_EQ(usedIndexes(c), (std::vector<int>{1, 3}));
    EXPECT_EQ(c.count[3], 8500);

    // Candidate 1 is fixed (the open palette's): it stays even though it
    // holds fewer pixels, and takes the other's count.
    c = counted({{RGB(200, 200, 0), 1000}, {RGB(205, 200, 0), 4500}, {RGB(0, 0, 0), 5000}}, 1);
    ReduceColors(c);
    EXPECT_EQ(usedIndexes(c), (std::vector<int>{1, 3}));
    EXPECT_EQ(c.count[1], 5500);

    // A fixed colour with few pixels is never dropped as under one percent.
    c = counted({{RGB(9, 9, 9), 1}, {RGB(0, 0, 0), 50000}, {RGB(255, 255, 255), 50000}}, 1);
    c.used[1] = 1;
    ReduceColors(c);
    EXPECT_TRUE(c.used[1]);
    EXPECT_EQ(c.usedCount(), 2);
}

TEST(ImportMaximumColors, OneLeavesOneColourAndMoreThan100IsRefused) {
    ImportImage picture(30, 10);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 10; ++y) picture.at(x, y) = x < 10 ? RGB(250, 0, 0) : x < 20 ? RGB(0, 250, 0) : RGB(0, 0, 250);
    ImportCandidates c = candidatesOf({RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(128, 128, 128)});
    RecolorOptions options;
    options.maxColors = 1;
    const RecolorResult r = RecolorImage(picture, c, options);
    EXPECT_EQ(c.usedCount(), 1);
    for (int32_t p : r.preview.pixels) EXPECT_EQ(p, r.preview.pixels[0]);

    EXPECT_EQ(CheckMaximumColors(101, 0, false), "Pattern can contain no more than 100 colors");
    EXPECT_EQ(CheckMaximumColors(0, 0, false), "Pattern must contain at least one color");
    EXPECT_EQ(CheckMaximumColors(100, 0, false), "");
    EXPECT_EQ(CheckMaximumColors(3, 5, true), "You must import to at least the 5 colors in your current palette");
    EXPECT_EQ(CheckMaximumColors(3, 5, false), "");
}

TEST(ImportRecolor, WhiteBecomesStitchesAndOnlyErasedPixelsStayEmpty) {
    // Near white stands for the picture's white; pure white is erased.
    ImportImage picture(3, 2, kNearWhite);
    picture.at(1, 0) = kEraseWhite;
    picture.at(2, 1) = RGB(10, 10, 10);
    ImportCandidates c = candidatesOf({RGB(0, 0, 0), RGB(255, 255, 255), RGB(240, 240, 240)});
    RecolorOptions options;
    const RecolorResult r = RecolorImage(picture, c, options);
    EXPECT_EQ(r.preview.at(1, 0), kEraseWhite);
    EXPECT_EQ(r.index[1], 0);
    // Near white matches the white yarn, which the preview shows as near white.
    EXPECT_EQ(r.preview.at(0, 0), kNearWhite);
    EXPECT_EQ(r.index[0], 2);
    EXPECT_EQ(r.preview.at(2, 1), RGB(0, 0, 0));
    EXPECT_EQ(c.count[2], 4);

    Pattern pattern;
    ImportWriteSettings settings;
    settings.descriptions = {"", "Black", "White", "Off White"};
    CreateThePattern(pattern, r.preview, c, settings);
    EXPECT_EQ(pattern.GetPatternWidth(), 3);
    ASSERT_EQ(pattern.Pal.GetEntriesCount(), 2);
    EXPECT_EQ(pattern.Pal.GetFlossRGB(2), RGB(255, 255, 255));
    EXPECT_EQ(pattern.Pal.GetFlossShortDesc(2), "White");
    EXPECT_EQ(pattern.StitchCount(), 5);
    // The tent stitch of square (x, y) runs from (x - 1, y) to (x, y - 1).
    auto entryAt = [&](int x, int y) {
        for (const StitchRecord& s : pattern.stitches())
            if (s.EndX == x && s.StartY == y) return int(s.PalIndex);
        return 0;
    };
    EXPECT_EQ(entryAt(2, 1), 0);  // the erased square
    EXPECT_EQ(entryAt(1, 1), 2);
    EXPECT_EQ(entryAt(3, 2), 1);
}

TEST(ImportRecolor, DespeckleGivesALoneStitchItsNeighboursColour) {
    ImportImage picture(5, 4, RGB(0, 0, 200));
    picture.at(2, 1) = RGB(200, 0, 0);                             // alone
    picture.at(0, 3) = RGB(0, 200, 0), picture.at(1, 3) = RGB(0, 200, 0);  // a pair stays
    ImportCandidates c = candidatesOf({RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)});
    RecolorOptions options;
    options.despeckle = true;
    const RecolorResult r = RecolorImage(picture, c, options);
    EXPECT_EQ(r.preview.at(2, 1), RGB(0, 0, 200));
    EXPECT_EQ(r.preview.at(0, 3), RGB(0, 200, 0));
    EXPECT_EQ(usedIndexes(c), (std::vector<int>{2, 3}));  // red holds no stitch now
}

TEST(ImportCreatePattern, EveryPixelBecomesATentStitchFirstRowAndColumnIncluded) {
    testsupport::MessageRecorder quiet;
    ImportImage preview(2, 2, RGB(0, 0, 0));
    ImportCandidates c = candidatesOf({RGB(0, 0, 0)});
    c.used[1] = 1;
    Pattern pattern;
    CreateThePattern(pattern, preview, c, ImportWriteSettings{});
    ASSERT_EQ(pattern.StitchCount(), 4);
    const StitchRecord& first = pattern.stitch(1);
    EXPECT_EQ(first.StitchType, STITCH_TENT);
    EXPECT_EQ(first.StartX, 0);
    EXPECT_EQ(first.StartY, 1);
    EXPECT_EQ(first.EndX, 1);
    EXPECT_EQ(first.EndY, 0);
}

TEST(ImportCreatePattern, EditBoxPlacesTheTopLeftPixelAtTheBoxCorner) {
    testsupport::MessageRecorder quiet;
    Pattern pattern;
    pattern.Initialize(60, 50, 7, 7);
    const int16_t before = pattern.Pal.GetEntriesCount();
    ImportImage preview(20, 20, RGB(200, 0, 0));
    ImportCandidates c = candidatesOf({RGB(200, 0, 0)});
    c.used[1] = 1;
    ImportWriteSettings settings;
    settings.useEditBox = true;
    settings.boxLeft = 21, settings.boxTop = 11;
    CreateThePattern(pattern, preview, c, settings);
    EXPECT_EQ(pattern.GetPatternWidth(), 60);  // the design keeps its size and palette
    EXPECT_EQ(pattern.Pal.GetEntriesCount(), before + 1);
    ASSERT_EQ(pattern.StitchCount(), 400);
    const StitchRecord& first = pattern.stitch(1);
    EXPECT_EQ(first.EndX, 21);  // the tent stitch of square (21, 11)
    EXPECT_EQ(first.StartY, 11);
    for (const StitchRecord& s : pattern.stitches()) {
        EXPECT_GE(s.EndX, 21);
        EXPECT_LE(s.EndX, 40);
        EXPECT_GE(s.StartY, 11);
        EXPECT_LE(s.StartY, 30);
        EXPECT_EQ(s.PalIndex, before + 1);
    }
}

TEST(ImportCreatePattern, APaletteFileWithoutEditBoxReplacesThePaletteWhole) {
    testsupport::MessageRecorder quiet;
    Palette file;
    file.ClearPalette();
    file.AddPaletteEntry(RGB(0, 0, 0), "Black", -1);
    file.AddPaletteEntry(RGB(0, 255, 0), "Green", -1);
    file.AddPaletteEntry(RGB(255, 0, 0), "Red", -1);
    ImportImage picture(2, 1, RGB(250, 0, 0));
    ImportCandidates c = candidatesOf({RGB(0, 0, 0), RGB(0, 255, 0), RGB(255, 0, 0)});
    RecolorOptions options;
    options.maxColors = 3;
    const RecolorResult r = RecolorImage(picture, c, options);
    Pattern pattern;
    ImportWriteSettings settings;
    settings.mapTo = ImportWriteSettings::MapTo::YarnPalette;
    settings.paletteFile = true;
    settings.wizardPalette = &file;
    CreateThePattern(pattern, r.preview, c, settings);
    ASSERT_EQ(pattern.Pal.GetEntriesCount(), 3);
    EXPECT_EQ(pattern.Pal.GetFlossShortDesc(2), "Green");
    EXPECT_EQ(pattern.stitch(1).PalIndex, 3);
}

// Erased pixels take no part in resizing or in the edge filter: beside an
// erased area the kept pixels keep their own colour, with no pale fringe
// from the erased white.
TEST(ImportPicture, ErasedPixelsLendNoColourToTheirNeighbours) {
    // Red (at the import's depth, so rounding by one stays in its colour)
    // on the left, erased on the right.
    const QRgb red = qRgb(206, 0, 0);
    QImage picture(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) picture.setPixel(x, y, x < 21 ? red : qRgb(255, 255, 255));
    const struct {
        const char* what;
        QImage result;
    } cases[] = {
        {"smooth resize down", ResizePicture(picture, 13, 11, true)},
        {"smooth resize up", ResizePicture(picture, 70, 50, true)},
        {"plain resize", ResizePicture(picture, 13, 11, false)},
        {"edge enhance", AdjustPicture(picture, ColorAdjustment::EdgeEnhance, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int kept = 0, erased = 0;
        for (int y = 0; y < c.result.height(); ++y)
            for (int x = 0; x < c.result.width(); ++x) {
                const QRgb p = c.result.pixel(x, y) | 0xFF000000u;
                if (p == qRgb(255, 255, 255)) {
                    ++erased;
                    continue;
                }
                ++kept;
                ASSERT_EQ(p, red) << x << "," << y << ": " << qRed(p) << " " << qGreen(p) << " " << qBlue(p);
            }
        // About half of the picture stays, half stays erased.
        EXPECT_GT(kept, c.result.width() * c.result.height() * 2 / 5);
        EXPECT_GT(erased, c.result.width() * c.result.height() * 2 / 5);
    }
}
