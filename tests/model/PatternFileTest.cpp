// Pattern files: the exact layout, both versions, round trips, the backup
// rule, and damaged or foreign files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "model/BinaryIO.h"
#include "model/FileCommands.h"
#include "model/FileIO.h"
#include "model/Pattern.h"
#include "model/Version.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

using namespace gemo;
using testsupport::MessageRecorder;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {

// The sample design is 40 by 30 squares with meshes of 7 and 10. It has texts holding high bytes
// and a CRLF, three stitches and two cut lines, which together cover every variable-length part of
// the file.
Pattern sample() {
    Pattern p;
    p.Initialize(40, 30, 7, 10);
    p.Author = "Ann \x93Quoted\x94";
    p.CopyRight = "(c) 2026";
    p.Title = "Star";
    p.Fabric = "7-mesh";
    p.Instructions = "Line one\r\nLine two";
    p.SetStitchByType(STITCH_TENT, 5, 5, 5, 3);
    p.SetStitchByType(STITCH_FKNOT, 6, 6, 1, 4);
    int16_t a = 2, b = 2, c = 9, d = 7;
    p.SetLongStitch(a, b, c, d, 5);
    p.logAutoOutlines(1, 1, 1, 20);
    p.logAutoOutlines(1, 20, 30, 20);
    return p;
}

// A version 1 file: no version or header words, no cut lines.
Bytes versionOneFile(const Pattern& source) {
    // toBytes is called on a copy, so the source can stay const.
    Pattern copy = source;
    Bytes v2 = copy.toBytes();
    BinaryWriter w;
    // Version 1 starts with its magic padded to 256 bytes, followed by two zero 32-bit words
    // instead of version 2's six.
    w.fixedText(Pattern::kMagicV1, 256);
    w.i32(0), w.i32(0);
    // From the sizes to the end of the stitches, the layout is the same.
    const size_t sizesAt = 256 + 24;
    // A version 2 file ends with the cut lines, 8 bytes each, then a 4-byte count. Slicing up to
    // this point drops both, keeping everything from the sizes through the stitches.
    const size_t cutsAt = v2.size() - 4 - 8 * static_cast<size_t>(copy.GetAutoOutlineCount());
    Bytes out = w.bytes();
    out.insert(out.end(), v2.begin() + static_cast<long>(sizesAt), v2.begin() + static_cast<long>(cutsAt));
    return out;
}

}  // namespace

TEST(PatternFile, EmptyDesignHasTheDocumentedLayout) {
    TempDir dir;
    Pattern p;
    p.Initialize(28, 28, 7, 7);
    // The font name's length is the only part of an empty design's size that varies.
    const size_t k = p.Pal.GetFontName().size();
    ASSERT_EQ(p.Save(dir.file("empty.GMP")), 0);
    const Bytes bytes = readBytes(dir.file("empty.GMP"));
    ASSERT_EQ(bytes.size(), 1529 + k);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 23), "Tapestrywoven 2 PatFile");
    EXPECT_EQ(std::string(bytes.begin() + 23, bytes.begin() + 256), std::string(233, ' '));
    BinaryReader in(bytes, 256);
    // The version word at 256 is followed by five zero words, so the sizes start at 256 + 24.
    EXPECT_EQ(in.i32(), fileVersionWord());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(in.i32(), 0);
    EXPECT_EQ(in.i16(), 28);
    EXPECT_EQ(in.i16(), 28);
    EXPECT_EQ(in.i16(), 7);
    EXPECT_EQ(in.i16(), 7);
    // Each text has a 16-bit length, which is 0 when the text is empty.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(in.i16(), 0);  // five empty texts
    EXPECT_EQ(in.fixedText(25), "GMS FLOSS PALETTE 1!!!!!!");
}

