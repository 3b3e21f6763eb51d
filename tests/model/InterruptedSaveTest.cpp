// A save that stops part-way, because a write fails (a full disk, a quota) or
// because the process is killed, leaves the previous file whole. The file-size
// limit stops the saving process's writes at a chosen byte: ignored, the
// signal turns into a failing write; left at its default, it kills the
// process there. A real full disk is a small memory file system mounted in a
// child process's own mount namespace (where that is permitted).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "catalogue/AvailColors.h"
#include "model/FileError.h"
#include "model/FileIO.h"
#include "model/Palette.h"
#include "model/Pattern.h"
#include "support/MessageRecorder.h"
#include "support/Savers.h"
#include "support/TempDir.h"

using namespace gemo;
using testsupport::MessageRecorder;
using testsupport::readBytes;
using testsupport::Saver;
using testsupport::TempDir;
using testsupport::writeBytes;
namespace fs = std::filesystem;

namespace {

const Bytes kOld = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

// Limits every file this process writes to `bytes` until destroyed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// Byte offsets spread over a file of `size` bytes, both ends included.
std::vector<size_t> stopPoints(size_t size) {
    std::vector<size_t> points;
    const size_t step = std::max<size_t>(1, size / 24);
    for (size_t at = 0; at < size; at += step) points.push_back(at);
    points.push_back(size - 1);
    return points;
}

size_t savedSize(const Saver& saver, const TempDir& dir) {
    const std::string probe = dir.file(std::string("probe-") + saver.name);
    EXPECT_EQ(saver.save(probe), 0);
    const size_t size = readBytes(probe).size();
    fs::remove(probe);
    return size;
}

size_t entriesIn(const TempDir& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
}

}  // namespace

TEST(InterruptedSave, AFailingWriteAtAnyByteLeavesThePreviousFileAndNoLeftover) {
    MessageRecorder recorder;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const Saver& saver : testsupport::savers(29, 20)) {
        TempDir dir;
        const size_t size = savedSize(saver, dir);
        ASSERT_GT(size, kOld.size()) << saver.name;
        const std::string file = dir.file("Design");
        for (size_t stop : stopPoints(size)) {
            writeBytes(file, kOld);
            recorder.shown.clear();
            int result = 0;
            {
                FileSizeLimit limit(stop);
                result = saver.save(file);
            }
            EXPECT_NE(result, 0) << saver.name << " stopped at byte " << stop;
            EXPECT_EQ(recorder.shown.size(), 1u) << saver.name << " stopped at byte " << stop;
            EXPECT_EQ(readBytes(file), kOld) << saver.name << " stopped at byte " << stop;
            EXPECT_EQ(entriesIn(dir), 1u) << saver.name << " left a temporary file at byte " << stop;
        }
        // The disk has room again: the save goes through.
        EXPECT_EQ(saver.save(file), 0) << saver.name;
        EXPECT_EQ(readBytes(file).size(), size) << saver.name;
    }
    std::signal(SIGXFSZ, previousHandler);
}

TEST(InterruptedSave, AProcessKilledAtAnyByteLeavesThePreviousFileAndTheNextSaveCleansUp) {
    MessageRecorder recorder;
    for (const Saver& saver : testsupport::savers(29, 20)) {
        TempDir dir;
        const size_t size = savedSize(saver, dir);
        const std::string file = dir.file("Design");
        for (size_t stop : stopPoints(size)) {
            writeBytes(file, kOld);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                const rlimit noCore{0, 0};
                ::setrlimit(RLIMIT_CORE, &noCore);
                std::signal(SIGXFSZ, SIG_DFL);
                const rlimit limit{stop, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                saver.save(file);
                ::_exit(0);  // not reached: the write past the limit kills it
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << saver.name << " was not killed at byte " << stop;
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
            EXPECT_EQ(readBytes(file), kOld) << saver.name << " killed at byte " << stop;
            EXPECT_EQ(entriesIn(dir), 2u) << saver.name << ": the killed save's temporary file";
        }
        // The next save replaces the file and removes the killed save's leftover.
        EXPECT_EQ(saver.save(file), 0) << saver.name;
        EXPECT_EQ(readBytes(file).size(), size) << saver.name;
        EXPECT_EQ(entriesIn(dir), 1u) << saver.name;
    }
}

namespace {

constexpr int kNoMountHere = 77;
constexpr size_t kPage = 4096;

// Fills the file system holding `path` up to all but `freePages` pages.
void fillLeaving(const std::string& path, size_t freePages) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::vector<char> page(kPage, 'x');
    off_t written = 0;
    while (::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size())) written += kPage;
    if (::ftruncate(fd, std::max<off_t>(0, written - static_cast<off_t>(freePages * kPage))) != 0) ::_exit(1);
    ::close(fd);
}

// Runs in the child: mounts a small file system over `folder` and saves onto
// a full disk; every broken expectation is a line written to `report`.
int saveOntoFullDisks(const std::string& folder, int report) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0)
        return kNoMountHere;
    auto fault = [report](const std::string& what) { (void)!::write(report, (what + "\n").data(), what.size() + 1); };
    MessageRecorder recorder;
    const std::string file = folder + "/Design", filler = folder + "/filler";
    for (const Saver& saver : testsupport::savers(29, 200)) {
        const std::string probe = folder + "/probe";
        if (saver.save(probe) != 0) fault(std::string(saver.name) + ": no room for the probe");
        const size_t pages = (readBytes(probe).size() + kPage - 1) / kPage;
        fs::remove(probe);
        for (size_t freePages = 0; freePages < pages; ++freePages) {
            const std::string at = std::string(saver.name) + " with " + std::to_string(freePages) + " of " +
                                   std::to_string(pages) + " pages free: ";
            writeBytes(file, kOld);
            fillLeaving(filler, freePages);
            recorder.shown.clear();
            const int result = saver.save(file);
            if (result != kErrDiskFull) fault(at + "the save returned " + std::to_string(result));
            if (recorder.texts() != std::vector<std::string>{errorText(kErrDiskFull)})
                fault(at + "the messages were not just \"Disk full\"");
            if (readBytes(file) != kOld) fault(at + "the previous file changed");
            if (std::distance(fs::directory_iterator(folder), fs::directory_iterator()) != 2)
                fault(at + "a temporary file was left");
            fs::remove(filler);
        }
        if (saver.save(file) != 0) fault(std::string(saver.name) + ": the save failed with room on the disk");
    }
    return 0;
}

}  // namespace

TEST(InterruptedSave, AFullDiskFailsTheSaveWithDiskFullAndLeavesThePreviousFile) {
    TempDir dir;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::_exit(saveOntoFullDisks(dir.path().string(), pipeEnds[1]));
    }
    ::close(pipeEnds[1]);
    std::string faults;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) faults.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the saving process died";
    if (WEXITSTATUS(status) == kNoMountHere) GTEST_SKIP() << "mounting a small file system is not permitted here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(faults, "");
}
