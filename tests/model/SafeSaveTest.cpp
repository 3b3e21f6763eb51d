// What a save may and may not replace: read-only files, symbolic links,
// permissions and owners, leftovers of killed saves, and files that are no
// regular files at all. Every file the programs write goes this way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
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

const Bytes kOld = {'o', 'l', 'd'};

mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

std::vector<std::string> folderNames(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(SafeSave, ReadOnlyTargetsAreRefusedWithPermissionDenied) {
    for (const Saver& s : testsupport::savers()) {
        SCOPED_TRACE(s.name);
        TempDir dir;
        const std::string file = dir.file("target.file");
        writeBytes(file, kOld);
        ::chmod(file.c_str(), 0444);  // the folder stays writable
        MessageRecorder messages;
        EXPECT_EQ(s.save(file), kErrPermissionDenied);
        EXPECT_EQ(readBytes(file), kOld);
        EXPECT_EQ(modeOf(file), 0444u);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Permission denied"});
        EXPECT_EQ(folderNames(dir), std::vector<std::string>{"target.file"});  // no temporary left behind
    }
}

TEST(SafeSave, SymbolicLinksAreKeptAndTheirTargetsWritten) {
    for (const Saver& s : testsupport::savers()) {
        SCOPED_TRACE(s.name);
        TempDir dir;
        fs::create_directory(dir.file("real"));
        const std::string target = dir.file("real/design.file");
        writeBytes(target, kOld);
        // A relative link to a link: both stay links, the file at the end changes.
        fs::create_symlink("real/design.file", dir.file("first"));
        fs::create_symlink(dir.file("first"), dir.file("second"));
        MessageRecorder messages;
        ASSERT_EQ(s.save(dir.file("second")), 0);
        EXPECT_TRUE(fs::is_symlink(dir.file("second")));
        EXPECT_TRUE(fs::is_symlink(dir.file("first")));
        EXPECT_NE(readBytes(target), kOld);
        EXPECT_EQ(readBytes(dir.file("second")), readBytes(target));
        EXPECT_TRUE(messages.shown.empty());
    }
    TempDir dir;
    fs::create_symlink("loop", dir.file("loop"));
    MessageRecorder messages;
    EXPECT_EQ(Palette().SaveToDisk(dir.file("loop")), kErrPathFileAccess);
}

TEST(SafeSave, TheReplacementKeepsModeAndOwner) {
    TempDir dir;
    const std::string file = dir.file("private.GMP");
    writeBytes(file, kOld);
    ::chmod(file.c_str(), 0640);
    const bool mayChown = ::chown(file.c_str(), 4321, 4321) == 0;  // only the administrator may
    Pattern p;
    p.Initialize(10, 10, 7, 7);
    ASSERT_EQ(p.Save(file), 0);
    EXPECT_EQ(modeOf(file), 0640u);
    if (mayChown) {
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4321u);
    }

    // A new file gets the usual permissions of the user's mask.
    const mode_t mask = ::umask(027);
    ASSERT_EQ(p.Save(dir.file("new.GMP")), 0);
    ::umask(mask);
    EXPECT_EQ(modeOf(dir.file("new.GMP")), 0640u);
}

TEST(SafeSave, LeftoversOfKilledSavesOfTheSameTargetAreRemoved) {
    TempDir dir;
    const std::string file = dir.file("Star.GMP");
    writeBytes(file, kOld);
    const std::string prefix = savingTemporaryPrefix(file);
    EXPECT_EQ(prefix, dir.file(".Star.GMP.saving-"));
    const std::vector<std::string> leftovers = {prefix + "a1B2c3", prefix + "zzzzzz"};
    for (const std::string& f : leftovers) writeBytes(f, kOld);
    // Not leftovers of this target: another file's, a longer name, a save
    // that still runs (it holds its lock).
    const std::vector<std::string> others = {dir.file(".Moon.GMP.saving-a1B2c3"), prefix + "a1B2c3d",
                                             prefix + "runnin"};
    for (const std::string& f : others) writeBytes(f, kOld);
    const int running = ::open(others.back().c_str(), O_RDONLY);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    Pattern p;
    p.Initialize(10, 10, 7, 7);
    ASSERT_EQ(p.Save(file), 0);
    for (const std::string& f : leftovers) EXPECT_FALSE(fs::exists(f)) << f;
    for (const std::string& f : others) EXPECT_TRUE(fs::exists(f)) << f;
    ::close(running);
    EXPECT_EQ(folderNames(dir).size(), 4u);  // the design and the three others
}

TEST(SafeSave, PipesAndFoldersAreRefusedAtOnce) {
    TempDir dir;
    const std::string pipe = dir.file("pipe.GMP");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    fs::create_directory(dir.file("folder.GMP"));
    for (const std::string& path : {pipe, dir.file("folder.GMP")}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(isSpecialFile(path));
        try {
            readWholeFile(path);  // without the check this waits for a writer for ever
            ADD_FAILURE() << "read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.number(), kErrPathFileAccess);
            EXPECT_EQ(std::string(e.what()), path + " is not a regular file.");
        }
        MessageRecorder messages;
        Pattern p;
        EXPECT_NE(p.Load(path), 0);
        EXPECT_EQ(messages.shown.size(), 1u);
        AvailColors c;
        EXPECT_FALSE(c.Initialize(path));
        EXPECT_FALSE(Palette().LoadFromDisk(path));
    }
    EXPECT_FALSE(isSpecialFile(dir.file("missing")));
}