TEST(PatternFile, SaveLoadSaveIsByteExactAndKeepsEverything) {
    TempDir dir;
    Pattern p = sample();
    ASSERT_EQ(p.Save(dir.file("a.GMP")), 0);
    EXPECT_FALSE(p.IsChanged());
    EXPECT_EQ(p.FileName, dir.file("a.GMP"));
    const Bytes first = readBytes(dir.file("a.GMP"));
    const size_t k = p.Pal.GetFontName().size();
    const size_t texts = p.Author.size() + p.CopyRight.size() + p.Title.size() + p.Fabric.size() + p.Instructions.size();
    EXPECT_EQ(first.size(), 1529 + k + texts + 3 * 17 + 2 * 8);

    Pattern q;
    ASSERT_EQ(q.Load(dir.file("a.GMP")), 0);
    EXPECT_FALSE(q.IsChanged());
    EXPECT_EQ(q.FileName, dir.file("a.GMP"));
    EXPECT_EQ(q.Author, p.Author);
    EXPECT_EQ(q.Instructions, p.Instructions);
    EXPECT_EQ(q.GetPatternClothCountY(), 10);
    EXPECT_EQ(q.stitches(), p.stitches());
    EXPECT_EQ(q.GetAutoOutlineCount(), 2);
    // Cut lines are numbered from 1, and the record compares all four values.
    EXPECT_EQ(q.cutLine(2), (CutLineRecord{1, 20, 30, 20}));
    ASSERT_EQ(q.Save(dir.file("b.GMP")), 0);
    EXPECT_EQ(readBytes(dir.file("b.GMP")), first);
}

TEST(PatternFile, HeaderWordsOfTheLastFileReadAreWrittenBack) {
    TempDir dir;
    Pattern p = sample();
    Bytes bytes = p.toBytes();
    // 260, 264 and 268 are the low bytes of the three words after the version word.
    bytes[260] = 0x11, bytes[264] = 0x22, bytes[268] = 0x33;
    writeBytes(dir.file("words.GMP"), bytes);
    Pattern q;
    ASSERT_EQ(q.Load(dir.file("words.GMP")), 0);
    // Initialize leaves these words alone, so a new design writes them back as well.
    q.Initialize(10, 10, 7, 7);  // a new design keeps them too
    const Bytes out = q.toBytes();
    EXPECT_EQ(out[260], 0x11);
    EXPECT_EQ(out[264], 0x22);
    EXPECT_EQ(out[268], 0x33);
}

TEST(PatternFile, VersionOneLoadsWithoutCutLinesAndSavesAsVersionTwo) {
    TempDir dir;
    writeBytes(dir.file("old.GMP"), versionOneFile(sample()));
    Pattern q;
    ASSERT_EQ(q.Load(dir.file("old.GMP")), 0);
    EXPECT_EQ(q.GetAutoOutlineCount(), 0);
    EXPECT_EQ(q.StitchCount(), 3);
    EXPECT_EQ(q.Title, "Star");
    // An empty name saves under the loaded name, which rewrites old.GMP in version 2.
    ASSERT_EQ(q.Save(""), 0);
    const Bytes saved = readBytes(dir.file("old.GMP"));
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + 23), "Tapestrywoven 2 PatFile");
}

TEST(PatternFile, LoadingSkipsDeletedRecordsAndReplaysRepeatsAndGobelins) {
    TempDir dir;
    Pattern p;
    p.Initialize(20, 20, 7, 7);
    Bytes bytes = p.toBytes();
    // A design with no stitches ends with a zero stitch count and a zero cut-line count, 4 bytes
    // each.
    bytes.resize(bytes.size() - 8);  // drop the empty stitch and cut-line counts
    BinaryWriter w;
    w.i32(4);
    // A record is six 16-bit values, one byte and two more 16-bit values, 17 bytes in all.
    auto record = [&](StitchRecord r) {
        w.i16(r.StartX), w.i16(r.StartY), w.i16(r.StartGP), w.i16(r.EndX), w.i16(r.EndY), w.i16(r.EndGP);
        w.u8(r.PalIndex), w.i16(r.IsDeleted), w.i16(r.StitchType);
    };
    record({3, 3, 14, 8, 3, 13, 1, -1, 5});  // deleted: dropped
    record({4, 4, 12, 5, 3, 15, 2, 0, 5});   // one-step Gobelin: becomes a tent stitch
    record({6, 6, 5, 6, 6, 0, 3, 0, 8});
    record({6, 6, 5, 6, 6, 0, 4, 0, 8});     // same squares: replaces the previous one
    w.i32(0);
    bytes.insert(bytes.end(), w.bytes().begin(), w.bytes().end());
    writeBytes(dir.file("r.GMP"), bytes);
    Pattern q;
    ASSERT_EQ(q.Load(dir.file("r.GMP")), 0);
    // Two stitches are left: the Gobelin turned into a tent stitch, and the later of the two
    // records on the same squares.
    q.PurgeDeletedStitches();
    ASSERT_EQ(q.StitchCount(), 2);
    EXPECT_EQ(q.LoadStitchStitchType(1), STITCH_TENT);
    EXPECT_EQ(q.LoadStitchPaletteIndex(2), 4);
}

