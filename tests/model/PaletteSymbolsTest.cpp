// Palette symbols: the automatic choice by palette order, the user's choice
// with no two entries alike, and their place in the pattern file after the
// cut lines (nothing there while the symbols are the automatic ones).
#include <gtest/gtest.h>

#include <set>

#include "model/BinaryIO.h"
#include "model/Pattern.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

using namespace gemo;
using testsupport::MessageRecorder;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {

std::vector<int> symbolsOf(const Palette& p) {
    std::vector<int> out;
    for (int i = 1; i <= p.GetEntriesCount(); ++i) out.push_back(p.GetSymbol(i));
    return out;
}

Pattern sample() {
    Pattern p;
    p.Initialize(20, 20, 7, 7);
    p.Title = "Buff and Gold";
    p.SetStitchByType(STITCH_TENT, 5, 5, 5, 3);
    p.SetStitchByType(STITCH_FKNOT, 6, 6, 5, 4);
    p.logAutoOutlines(1, 1, 1, 10);
    return p;
}

}  // namespace

TEST(PaletteSymbols, EveryEntryHasItsOwnSymbolWhateverIsChanged) {
    Palette p;
    ASSERT_EQ(p.GetEntriesCount(), 20);
    EXPECT_EQ(p.GetSymbol(1), 0);
    EXPECT_EQ(p.GetSymbol(20), 19);
    EXPECT_EQ(p.GetSymbol(0), -1);
    EXPECT_EQ(p.GetSymbol(21), -1);
    EXPECT_FALSE(p.hasOwnSymbols());

    // Taking a symbol another entry has gives that entry the old one.
    p.SetChanged(false);
    p.SetSymbol(3, 7);
    EXPECT_TRUE(p.IsChanged());
    EXPECT_EQ(p.GetSymbol(3), 7);
    EXPECT_EQ(p.GetSymbol(8), 2);
    EXPECT_TRUE(p.hasOwnSymbols());
    // Out of range: nothing happens.
    p.SetSymbol(3, Palette::kSymbolCount);
    p.SetSymbol(21, 5);
    EXPECT_EQ(p.GetSymbol(3), 7);

    // Removing an entry leaves the others' symbols as they were; a new entry
    // takes the first symbol no entry has.
    p.RemovePaletteEntry(1);
    EXPECT_EQ(p.GetSymbol(2), 7);
    EXPECT_EQ(p.GetSymbol(7), 2);
    p.AddPaletteEntry(0x123456, "Buff", -1);
    EXPECT_EQ(p.GetSymbol(20), 0);
    const std::vector<int> all = symbolsOf(p);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size());

    // Removing an entry from the middle of an automatic palette keeps the
    // later entries' symbols too.
    Palette q;
    q.RemovePaletteEntry(5);
    EXPECT_EQ(q.GetSymbol(5), 5);
    // Exchanging back to the automatic symbols forgets the choice.
    Palette r;
    r.SetSymbol(1, 2);
    r.SetSymbol(1, 0);
    EXPECT_FALSE(r.hasOwnSymbols());

    // Copies keep the symbols; clearing makes them automatic again.
    Palette copy;
    p.CreateCopy(copy);
    EXPECT_EQ(symbolsOf(copy), all);
    Palette block;
    CopyPalette(p, block);
    EXPECT_EQ(symbolsOf(block), all);
    p.ClearPalette();
    p.AddPaletteEntry(1, "One", -1);
    EXPECT_EQ(p.GetSymbol(1), 0);
    EXPECT_FALSE(p.hasOwnSymbols());
}

