/*
 * Checks WriteSetting and ReadSetting against the real per-user settings store, which the shared
 * fixture clears before and after each test. Reads are expected to trim spaces and cut at a NUL,
 * and to fall back to the default for texts over 255 bytes. An unwritable store must give one
 * warning while reads return their defaults.
 */
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "SettingsTestSupport.h"
#include "app/RecordingMessageService.h"
#include "app/SettingsStore.h"

using namespace gemo;

namespace {

class SettingsStoreTest : public testsupport::SettingsTest {};

QString repeated(const char* utf8, int n) { return QString::fromUtf8(utf8).repeated(n); }

}  // namespace

TEST_F(SettingsStoreTest, WrittenValueReadsBackInItsSection) {
    RecordingMessageService rec;
    WriteSetting("Design Grid Opts", "StitchWidth", "75");
    // The same key in another section is a separate value, and a section without the key gives the
    // passed default.
    WriteSetting("Printer Opts", "StitchWidth", "60");
    EXPECT_EQ(ReadSetting("Design Grid Opts", "StitchWidth", "80"), "75");
    EXPECT_EQ(ReadSetting("Printer Opts", "StitchWidth", "80"), "60");
    EXPECT_EQ(ReadSetting("Settings", "StitchWidth", "80"), "80");
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(SettingsStoreTest, ReadShapesTheStoredText) {
    struct Case {
        const char* name;
        QString stored;
        QString expected;
    };
    // The accented-letter case shows the limit counts each such letter as one byte, even though
    // each is two bytes in UTF-8.
    const Case cases[] = {
        {"trimmed of spaces", "  Arial Black  ", "Arial Black"},
        {"tabs are kept", "\tx\t", "\tx\t"},
        {"cut at the first NUL", QString("ab") + QChar(0) + "cd", "ab"},
        {"text that looks like a list", "Smith, John", "Smith, John"},
        {"255 bytes", repeated("x", 255), repeated("x", 255)},
        {"255 accented characters are 255 bytes", repeated("\xC3\xA9", 255), repeated("\xC3\xA9", 255)},
        {"256 bytes read as the default", repeated("x", 256), "default"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        testsupport::rawStore().setValue("Pattern Default Properties/Title", c.stored);
        EXPECT_EQ(ReadSetting("Pattern Default Properties", "Title", "default"), c.expected) << c.name;
    }
}

TEST_F(SettingsStoreTest, HandEditedCommaListReadsAsOneText) {
    // The file is written by hand with spaces in the section name percent-encoded. QSettings would
    // read an unquoted comma value there as a list, yet ReadSetting must return the whole text.
    const QString file = testsupport::rawStore().fileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Pattern%20Default%20Properties]\nAuthor=Smith, John\n");
    f.close();
    EXPECT_EQ(ReadSetting("Pattern Default Properties", "Author", ""), "Smith, John");
}

TEST_F(SettingsStoreTest, UnwritableStoreShowsErrorAndReadsDefaults) {
    // A plain file where the store's folder should be: not even root can
    // create the store there.
    QTemporaryDir dir;
    QFile blocker(dir.path() + "/Quillmark");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Redirecting the user-scope path to the temporary folder makes the store's folder name
    // collide with the plain file made above.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());

    RecordingMessageService rec;
    WriteSetting("Settings", "BasePath", "/somewhere");
    const QString read = ReadSetting("Settings", "BasePath", "default");
    // The path is restored before any assertion, so a failing check cannot leave later tests
    // redirected.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome);

    // Both the write and the read fail, yet exactly one message is expected.
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].text, "Error 70");
    EXPECT_EQ(rec.calls[0].icon, MsgIcon::Warning);
    EXPECT_EQ(read, "default");
}