TEST(PatternFile, ForeignMissingAndDamagedFilesLeaveTheOpenDesignUntouched) {
    TempDir dir;
    Pattern good = sample();
    const Bytes bytes = good.toBytes();
    // Counting back from the end: the cut-line count, two cut lines, three stitches, then the
    // 4-byte stitch count.
    const size_t stitchCountAt = bytes.size() - 4 - 2 * 8 - 3 * 17 - 4;
    const size_t sizesAt = 256 + 24;
    // The Author's 16-bit length follows the four 16-bit sizes.
    const size_t authorAt = sizesAt + 8;

    auto patched = [&](size_t at, std::vector<unsigned char> patch) {
        Bytes b = bytes;
        std::copy(patch.begin(), patch.end(), b.begin() + static_cast<long>(at));
        return b;
    };
    struct Case {
        const char* name;
        Bytes content;
        int32_t result;
    };
    Bytes paletteMagicBroken = bytes;
    // This index is the first byte of the palette magic, just after the five length-prefixed
    // texts.
    paletteMagicBroken[256 + 24 + 8 + 2 + good.Author.size() + 2 + good.CopyRight.size() + 2 + good.Title.size() + 2 +
                       good.Fabric.size() + 2 + good.Instructions.size()] = 'X';
    Bytes truncated(bytes.begin(), bytes.end() - 20);
    const Case cases[] = {
        {"shorter than the magic", Bytes{'T', 'a', 'p'}, -1},
        {"foreign", Bytes(300, 'x'), -1},
        {"stitch count of 2^31 - 1", patched(stitchCountAt, {0xFF, 0xFF, 0xFF, 0x7F}), kErrInvalidFormat},
        {"negative stitch count", patched(stitchCountAt, {0xFF, 0xFF, 0xFF, 0xFF}), kErrInvalidFormat},
        {"negative text length", patched(authorAt, {0xFE, 0xFF}), kErrInvalidFormat},
        {"text longer than the file", patched(authorAt, {0xFF, 0x7F}), kErrInputPastEnd},
        {"cut-line count beyond the file", patched(bytes.size() - 4 - 16, {0x00, 0x00, 0x00, 0x40}),
         kErrInvalidFormat},
        {"damaged palette magic", paletteMagicBroken, kErrInvalidFormat},
        {"truncated", truncated, kErrInputPastEnd},
        // A design has at least one square and a mesh of at least one.
        {"width of 0", patched(sizesAt, {0x00, 0x00}), kErrInvalidFormat},
        {"negative height", patched(sizesAt + 2, {0xFF, 0xFF}), kErrInvalidFormat},
        {"horizontal mesh of 0", patched(sizesAt + 4, {0x00, 0x00}), kErrInvalidFormat},
        {"negative vertical mesh", patched(sizesAt + 6, {0x00, 0x80}), kErrInvalidFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(dir.file("bad.GMP"), c.content);
        Pattern open = sample();
        open.FileName = "mine.GMP";
        // The whole design is captured as bytes, so any partial change made by a failed Load would
        // show.
        const Bytes before = Pattern(open).toBytes();
        MessageRecorder messages;
        EXPECT_EQ(open.Load(dir.file("bad.GMP")), c.result);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Warning);
        // -1 means the magic was not recognised, and only then is the file named in the message.
        if (c.result == -1) {
            EXPECT_EQ(messages.shown[0].text, dir.file("bad.GMP") + " is not a valid Gridloom pattern.");
        }
        EXPECT_EQ(open.FileName, "mine.GMP");
        EXPECT_EQ(open.toBytes(), before);
    }
    MessageRecorder messages;
    Pattern open = sample();
    EXPECT_EQ(open.Load(dir.file("missing.GMP")), kErrFileNotFound);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"File not found"});
}

