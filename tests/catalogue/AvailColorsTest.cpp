// The yarn catalogue and its file.
#include <gtest/gtest.h>

#include "catalogue/AvailColors.h"
#include "model/BinaryIO.h"
#include "model/FileIO.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

using namespace gemo;
using testsupport::MessageRecorder;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {

// Three yarn lines; yarns of lines 1 and 2 alternate, line 3 comes last.
AvailColors sampleCatalogue() {
    // A new catalogue starts with three unnamed yarn lists. Deleting from the highest number down
    // avoids renumbering the lists still to be deleted.
    AvailColors c;
    for (int16_t m = 3; m >= 1; --m) c.DeleteManufacturer(m);  // the three unnamed lists of a new catalogue
    for (const char* name : {"Alpha", "Beta", "Gamma"}) c.AddManufacturer(name);
    for (int i = 1; i <= 8; ++i) {
        c.SetActiveManufacturer(static_cast<int16_t>(i % 2 == 1 ? 1 : 2));
        c.AddEntry("Yarn " + std::to_string(i), static_cast<int16_t>(i), static_cast<int16_t>(2 * i), 300);
    }
    c.SetActiveManufacturer(3);
    c.AddEntry("Last one", 1, 2, 3);
    c.AddEntry("Very last", 4, 5, 6);
    return c;
}

}  // namespace

TEST(AvailColors, FileRoundTripHasTheDocumentedLength) {
    TempDir dir;
    AvailColors c = sampleCatalogue();
    std::string name = dir.file("TEST.COL");
    ASSERT_EQ(c.SaveToFile(name), 0);
    const Bytes bytes = readBytes(name);
    // A 27-byte header, three 25-byte names and ten 35-byte yarn records. The little-endian value
    // at bytes 25 and 26 is the number of yarn lines.
    EXPECT_EQ(bytes.size(), 27u + 75u + 350u);
    EXPECT_EQ(bytes[25] | (bytes[26] << 8), 3);

    AvailColors again;
    ASSERT_TRUE(again.Initialize(name));
    EXPECT_EQ(again.GetManuCount(), 3);
    // Names come back padded to 25 characters.
    EXPECT_EQ(again.GetManuDesc(1), padOrCut("Alpha", 25));
    EXPECT_EQ(again.sortCategory(), 1);
    again.SetActiveManufacturer(1);
    EXPECT_EQ(again.GetFlossCount(), 4);
    std::string copy = dir.file("COPY.COL");
    ASSERT_EQ(again.SaveToFile(copy), 0);
    // Saving the loaded copy reproduces the file byte for byte.
    EXPECT_EQ(readBytes(copy), bytes);
}

TEST(AvailColors, IndexesCountOnlyTheActiveManufacturersYarns) {
    AvailColors c = sampleCatalogue();
    c.SetActiveManufacturer(2);
    EXPECT_EQ(c.GetFlossDesc(2), "Yarn 4");
    // In the packed value red + 256 * green + 65536 * blue, the blue of 300 counts as 255, while
    // GetFlossBlue returns the stored 300.
    EXPECT_EQ(c.GetFlossRGB(2), 4 + 256 * 8 + 65536 * 255);  // components above 255 count as 255
    EXPECT_EQ(c.GetFlossBlue(2), 300);
    // An index past the line's last yarn, or 0, gives an empty text and 0.
    EXPECT_EQ(c.GetFlossDesc(5), "");
    EXPECT_EQ(c.GetFlossRGB(0), 0);
    // Descriptions are trimmed when read and padded to 25 when stored. entries() counts from 0
    // across all lines in adding order, so its index 3 is Yarn 4.
    c.ModifyEntry(2, "  Changed  ", 9, 9, 9);
    EXPECT_EQ(c.GetFlossDesc(2), "Changed");
    EXPECT_EQ(c.entries()[3].Desc, padOrCut("Changed", 25));
    // Removing index 1 (Yarn 4's predecessor, Yarn 2) moves the changed yarn to index 1.
    c.RemoveEntry(1);
    EXPECT_EQ(c.GetFlossDesc(1), "Changed");
    c.AddEntry(std::string(30, 'x'), 1, 1, 1);
    EXPECT_EQ(c.GetFlossDesc(4), std::string(25, 'x'));
    EXPECT_EQ(c.entries().back().ID, 10);
}

