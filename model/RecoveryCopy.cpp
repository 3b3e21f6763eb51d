/*
 * Keeps each window's recovery copy as a pattern file plus a text information file whose lines are
 * a marker, the save time in seconds and the design's own file name. While a window lives it holds
 * an exclusive flock on its lock file, and leftBehind skips any owner whose lock is still held, so
 * it gathers only copies of ended windows plus the single top-level copy, sorted newest first.
 * write puts the pattern down before the information, and find accepts a copy only when the
 * information parses and the pattern exists. restoreInto loads through Pattern::Load and then
 * marks the design changed.
 */
#include "model/RecoveryCopy.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

#include "model/FileError.h"
#include "model/FileIO.h"
#include "model/Pattern.h"

namespace gemo {

namespace {
constexpr const char* kInfoMagic = "Gemo2 recovery 1";

constexpr const char* kFolder = "Recovery";

std::string copiesFolder(const std::string& folder) { return joinPath(folder, kFolder); }
std::string lockPath(const std::string& folder, const std::string& owner) {
    return joinPath(copiesFolder(folder), owner + ".lock");
}

// True while the window that owns the copies holds its lock.
bool ownerRunning(const std::string& folder, const std::string& owner) {
    // Opened read-only and non-blocking; when there is no lock file, no window holds it, so the
    // owner counts as ended.
    const int fd = ::open(lockPath(folder, owner).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    // Only a refusal with EWOULDBLOCK means another process holds the lock; getting the lock, or
    // any other failure, counts as not running.
    const bool running = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // also lets go of a lock just taken
    return running;
}

}  // namespace

RecoveryCopy::RecoveryCopy(std::string patternPath, std::string infoPath)
    : patternPath_(std::move(patternPath)), infoPath_(std::move(infoPath)) {}

RecoveryCopy::RecoveryCopy(const std::string& folder)
    : patternPath_(joinPath(folder, "Recovery.GMP")), infoPath_(joinPath(folder, "Recovery.txt")) {}

RecoveryCopy RecoveryCopy::ofWindow(const std::string& folder, const std::string& owner) {
    const std::string base = joinPath(copiesFolder(folder), owner);
    return RecoveryCopy(base + ".GMP", base + ".txt");
}

std::vector<RecoveryCopy> RecoveryCopy::leftBehind(const std::string& folder) {
    std::vector<std::pair<int64_t, RecoveryCopy>> found;
    auto consider = [&](const RecoveryCopy& copy) {
        // Copies that find rejects are left out; the time it read is kept for sorting.
        if (const std::optional<Found> f = copy.find()) found.emplace_back(f->savedAt, copy);
    };
    consider(RecoveryCopy(folder));
    std::error_code error;
    // With the error_code overload, a missing Recovery folder gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(copiesFolder(folder), error)) {
        const std::filesystem::path& path = entry.path();
        // Each window copy is found by its information file; the owner is the stem, so "1234.txt"
        // gives owner "1234" and the pattern "1234.GMP".
        if (path.extension() != ".txt" || !entry.is_regular_file(error)) continue;
        const std::string owner = path.stem().string();
        if (ownerRunning(folder, owner)) continue;
        consider(ofWindow(folder, owner));
    }
    // stable_sort keeps the listing order among equal times, and the single copy was considered
    // first, so it comes before window copies of the same second.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<RecoveryCopy> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

void RecoveryCopy::write(const std::vector<unsigned char>& patternBytes, const std::string& originalName,
                         int64_t savedAt) const {
    std::error_code error;
    // A failure here is ignored; writeFileAtomically then fails and throws FileError.
    std::filesystem::create_directories(std::filesystem::path(patternPath_).parent_path(), error);
    writeFileAtomically(patternPath_, patternBytes);
    // Three lines, read back by find in the same order.
    const std::string info = std::string(kInfoMagic) + "\n" + std::to_string(savedAt) + "\n" + originalName + "\n";
    writeFileAtomically(infoPath_, Bytes(info.begin(), info.end()));
}

std::optional<RecoveryCopy::Found> RecoveryCopy::find() const {
    try {
        const Bytes bytes = readWholeFile(infoPath_);
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        std::string magic, time, name;
        // Without the marker or a time line the file is not a copy; a missing name line leaves the
        // name empty.
        if (!std::getline(in, magic) || magic != kInfoMagic || !std::getline(in, time)) return std::nullopt;
        std::getline(in, name);
        Found found;
        // stoll throws on a time that is not a number; the catch below turns that, and any read
        // failure, into no copy.
        found.savedAt = std::stoll(time);
        found.originalName = name;
        if (!std::filesystem::exists(patternPath_)) return std::nullopt;  // the design itself must be there too
        return found;
    } catch (...) {
        return std::nullopt;
    }
}

int32_t RecoveryCopy::restoreInto(Pattern& pattern) const {
    // Read before the load so the original name can be put back; with no information the name
    // becomes empty.
    const std::optional<Found> found = find();
    // Load shows its own warnings and sets FileName to the recovery file's path, which is replaced
    // below.
    const int32_t result = pattern.Load(patternPath_);
    if (result != 0) return result;
    pattern.FileName = found ? found->originalName : std::string();
    pattern.SetChanged(true);
    return 0;
}

bool RecoveryCopy::remove() const {
    // The information first: without it the pattern is never offered.
    std::error_code error;
    std::filesystem::remove(infoPath_, error);
    std::filesystem::remove(patternPath_, error);
    // Errors from remove are ignored; the result is checked on disk afterwards.
    return !std::filesystem::exists(infoPath_, error) && !std::filesystem::exists(patternPath_, error);
}

bool RecoveryCopy::takeOver(const RecoveryCopy& other) const {
    // Same paths: nothing to move.
    if (other.patternPath_ == patternPath_) return true;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(patternPath_).parent_path(), error);
    // The pattern moves first; if that fails nothing has moved, but if the information rename then
    // fails, false is returned with the pattern already moved.
    std::filesystem::rename(other.patternPath_, patternPath_, error);
    if (error) return false;
    std::filesystem::rename(other.infoPath_, infoPath_, error);
    return !error;
}

RecoveryOwnerLock::RecoveryOwnerLock(const std::string& folder, const std::string& owner)
    : path_(lockPath(folder, owner)) {
    std::error_code error;
    std::filesystem::create_directories(copiesFolder(folder), error);
    // O_NOFOLLOW refuses a symbolic link at the lock path; 0600 gives access to the owning user
    // only.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // When another process holds the lock, fd_ is left at -1 and held() is false.
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// The file is unlinked while still locked, then closed, which lets go of the lock.
RecoveryOwnerLock::~RecoveryOwnerLock() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
}

// The process id, matching the stems that leftBehind reads back as owners.
std::string thisProcessOwner() { return std::to_string(::getpid()); }

}  // namespace gemo