TEST(PatternFile, FailedSaveKeepsThePreviousFileNameAndChangedState) {
    TempDir dir;
    MessageRecorder messages;
    Pattern p = sample();
    ASSERT_EQ(p.Save(dir.file("keep.GMP")), 0);
    // The design is changed after saving, so it must still count as changed when the next save
    // fails.
    p.SetStitchByType(STITCH_FKNOT, 9, 9, 5, 1);
    const Bytes before = readBytes(dir.file("keep.GMP"));
    const int result = p.Save(dir.file("no-such-folder/x.GMP"));
    EXPECT_EQ(result, kErrPathNotFound);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Path not found"});
    EXPECT_EQ(p.FileName, dir.file("keep.GMP"));
    EXPECT_TRUE(p.IsChanged());
    EXPECT_EQ(readBytes(dir.file("keep.GMP")), before);
    Pattern unnamed = sample();
    // With no file name, Save() fails with kErrBadFileName.
    EXPECT_EQ(unnamed.Save(), kErrBadFileName);
}

TEST(PatternFile, BackupBeforeSavingOverAGmpFile) {
    TempDir dir;
    Pattern p = sample();
    ASSERT_EQ(p.Save(dir.file("Star.GMP")), 0);
    const Bytes first = readBytes(dir.file("Star.GMP"));
    p.Title = "Star 2";
    // SaveBackup copies the file to a .bpt name beside it and leaves the file itself in place.
    SaveBackup(p.FileName);
    EXPECT_EQ(readBytes(dir.file("Star.bpt")), first);
    EXPECT_TRUE(fileExists(dir.file("Star.GMP")));  // the original stays until the save replaces it
    ASSERT_EQ(p.Save(), 0);
    EXPECT_NE(readBytes(dir.file("Star.GMP")), first);

    // backupNameFor takes .gmp in any case and gives "" for other extensions, so SaveBackup makes
    // no copy of those.
    EXPECT_EQ(backupNameFor("/x/Star.gmp"), "/x/Star.bpt");
    EXPECT_EQ(backupNameFor("/x/Star.dat"), "");
    ASSERT_EQ(p.Save(dir.file("Star.dat")), 0);
    SaveBackup(p.FileName);
    EXPECT_FALSE(fileExists(dir.file("Star.bpt.dat")));
    SaveBackup(dir.file("Missing.GMP"));  // no file, no backup, no error
    EXPECT_FALSE(fileExists(dir.file("Missing.bpt")));
}

TEST(ConfirmDiscard, AsksOnlyForChangedDesignsAndFollowsTheAnswer) {
    struct Case {
        bool changed;
        MsgAnswer answer;
        bool saveSucceeds;
        bool expected, saved, asked;
    };
    // An unchanged design asks nothing and returns true. Cancel returns false, No returns true
    // without saving, and Yes saves and returns what the save returned.
    const Case cases[] = {
        {false, MsgAnswer::Yes, true, true, false, false},  {true, MsgAnswer::Cancel, true, false, false, true},
        {true, MsgAnswer::No, true, true, false, true},     {true, MsgAnswer::Yes, true, true, true, true},
        {true, MsgAnswer::Yes, false, false, true, true},
    };
    for (const Case& c : cases) {
        MessageRecorder messages;
        messages.answers.push_back(c.answer);
        Pattern p;
        p.Initialize(10, 10, 7, 7);
        p.SetChanged(c.changed);
        bool saved = false;
        // The saver records that it ran, and through the comma operator returns saveSucceeds.
        EXPECT_EQ(ConfirmDiscard(p, [&] { return saved = true, c.saveSucceeds; }), c.expected);
        EXPECT_EQ(saved, c.saved);
        ASSERT_EQ(messages.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // An unnamed design is shown as "<New Pattern>".
            EXPECT_EQ(messages.shown[0].text, "Save <New Pattern> ?");
            EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(messages.shown[0].icon, MsgIcon::Question);
        }
    }
}
