// Saving a whole file: a temporary file in the target's folder, renamed over
// the target once it is complete and on disk.
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/FileIO.h"

namespace gemo {

namespace {

constexpr int kMaxLinkHops = 40;
constexpr size_t kRandomPartLength = 6;  // mkstemp's XXXXXX

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A temporary of this target whose save is no longer running: nobody holds
// the lock a running save keeps on it.
void removeStaleTemporaries(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string prefix = nameOf(savingTemporaryPrefix(target));
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kRandomPartLength || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string path = joinPath(folder, name);
        Fd f;
        f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (f.fd < 0) continue;
        struct stat st {};
        if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0) continue;  // still being written, or no locks here
        ::unlink(path.c_str());
    }
    ::closedir(dir);
}

void syncFolder(const std::string& folder) {
    // The rename is only lasting once the folder is on disk too. Not every
    // file system can sync a folder; the file itself already is.
    Fd d;
    d.fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (d.fd >= 0) ::fsync(d.fd);
}

}  // namespace

std::string saveTargetOf(const std::string& path) {
    std::string p = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        if (hops >= kMaxLinkHops) throw FileError(kErrPathFileAccess);
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n < 0) throw FileError(errorNumberFromErrno(errno));
        link.resize(static_cast<size_t>(n));
        p = !link.empty() && link.front() == '/' ? link : joinPath(folderOf(p), link);
    }
}

std::string savingTemporaryPrefix(const std::string& target) {
    return joinPath(folderOf(target), "." + nameOf(target) + ".saving-");
}

void writeFileAtomically(const std::string& path, const Bytes& bytes) {
    if (path.empty()) throw FileError(kErrBadFileName);
    const std::string target = saveTargetOf(path);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing) {
        if (!S_ISREG(old.st_mode)) throw FileError(kErrPathFileAccess);
        // A read-only file stays as it is, even where the folder would allow
        // replacing it (and for the administrator, whom access() lets through).
        if ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            throw FileError(kErrPermissionDenied);
    }

    removeStaleTemporaries(target);
    const std::string tmpl = savingTemporaryPrefix(target) + std::string(kRandomPartLength, 'X');
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    Fd f;
    f.fd = ::mkostemp(name.data(), O_CLOEXEC);
    // A missing folder is a path that is not there, not a missing file.
    if (f.fd < 0) throw FileError(errno == ENOENT ? kErrPathNotFound : errorNumberFromErrno(errno));
    const std::string tmp(name.data());
    auto fail = [&](int err) {
        ::unlink(tmp.c_str());
        throw FileError(errorNumberFromErrno(err));
    };
    // Held until the file is closed, so the next save can tell a killed
    // save's leftover from a save that is still running.
    ::flock(f.fd, LOCK_EX | LOCK_NB);

    // The replacement keeps the old file's owner where the user may give it,
    // and its permissions; a new file gets the usual ones.
    if (replacing && ::fchown(f.fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(f.fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Not allowed: the file becomes the user's own, as any new file would.
    }
    const mode_t mode = replacing ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(f.fd, mode) != 0) fail(errno);
    struct stat made {};
    if (::fstat(f.fd, &made) != 0) fail(errno);
    if ((made.st_mode & 0777) != (mode & 0777)) fail(EPERM);

    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(f.fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<size_t>(w);
    }
    if (::fsync(f.fd) != 0) fail(errno);
    // Renamed while still open and locked, so no other save takes it for a
    // leftover; it is complete and on disk by now.
    if (::rename(tmp.c_str(), target.c_str()) != 0) fail(errno);
    syncFolder(folderOf(target));
}

}  // namespace gemo