TEST(AvailColors, DeletingAYarnLineKeepsNamesAndYarnsPaired) {
    TempDir dir;
    AvailColors c;
    for (const char* name : {"Alpha", "Beta", "Gamma"}) c.AddManufacturer(name);
    for (int16_t m = 3; m >= 1; --m) c.DeleteManufacturer(m);  // lists added after three unnamed ones
    for (int16_t m = 1; m <= 3; ++m) {
        c.SetActiveManufacturer(m);
        c.AddEntry(std::string("Yarn of ") + "ABG"[m - 1], 1, 1, 1);
    }
    c.DeleteManufacturer(2);
    std::string name = dir.file("X.COL");
    ASSERT_EQ(c.SaveToFile(name), 0);
    AvailColors again;
    ASSERT_TRUE(again.Initialize(name));
    ASSERT_EQ(again.GetManuCount(), 2);
    EXPECT_EQ(trimSpaces(again.GetManuDesc(2)), "Gamma");
    again.SetActiveManufacturer(2);
    EXPECT_EQ(again.GetFlossDesc(1), "Yarn of G");
}

TEST(AvailColors, SavingOverItselfKeepsTheOldFileAsBak) {
    TempDir dir;
    AvailColors c = sampleCatalogue();
    std::string name = dir.file("MESHYARN.COL");
    ASSERT_EQ(c.SaveToFile(name), 0);
    EXPECT_FALSE(fileExists(dir.file("MESHYARN.BAK")));  // no catalogue was read yet, so no backup
    const Bytes first = readBytes(name);

    AvailColors loaded;
    ASSERT_TRUE(loaded.Initialize(name));
    loaded.SetActiveManufacturer(1);
    loaded.RemoveEntry(1);
    // An empty name makes SaveToFile use the file the catalogue was read from and writes that name
    // back into it.
    std::string own;
    ASSERT_EQ(loaded.SaveToFile(own), 0);
    EXPECT_EQ(own, name);
    EXPECT_EQ(readBytes(dir.file("MESHYARN.BAK")), first);
    // One yarn was removed, so the file is one 35-byte record shorter.
    EXPECT_EQ(readBytes(name).size(), first.size() - 35);

    std::string other = dir.file("OTHER.COL");
    // Saving under another name makes no backup.
    ASSERT_EQ(loaded.SaveToFile(other), 0);
    EXPECT_FALSE(fileExists(dir.file("OTHER.BAK")));
}

TEST(AvailColors, FailedSaveLeavesTheCatalogueFileWhole) {
    TempDir dir;
    MessageRecorder messages;
    AvailColors c = sampleCatalogue();
    std::string name = dir.file("MESHYARN.COL");
    ASSERT_EQ(c.SaveToFile(name), 0);
    const Bytes first = readBytes(name);
    AvailColors loaded;
    ASSERT_TRUE(loaded.Initialize(name));
    // The backup name is taken by a folder, so the backup step fails.
    std::filesystem::create_directory(dir.file("MESHYARN.BAK"));
    std::string own;
    // A nonzero result, one message and an unchanged file show that the catalogue file is left
    // alone when the backup step fails.
    EXPECT_NE(loaded.SaveToFile(own), 0);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(readBytes(name), first);
}

