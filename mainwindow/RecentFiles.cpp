/*
 * Loads, updates and writes the recent-file list. add reorders the slots in memory, then save
 * writes all four keys, so closed gaps and dropped copies reach the settings too.
 */
#include "mainwindow/RecentFiles.h"

#include "app/SettingsStore.h"

namespace gemo {

namespace {
const QString kSection = QStringLiteral("MRU");
QString keyFor(int slot) { return QStringLiteral("MRUFile%1").arg(slot + 1); }
}  // namespace

void RecentFiles::load() {
    slots_ = {};
    int next = 0;
    // Empty keys are skipped: MRUFile1 empty and MRUFile2 "a" gives slots "a", "", "", "".
    for (int j = 0; j < kSlots; ++j) {
        const QString value = ReadSetting(kSection, keyFor(j), QString());
        if (!value.isEmpty()) slots_[next++] = value;
    }
}

void RecentFiles::add(const QString& path) {
    for (int i = kSlots - 1; i > 0; --i) slots_[i] = slots_[i - 1];
    slots_[0] = path;
    // Drop the older copy of the new first path; the paths behind move up.
    for (int i = 1; i < kSlots; ++i) {
        // [a,b,c,d] plus c becomes [c,a,b,c], then the later c goes: [c,a,b,""].
        if (slots_[i] != slots_[0]) continue;
        for (int k = i; k < kSlots - 1; ++k) slots_[k] = slots_[k + 1];
        slots_[kSlots - 1].clear();
    }
    save();
}

void RecentFiles::save() const {
    for (int j = 0; j < kSlots; ++j) WriteSetting(kSection, keyFor(j), slots_[j]);
}

}  // namespace gemo
