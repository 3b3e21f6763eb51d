#pragma once
// The recovery copy of a design with unsaved changes: a pattern file and an
// information file (the design's own file name and when the copy was made),
// one pair per running window in the folder "Recovery" of the per-user data
// folder. Both are written atomically, the pattern first, so a copy is
// either whole or not offered; a copy whose window still runs is never
// offered, and only its window removes it.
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

    // The single copy "Recovery.GMP" / "Recovery.txt" in `folder`, as
    // earlier builds kept it.
    explicit RecoveryCopy(const std::string& folder);
    // The copy of one running window, `owner` (its process), in the folder
    // "Recovery" of `folder`: "<owner>.GMP" and "<owner>.txt".
    static RecoveryCopy ofWindow(const std::string& folder, const std::string& owner);
    // Every copy in `folder` whose window is no longer running (the single
    // copy of earlier builds too), newest first.
    static std::vector<RecoveryCopy> leftBehind(const std::string& folder);

    // Throws FileError; the previous copy stays whole when a write fails.
    void write(const std::vector<unsigned char>& patternBytes, const std::string& originalName,
               int64_t savedAt) const;
    // The copy, when both files are there and readable.
    std::optional<Found> find() const;
    // Loads the copy into `pattern` as a changed design under its original
    // name. Returns 0 or the load's error (shown by the load).
    int32_t restoreInto(Pattern& pattern) const;
    // True when no file of the copy is left.
    bool remove() const;
    // Makes the files of `other` this copy's own (renamed over it).
    bool takeOver(const RecoveryCopy& other) const;

    const std::string& patternPath() const { return patternPath_; }
    const std::string& infoPath() const { return infoPath_; }

private:
    RecoveryCopy(std::string patternPath, std::string infoPath);

    std::string patternPath_;
    std::string infoPath_;
};

// Marks the copies of a running window as its own while it lives: a lock on
// "Recovery/<owner>.lock" that the system lets go of however the process ends.
class RecoveryOwnerLock {
public:
    RecoveryOwnerLock(const std::string& folder, const std::string& owner);
    ~RecoveryOwnerLock();
    RecoveryOwnerLock(const RecoveryOwnerLock&) = delete;
    RecoveryOwnerLock& operator=(const RecoveryOwnerLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::string path_;
};

// The owner name of this process.
std::string thisProcessOwner();

}  // namespace gemo
