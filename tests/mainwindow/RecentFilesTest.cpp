/*
 * Checks the four-slot list of recently opened files: adding puts a path at the top once, compares
 * paths exactly so a letter-case difference makes a second entry, and pushes out the oldest when a
 * fifth arrives. Each change is written to the settings store under MRU/MRUFile1 to MRU/MRUFile4,
 * and loading reads them back, closing up empty slots.
 */
#include <QSettings>
#include <gtest/gtest.h>

#include "app/SettingsTestSupport.h"
#include "mainwindow/RecentFiles.h"

namespace {

using testsupport::rawStore;

class RecentFilesTest : public testsupport::SettingsTest {};

struct AddCase {
    const char* name;
    std::vector<QString> opened;    // in order
    // Unused slots are empty strings.
    std::array<QString, 4> listed;  // most recent first
};

TEST_F(RecentFilesTest, AddingKeepsFourDistinctPathsMostRecentFirst) {
    const std::vector<AddCase> cases = {
        {"reopening moves a path to the top once", {"A", "B", "A"}, {"A", "B", "", ""}},
        {"a fifth path drops the oldest", {"A", "B", "C", "D", "E"}, {"E", "D", "C", "B"}},
        {"letter case makes another path", {"/p/Star.GMP", "/p/star.GMP"}, {"/p/star.GMP", "/p/Star.GMP", "", ""}},
        {"the same path again changes nothing", {"A", "B", "C", "C"}, {"C", "B", "A", ""}},
        {"a path from the bottom moves up", {"A", "B", "C", "D", "A"}, {"A", "D", "C", "B"}},
    };
    for (const AddCase& c : cases) {
        // Each case starts from an empty store, so earlier cases leave no paths behind.
        testsupport::clearSettingsStore();
        gemo::RecentFiles list;
        list.load();
        for (const QString& path : c.opened) list.add(path);
        EXPECT_EQ(list.paths(), c.listed) << c.name;
        // The store holds the same list, so the next run shows it.
        gemo::RecentFiles again;
        again.load();
        EXPECT_EQ(again.paths(), c.listed) << c.name;
    }
}

TEST_F(RecentFilesTest, StoredGapsCloseUpWhenLoaded) {
    {
        // Written straight into the store, bypassing RecentFiles, with only slot 3 filled and slot
        // 2 empty.
        QSettings store = rawStore();
        store.setValue("MRU/MRUFile3", "/designs/only.GMP");
        store.setValue("MRU/MRUFile2", "");
    }
    gemo::RecentFiles list;
    list.load();
    // The one path moves up to the first slot.
    EXPECT_EQ(list.paths(), (std::array<QString, 4>{"/designs/only.GMP", "", "", ""}));
}

TEST_F(RecentFilesTest, AllFourKeysAreWrittenWithEmptyTextsForUnusedSlots) {
    gemo::RecentFiles list;
    // No load first: a single add still writes all four keys.
    list.add("/a.GMP");
    QSettings store = rawStore();
    EXPECT_EQ(store.value("MRU/MRUFile1").toString(), "/a.GMP");
    for (const char* key : {"MRU/MRUFile2", "MRU/MRUFile3", "MRU/MRUFile4"}) {
        EXPECT_TRUE(store.contains(key)) << key;
        EXPECT_EQ(store.value(key).toString(), "") << key;
    }
}

}  // namespace
