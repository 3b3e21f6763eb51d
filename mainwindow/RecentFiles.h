#pragma once
// The four pattern files used last, most recent first, kept in the settings
// section "MRU" under the keys MRUFile1..MRUFile4. Used slots always come
// first; an empty text marks an unused slot.
#include <QString>
#include <array>

namespace gemo {

class RecentFiles {
public:
    static constexpr int kSlots = 4;

    // Reads the four keys; stored gaps close up.
    void load();
    // Puts `path` first and drops any other copy of it (case matters); the
    // oldest path falls off the end. Writes all four keys.
    void add(const QString& path);

    const std::array<QString, kSlots>& paths() const { return slots_; }

private:
    void save() const;
    std::array<QString, kSlots> slots_;
};

}  // namespace gemo