TEST(AvailColors, ShortEmptyAndDamagedFiles) {
    TempDir dir;
    AvailColors c = sampleCatalogue();
    std::string name = dir.file("A.COL");
    ASSERT_EQ(c.SaveToFile(name), 0);
    Bytes bytes = readBytes(name);

    struct Case {
        const char* name;
        Bytes content;
        bool loads;
        size_t entries;
        std::string message;
    };
    Bytes cut = bytes;
    // Cutting 20 bytes leaves the tenth record incomplete, so only the nine whole records load.
    cut.resize(bytes.size() - 20);  // in the middle of the last record
    // The header and three names with no yarn records.
    Bytes headerOnly(bytes.begin(), bytes.begin() + 27 + 3 * 25);
    Bytes hugeCount = bytes;
    // A yarn-line count of 0x7FFF, far more than the file holds.
    hugeCount[25] = 0xFF, hugeCount[26] = 0x7F;
    const Case cases[] = {
        {"cut in the last record", cut, true, 9, ""},
        {"no yarns", headerOnly, false, 0, "No floss found in the file " + dir.file("B.COL") + "!"},
        {"count beyond the file", hugeCount, false, 0, ""},
        {"shorter than the header", Bytes(10, ' '), false, 0, "Input past end of file"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        writeBytes(dir.file("B.COL"), k.content);
        MessageRecorder messages;
        AvailColors read;
        EXPECT_EQ(read.Initialize(dir.file("B.COL")), k.loads);
        EXPECT_EQ(read.entries().size(), k.entries);
        EXPECT_EQ(messages.shown.size(), k.loads ? 0u : 1u);
        // Cases with an empty expected text check only that one message was shown.
        if (!k.message.empty() && !messages.shown.empty()) {
            EXPECT_EQ(messages.shown[0].text, k.message);
        }
    }
    MessageRecorder messages;
    AvailColors missing;
    EXPECT_FALSE(missing.Initialize(dir.file("none.COL")));
    // A missing file gives a single message and keeps the default title.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"File not found"});
    EXPECT_EQ(missing.title(), "Vaduded Erazer Yarn File");
}

TEST(AvailColors, ADamagedFileIsNeitherHalfTakenNorAllowedToReplaceTheBackup) {
    TempDir dir;
    AvailColors good = sampleCatalogue();
    std::string name = dir.file("MESHYARN.COL");
    ASSERT_EQ(good.SaveToFile(name), 0);
    const Bytes whole = readBytes(name);

    struct Case {
        const char* name;
        unsigned char low, high;  // the yarn-list count
        bool backupThere;
    };
    const Case cases[] = {
        {"count 30000, backup kept", 0x30, 0x75, true},
        {"count -1, backup kept", 0xFF, 0xFF, true},
        {"count -1, no backup yet: the damaged file becomes it", 0xFF, 0xFF, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Bytes damaged = whole;
        // Only the header's list count is damaged: 30000, or 0xFFFF, which reads as -1.
        damaged[25] = k.low, damaged[26] = k.high;
        writeBytes(name, damaged);
        const std::string backup = dir.file("MESHYARN.BAK");
        // The backup is removed and, in two cases, rewritten with the good file, so each case
        // starts from a known backup.
        std::filesystem::remove(backup);
        if (k.backupThere) writeBytes(backup, whole);

        MessageRecorder messages;
        AvailColors c;
        EXPECT_FALSE(c.Initialize(name));
        EXPECT_FALSE(c.loadedCompletely());
        ASSERT_EQ(messages.shown.size(), 1u);
        // Nothing of the damaged header was kept.
        EXPECT_EQ(c.title(), "Vaduded Erazer Yarn File");
        // A failed load keeps the state of a new catalogue: default title, three unnamed lists, no
        // names and no yarns.
        EXPECT_EQ(c.GetManuCount(), 3);
        EXPECT_TRUE(c.manufacturerNames().empty());
        EXPECT_TRUE(c.entries().empty());

        // Saved over anyway (the editor asks first), twice: the backup
        // keeps the last good catalogue each time.
        for (int round = 0; round < 2; ++round) {
            std::string own;
            ASSERT_EQ(c.SaveToFile(own), 0);
            // A good backup present beforehand is kept; with none, the damaged file becomes the
            // backup.
            EXPECT_EQ(readBytes(backup), k.backupThere ? whole : damaged);
            c = AvailColors();
            // This load fails too, because the file has lists but no yarns, so the second round's
            // save again leaves the backup alone.
            c.Initialize(name);  // a valid file now, but without yarns
        }
    }
    // A whole file saved over itself does replace the backup.
    writeBytes(name, whole);
    AvailColors c;
    ASSERT_TRUE(c.Initialize(name));
    // Only a complete load lets a later save replace the backup.
    EXPECT_TRUE(c.loadedCompletely());
    std::string own;
    ASSERT_EQ(c.SaveToFile(own), 0);
    EXPECT_EQ(readBytes(dir.file("MESHYARN.BAK")), whole);
}
