/*
 * Checks the data-folder helpers: first-run copying of shipped files into the user's data folder,
 * finding the shipped folder next to a program folder, and choosing the temporary folder. The
 * fixture deletes the real per-user data folder before and after each test, so every test starts
 * with no user folder and leaves none behind. The two helpers write and read whole files, and a
 * missing file reads as empty bytes.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/AppPaths.h"

using namespace gemo;

namespace {

// Makes any missing parent folders first, so a nested path can be written in one call. A failed
// ASSERT_TRUE here returns only from this helper, not from the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty array, so the comparison fails instead of the
    // test crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UserDataFolderTest : public ::testing::Test {
protected:
    // Clearing the folder at both ends means a later test, or a later run of the program, never
    // sees files left by this one.
    void SetUp() override { QDir(userDataFolder()).removeRecursively(); }
    void TearDown() override { QDir(userDataFolder()).removeRecursively(); }
};

}  // namespace

TEST_F(UserDataFolderTest, FirstRunCopiesShippedFilesWithoutOverwriting) {
    QTemporaryDir shipped;
    writeFile(shipped.path() + "/MESHYARN.COL", "shipped catalogue");
    writeFile(shipped.path() + "/Custom Stitches/Star.CXS", "star");
    writeFile(shipped.path() + "/Custom Stitches/Leaf.CXS", "shipped leaf");
    // The shipped catalogue is read-only for its owner, and the checks below expect the user's
    // copy to be writable, so copying must not carry that permission over.
    QFile::setPermissions(shipped.path() + "/MESHYARN.COL", QFile::ReadOwner);
    const QString user = userDataFolder();
    // A user copy of one stitch exists before the first run; it must survive, which shows that
    // copying never overwrites.
    writeFile(user + "/Custom Stitches/Leaf.CXS", "my leaf");

    EXPECT_TRUE(ensureUserDataFolder(shipped.path()));

    EXPECT_EQ(readFile(user + "/MESHYARN.COL"), "shipped catalogue");
    EXPECT_TRUE(QFileInfo(user + "/MESHYARN.COL").isWritable());
    EXPECT_EQ(readFile(user + "/Custom Stitches/Star.CXS"), "star");
    EXPECT_EQ(readFile(user + "/Custom Stitches/Leaf.CXS"), "my leaf");
    EXPECT_FALSE(QFileInfo::exists(user + "/Default.GMYarn"));  // none shipped

    // A later run leaves the user's edited catalogue alone.
    writeFile(user + "/MESHYARN.COL", "edited");
    // A second call with the same shipped folder still succeeds, and it must copy only what is
    // missing.
    EXPECT_TRUE(ensureUserDataFolder(shipped.path()));
    EXPECT_EQ(readFile(user + "/MESHYARN.COL"), "edited");
}

// An empty shipped path means there is nothing to copy, yet the call still succeeds and leaves an
// empty folder behind.
TEST_F(UserDataFolderTest, WithoutShippedDataOnlyTheFolderIsMade) {
    EXPECT_TRUE(ensureUserDataFolder(QString()));
    EXPECT_TRUE(QFileInfo(userDataFolder()).isDir());
    EXPECT_TRUE(QDir(userDataFolder()).isEmpty());
}

// Folders are added one at a time under a temporary root. With neither present the result is
// empty. A share folder one level above the program folder is found next. A data folder inside the
// program folder wins once it exists.
TEST(ShippedDataFolder, BuildTreeBeforeInstalledLayout) {
    QTemporaryDir root;
    const QString bin = root.path() + "/bin";
    QDir().mkpath(bin);
    EXPECT_EQ(shippedDataFolderFor(bin), QString());
    QDir().mkpath(root.path() + "/share/gemo2");
    EXPECT_EQ(shippedDataFolderFor(bin), root.path() + "/share/gemo2");
    QDir().mkpath(bin + "/data");
    EXPECT_EQ(shippedDataFolderFor(bin), bin + "/data");
}

// TMPDIR is saved and then restored, set or unset as it was. The result always ends with exactly
// one slash, whether or not TMPDIR had one, and a 601-character path makes the helper fall back to
// the user data folder.
TEST(TempFolderPath, EndsWithSeparatorAndFallsBackOnOverlongPath) {
    const QByteArray saved = qgetenv("TMPDIR");
    QTemporaryDir tmp;
    struct Case {
        QString tmpdir;
        QString expected;
    };
    const Case cases[] = {
        {tmp.path(), tmp.path() + "/"},
        {tmp.path() + "/", tmp.path() + "/"},
        {"/" + QString(600, u'x'), userDataFolder() + "/"},
    };
    for (const auto& c : cases) {
        qputenv("TMPDIR", c.tmpdir.toUtf8());
        // Only the first 40 characters of TMPDIR are printed on failure, which keeps the
        // 600-character case readable.
        EXPECT_EQ(TempFolderPath(), c.expected) << c.tmpdir.left(40).toStdString();
    }
    if (saved.isNull()) qunsetenv("TMPDIR"); else qputenv("TMPDIR", saved);
}