TEST(PaletteSymbols, FileWithoutChosenSymbolsIsWrittenAsBeforeAndReadSymbolsRoundTrip) {
    TempDir dir;
    Pattern plain = sample();
    ASSERT_EQ(plain.Save(dir.file("plain.GMP")), 0);
    const Bytes plainBytes = readBytes(dir.file("plain.GMP"));
    // The documented layout, nothing after the cut lines.
    const size_t k = plain.Pal.GetFontName().size();
    EXPECT_EQ(plainBytes.size(), 1529 + k + plain.Title.size() + 2 * 17 + 8);
    Pattern again;
    ASSERT_EQ(again.Load(dir.file("plain.GMP")), 0);
    EXPECT_FALSE(again.Pal.hasOwnSymbols());
    ASSERT_EQ(again.Save(dir.file("plain2.GMP")), 0);
    EXPECT_EQ(readBytes(dir.file("plain2.GMP")), plainBytes);

    Pattern chosen = sample();
    chosen.Pal.SetSymbol(1, 42);
    chosen.Pal.SetSymbol(16, 99);
    const std::vector<int> symbols = symbolsOf(chosen.Pal);
    ASSERT_EQ(chosen.Save(dir.file("chosen.GMP")), 0);
    const Bytes chosenBytes = readBytes(dir.file("chosen.GMP"));
    // Everything a reader that stops after the cut lines sees is unchanged.
    ASSERT_EQ(chosenBytes.size(), plainBytes.size() + Pattern::kSymbolsMagicLength + 2 + 2 * 20);
    EXPECT_TRUE(std::equal(plainBytes.begin(), plainBytes.end(), chosenBytes.begin()));
    EXPECT_EQ(std::string(chosenBytes.begin() + static_cast<long>(plainBytes.size()),
                          chosenBytes.begin() + static_cast<long>(plainBytes.size() + Pattern::kSymbolsMagicLength)),
              Pattern::kSymbolsMagic);

    Pattern read;
    ASSERT_EQ(read.Load(dir.file("chosen.GMP")), 0);
    EXPECT_FALSE(read.IsChanged());
    EXPECT_EQ(symbolsOf(read.Pal), symbols);
    EXPECT_EQ(read.stitches(), chosen.stitches());
    EXPECT_EQ(read.GetAutoOutlineCount(), 1);
    ASSERT_EQ(read.Save(dir.file("chosen2.GMP")), 0);
    EXPECT_EQ(readBytes(dir.file("chosen2.GMP")), chosenBytes);
}

TEST(PaletteSymbols, ASymbolsBlockThatDoesNotFitThePaletteIsIgnored) {
    TempDir dir;
    MessageRecorder messages;
    Pattern plain = sample();
    ASSERT_EQ(plain.Save(dir.file("plain.GMP")), 0);
    const Bytes plainBytes = readBytes(dir.file("plain.GMP"));

    auto withBlock = [&](int16_t count, std::vector<int16_t> symbols, size_t cut = 0) {
        BinaryWriter w;
        w.raw(Pattern::kSymbolsMagic);
        w.i16(count);
        for (int16_t s : symbols) w.i16(s);
        Bytes out = plainBytes;
        out.insert(out.end(), w.bytes().begin(), w.bytes().end() - static_cast<long>(cut));
        return out;
    };
    std::vector<int16_t> good;
    for (int16_t i = 0; i < 20; ++i) good.push_back(static_cast<int16_t>(19 - i));
    std::vector<int16_t> twice = good;
    twice[3] = twice[4];
    std::vector<int16_t> outside = good;
    outside[0] = Palette::kSymbolCount;
    std::vector<int16_t> negative = good;
    negative[0] = -1;
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"too few symbols", withBlock(19, std::vector<int16_t>(good.begin(), good.end() - 1))},
        {"count above the palette", withBlock(21, good)},
        {"cut short", withBlock(20, good, 3)},
        {"a symbol twice", withBlock(20, twice)},
        {"a symbol the program does not draw", withBlock(20, outside)},
        {"a negative symbol", withBlock(20, negative)},
        {"something else after the cut lines", [&] {
             Bytes b = plainBytes;
             b.insert(b.end(), 40, 'x');
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(dir.file("odd.GMP"), c.bytes);
        Pattern p;
        ASSERT_EQ(p.Load(dir.file("odd.GMP")), 0);
        EXPECT_FALSE(p.Pal.hasOwnSymbols());
        EXPECT_EQ(p.Pal.GetSymbol(1), 0);
        EXPECT_EQ(p.StitchCount(), 2);
    }
    EXPECT_TRUE(messages.texts().empty());

    writeBytes(dir.file("good.GMP"), withBlock(20, good));
    Pattern p;
    ASSERT_EQ(p.Load(dir.file("good.GMP")), 0);
    EXPECT_EQ(p.Pal.GetSymbol(1), 19);
    EXPECT_EQ(p.Pal.GetSymbol(20), 0);
}
