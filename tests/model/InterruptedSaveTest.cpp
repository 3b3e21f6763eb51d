// A save that stops part-way, because a write fails (a full disk, a quota) or
// because the process is killed, leaves the previous file whole. The file-size
// limit stops the saving process's writes at a chosen byte: ignored, the
// signal turns into a failing write; left at its default, it kills the
// process there.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "catalogue/AvailColors.h"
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
