#pragma once
// The recovery copy of a design with unsaved changes: "Recovery.GMP" (the
// design as a pattern file) and "Recovery.txt" (the design's own file name
// and when the copy was made) in the per-user data folder. Both are written
// atomically, the pattern first, so a copy is either whole or not offered.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gemo {

class Pattern;

class RecoveryCopy {
public:
    struct Found {
        std::string originalName;  // "" for a design never saved
        int64_t savedAt = 0;       // seconds since 1970, UTC
    };

    explicit RecoveryCopy(const std::string& folder);

    // Throws FileError; the previous copy stays whole when a write fails.
    void write(const std::vector<unsigned char>& patternBytes, const std::string& originalName,
               int64_t savedAt) const;
    // The copy left behind, when both files are there and readable.
    std::optional<Found> find() const;
    // Loads the copy into `pattern` as a changed design under its original
    // name. Returns 0 or the load's error (shown by the load).
    int32_t restoreInto(Pattern& pattern) const;
    void remove() const;

    const std::string& patternPath() const { return patternPath_; }
    const std::string& infoPath() const { return infoPath_; }

private:
    std::string patternPath_;
    std::string infoPath_;
};

}  // namespace gemo
