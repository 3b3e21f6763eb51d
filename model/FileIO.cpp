/*
 * Reads regular files into memory and offers small path helpers. Each reader opens through
 * openRegular, which refuses anything but a regular file, then loops in readFully until it has the
 * wanted count or the file ends; the Fd holder closes the descriptor on every exit, thrown ones
 * included.
 */
#include "model/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "model/LargePages.h"

namespace gemo {

namespace fs = std::filesystem;

namespace {

// Must run right after the failing call, before anything else can change errno.
[[noreturn]] void throwErrno() { throw FileError(errorNumberFromErrno(errno)); }

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Opens a regular file for reading and tells its length.
void openRegular(const std::string& path, Fd& f, size_t& length) {
    // Opened without waiting, so a named pipe or a device cannot hang the
    // program; only regular files are read.
    f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (f.fd < 0) throwErrno();
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) throwErrno();
    if (!S_ISREG(st.st_mode)) throw FileError(kErrPathFileAccess, notRegularFileText(path));
    // The length is taken once; a file that shrinks afterwards is read short, and one that grows
    // is read only up to this length.
    length = static_cast<size_t>(st.st_size);
}

// Reads up to `want` bytes into `out`; fewer when the file ends first.
size_t readFully(const Fd& f, unsigned char* out, size_t want) {
    size_t got = 0;
    while (got < want) {
        ssize_t r = ::read(f.fd, out + got, want - got);
        if (r < 0) {
            if (errno == EINTR) continue;
            throwErrno();
        }
        // A read of 0 is the end of the file, so the loop cannot spin on a file that shrank.
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    return got;
}

Bytes readUpTo(const std::string& path, size_t limit) {
    Fd f;
    size_t length = 0;
    openRegular(path, f, length);
    const size_t want = std::min(limit, length);
    Bytes out;
    reserveLarge(out, want);
    out.resize(want);
    // Trims to the bytes actually read, which may be fewer than want: a limit of 16 on a 10-byte
    // file wants 10.
    out.resize(readFully(f, out.data(), want));
    return out;
}

}  // namespace

Bytes readWholeFile(const std::string& path) { return readUpTo(path, SIZE_MAX); }

Bytes readFileStart(const std::string& path, size_t n) { return readUpTo(path, n); }

FileBytes readWholeFileUncleared(const std::string& path) {
    Fd f;
    size_t length = 0;
    openRegular(path, f, length);
    FileBytes out;
    // new[] of bytes leaves them as they are: nothing is written before the read.
    out.data.reset(new unsigned char[std::max<size_t>(length, 1)]);
    prepareLargeBuffer(out.data.get(), length);
    out.size = readFully(f, out.data.get(), length);
    return out;
}

std::string notRegularFileText(const std::string& path) { return path + " is not a regular file."; }

bool isSpecialFile(const std::string& path) {
    struct stat st {};
    // A path that cannot be stat'ed counts as not special.
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

int64_t fileLength(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    // -1 for a missing path or one file_size cannot size, such as a folder.
    return ec ? -1 : static_cast<int64_t>(n);
}

void removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) throwErrno();
}

void copyFile(const std::string& from, const std::string& to) {
    writeFileAtomically(to, readWholeFile(from));
}

std::string joinPath(const std::string& folder, const std::string& name) {
    // No folder gives the name alone, and a folder already ending in '/' gets no second one: "dir"
    // and "a" give "dir/a".
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    if (suffix.size() > text.size()) return false;
    return strncasecmp(text.c_str() + text.size() - suffix.size(), suffix.c_str(), suffix.size()) == 0;
}

}  // namespace gemo
