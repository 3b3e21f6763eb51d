// The real Gemo2 program in a virtual X display, driven with xdotool as a
// user drives it, checked through the file it saves: Ctrl+S saves, Ctrl+Z
// undoes a drag made after File -> Save, Delete erases a picked cut line;
// the Options dialog's Printouts tab, chosen by a click, stores a margin as a
// default; a selection rotated by 180 degrees is saved, and saved again after
// undo and redo; a palette change makes Ctrl+Q ask about saving.
// Skipped only when no virtual display can be started.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

#include "model/Pattern.h"

namespace {

struct Counts {
    int stitches = -1;
    int cutLines = -1;
    bool operator==(const Counts&) const = default;
};

Counts countsIn(const std::string& path) {
    gemo::Pattern p;
    if (p.Load(path) != 0) return {};
    Counts c{0, p.GetAutoOutlineCount()};
    for (const gemo::StitchRecord& r : p.stitches())
        if (r.IsDeleted == 0) ++c.stitches;
    return c;
}

class XvfbSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "smoke_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc, argv);
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty()) << "xdotool is not installed";
        ASSERT_TRUE(home_.isValid());

        // Xvfb picks a free display and writes its number to standard output.
        xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x900x24", "-nolisten", "tcp"});
        if (!xvfb_.waitForStarted(5000)) GTEST_SKIP() << "Xvfb cannot start";
        QElapsedTimer clock;
        clock.start();
        QByteArray number;
        while (!number.contains('\n') && clock.elapsed() < 10000 && xvfb_.state() == QProcess::Running) {
            xvfb_.waitForReadyRead(200);
            number += xvfb_.readAllStandardOutput();
        }
        if (!number.contains('\n')) GTEST_SKIP() << "Xvfb did not give a display";
        display_ = ":" + QString::fromLatin1(number.trimmed());
    }
    void TearDown() override {
        for (QProcess* p : {&gemo_, &xvfb_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->kill();
            p->waitForFinished(5000);
        }
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        env.insert("HOME", home_.path());
        env.insert("XDG_CONFIG_HOME", home_.path() + "/config");
        env.insert("XDG_DATA_HOME", home_.path() + "/data");
        env.remove("QT_QPA_PLATFORM");
        return env;
    }
    // Runs xdotool with the arguments; its standard output.
    QString xdotool(const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start("xdotool", args);
        p.waitForFinished(20000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    void pause(int ms = 300) { QThread::msleep(static_cast<unsigned long>(ms)); }

    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Rect geometryOf(const QString& window) {
        Rect r;
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
            if (line.startsWith("X=")) r.x = line.mid(2).toInt();
            if (line.startsWith("Y=")) r.y = line.mid(2).toInt();
            if (line.startsWith("WIDTH=")) r.width = line.mid(6).toInt();
            if (line.startsWith("HEIGHT=")) r.height = line.mid(7).toInt();
        }
        return r;
    }
    // The first visible window whose title is exactly `title`, waiting for it.
    QString windowTitled(const QString& title) {
        return xdotool({"search", "--sync", "--onlyvisible", "--name", "^" + title + "$"}).section('\n', 0, 0);
    }
    // Starts Gemo2 on the design and waits for its window.
    QString startOn(const std::string& path, const QString& name) {
        gemo_.setProcessEnvironment(environment());
        gemo_.start(QStringLiteral(GEMO2_BINARY), {QString::fromStdString(path)});
        if (!gemo_.waitForStarted(10000)) return {};
        const QString window = xdotool({"search", "--sync", "--onlyvisible", "--name", name}).section('\n', 0, 0);
        pause(1000);
        return window;
    }
    void key(const QString& k, int wait = 300) {
        xdotool({"key", k});
        pause(wait);
    }
    void clickAt(int x, int y) {
        xdotool({"mousemove", QString::number(x), QString::number(y), "click", "1"});
        pause();
    }
    std::string designPath(const char* name) const { return QDir(home_.path()).filePath(name).toStdString(); }
    QString settingsFile() const { return home_.path() + "/config/Quillmark/GEMO 2.conf"; }
    // Waits until the saved file shows `wanted`.
    bool fileShows(const std::string& path, Counts wanted) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            if (countsIn(path) == wanted) return true;
            pause(100);
        }
        return false;
    }

    std::unique_ptr<QCoreApplication> app_;
    QTemporaryDir home_;
    QProcess xvfb_;
    QProcess gemo_;
    QString display_;
};

TEST_F(XvfbSmokeTest, KeysReachTheWindowAfterClicksAndMenus) {
    // A design larger than the window, so its middle is always grid, with a
    // cut line along every column, so a click anywhere picks one.
    const std::string path = QDir(home_.path()).filePath("Smoke.GMP").toStdString();
    {
        gemo::Pattern p;
        p.Initialize(200, 200, 7, 7);
        for (int16_t x = 1; x <= 200; ++x) p.logAutoOutlines(x, 1, x, 200);
        ASSERT_EQ(p.Save(path), 0);
    }
    gemo_.setProcessEnvironment(environment());
    gemo_.start(QStringLiteral(GEMO2_BINARY), {QString::fromStdString(path)});
    ASSERT_TRUE(gemo_.waitForStarted(10000));
    const QString window = xdotool({"search", "--sync", "--onlyvisible", "--name", "Smoke.GMP"}).section('\n', 0, 0);
    ASSERT_FALSE(window.isEmpty()) << "the window did not appear";
    pause(1000);
    QStringList geometry = xdotool({"getwindowgeometry", "--shell", window}).split('\n');
    int x = 0, y = 0, width = 0, height = 0;
    for (const QString& line : geometry) {
        if (line.startsWith("X=")) x = line.mid(2).toInt();
        if (line.startsWith("Y=")) y = line.mid(2).toInt();
        if (line.startsWith("WIDTH=")) width = line.mid(6).toInt();
        if (line.startsWith("HEIGHT=")) height = line.mid(7).toInt();
    }
    ASSERT_GT(width, 200);
    const int cx = x + width / 2, cy = y + height / 2;
    auto drag = [&](int fromX, int toX, int atY) {
        xdotool({"mousemove", QString::number(fromX), QString::number(atY), "mousedown", "1"});
        pause(100);
        for (int step = 1; step <= 4; ++step) {
            xdotool({"mousemove", QString::number(fromX + (toX - fromX) * step / 4), QString::number(atY)});
            pause(50);
        }
        xdotool({"mouseup", "1"});
        pause();
    };

    // A drag of tent stitches, then Ctrl+S.
    drag(cx - 60, cx - 10, cy - 40);
    xdotool({"key", "ctrl+s"});
    pause();
    const Counts first = countsIn(path);
    ASSERT_GT(first.stitches, 0) << "Ctrl+S did not save";
    ASSERT_EQ(first.cutLines, 200);

    // Another drag, File -> Save from the menu, Ctrl+Z, Ctrl+S: the drag is gone.
    drag(cx - 60, cx - 10, cy + 40);
    xdotool({"key", "alt+f"});
    pause();
    xdotool({"key", "s"});
    pause();
    const Counts second = countsIn(path);
    ASSERT_GT(second.stitches, first.stitches) << "File -> Save did not save";
    xdotool({"mousemove", QString::number(cx), QString::number(cy)});
    xdotool({"key", "ctrl+z"});
    pause();
    xdotool({"key", "ctrl+s"});
    EXPECT_TRUE(fileShows(path, first)) << "Ctrl+Z after File -> Save did not undo the drag";

    // Options -> Draw Mode -> Cut Lines by the arrow keys (two items of the
    // menu share the access key D): Up from the first item wraps to Stitch
    // Type, once more to Draw Mode; Right opens it at its first item, Down
    // twice is Cut Lines. Then a click picks the nearest cut line, and Delete
    // erases it.
    xdotool({"key", "alt+o"});
    pause();
    for (const char* k : {"Up", "Up", "Right", "Down", "Down"}) {
        xdotool({"key", k});
        pause(150);
    }
    // A picture of the open menu when SMOKE_SHOT names a file, for looking into a failure.
    if (qEnvironmentVariableIsSet("SMOKE_SHOT")) {
        QProcess shot;
        shot.setProcessEnvironment(environment());
        shot.start("import", {"-window", "root", qEnvironmentVariable("SMOKE_SHOT")});
        shot.waitForFinished(10000);
    }
    xdotool({"key", "Return"});
    xdotool({"mousemove", QString::number(cx), QString::number(cy), "click", "1"});
    pause();
    xdotool({"key", "Delete"});
    pause();
    xdotool({"key", "ctrl+s"});
    EXPECT_TRUE(fileShows(path, Counts{first.stitches, 199})) << "Delete did not erase the picked cut line: the file holds " << countsIn(path).stitches
        << " stitches and " << countsIn(path).cutLines << " cut lines";
}

}  // namespace

namespace {

// Where the Options and palette dialogs draw their controls at the default
// font, from the dialog's top-left corner; the dialog's size is checked
// first, so a different font shows as a size, not as a click in the wrong place.
constexpr int kOptionsWidth = 693, kOptionsHeight = 368;
constexpr int kPrintoutsTabX = 145, kTabsY = 24;
constexpr int kLeftMarginX = 466, kLeftMarginY = 196;
constexpr int kSaveDefaultsX = 19, kSaveDefaultsY = 346;
constexpr int kOptionsOkX = 384, kOptionsOkY = 346;
constexpr int kPaletteWidth = 600, kPaletteHeight = 674;
constexpr int kAssignGraysX = 135, kAssignGraysY = 611;
constexpr int kPaletteCloseX = 549, kPaletteCloseY = 651;

// A small design of three colours placed so that no turn leaves it alone.
void writeDesign(const std::string& path) {
    gemo::Pattern p;
    p.Initialize(20, 20, 7, 7);
    p.Pal.ClearPalette();
    for (int i = 0; i < 3; ++i) p.Pal.AddPaletteEntry(0x202020 * (i + 2) + 0x40, "Colour " + std::to_string(i + 1), 0);
    p.SetStitchByType(gemo::STITCH_TENT, 2, 3, 5, 1);
    p.SetStitchByType(gemo::STITCH_TENT, 9, 3, 5, 2);
    p.SetStitchByType(gemo::STITCH_TENT, 2, 12, 5, 3);
    p.SetStitchByType(gemo::STITCH_TENT, 3, 12, 5, 3);
    p.SetChanged(false);
    ASSERT_EQ(p.Save(path), 0);
}

// Each live stitch as twice its middle and its colour.
std::multiset<std::tuple<int, int, int>> stitchMiddles(const std::string& path) {
    std::multiset<std::tuple<int, int, int>> m;
    gemo::Pattern p;
    if (p.Load(path) != 0) return m;
    for (const gemo::StitchRecord& r : p.stitches())
        if (r.IsDeleted == 0) m.insert({r.StartX + r.EndX, r.StartY + r.EndY, r.PalIndex});
    return m;
}

// The stitches turned half round: every middle reflected through one point.
bool turnedHalfRound(const std::multiset<std::tuple<int, int, int>>& before,
                     const std::multiset<std::tuple<int, int, int>>& after) {
    if (before.empty() || before.size() != after.size()) return false;
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    for (const auto& [x, y, c] : before) minX = std::min(minX, x), minY = std::min(minY, y);
    for (const auto& [x, y, c] : after) maxX = std::max(maxX, x), maxY = std::max(maxY, y);
    std::multiset<std::tuple<int, int, int>> reflected;
    for (const auto& [x, y, c] : before) reflected.insert({minX + maxX - x, minY + maxY - y, c});
    return reflected == after && before != after;
}

}  // namespace

TEST_F(XvfbSmokeTest, PrintoutsTabChosenByAClickStoresTheLeftMarginAsADefault) {
    const std::string path = designPath("Margins.GMP");
    writeDesign(path);
    const QString main = startOn(path, "Margins.GMP");
    ASSERT_FALSE(main.isEmpty()) << "the window did not appear";
    // View -> Options... by its keys.
    key("alt+v");
    key("o", 1000);
    const QString dialog = windowTitled("Options");
    ASSERT_FALSE(dialog.isEmpty()) << "the Options dialog did not appear";
    const Rect d = geometryOf(dialog);
    ASSERT_EQ(d.width, kOptionsWidth);
    ASSERT_EQ(d.height, kOptionsHeight);
    clickAt(d.x + kPrintoutsTabX, d.y + kTabsY);
    // A click in the left margin box selects its text; typing replaces it.
    clickAt(d.x + kLeftMarginX, d.y + kLeftMarginY);
    key("ctrl+a");
    xdotool({"type", "0.85"});
    pause();
    clickAt(d.x + kSaveDefaultsX, d.y + kSaveDefaultsY);
    clickAt(d.x + kOptionsOkX, d.y + kOptionsOkY);
    pause(500);
    QSettings stored(settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("Printer Opts/LeftMargin").toString(), "0.85")
        << "the settings file " << settingsFile().toStdString() << " holds no new left margin";
}

TEST_F(XvfbSmokeTest, ARotatedSelectionIsSavedAndSavedAgainAfterUndoAndRedo) {
    const std::string path = designPath("Turn.GMP");
    writeDesign(path);
    const auto before = stitchMiddles(path);
    const QString main = startOn(path, "Turn.GMP");
    ASSERT_FALSE(main.isEmpty()) << "the window did not appear";
    key("ctrl+a");
    // Edit -> Rotate -> 180 Degrees: Up from the first item wraps to the
    // last, Crop to Edit Box; four more Ups pass Crop to Stitches, Canvas Size
    // and Replace Color to Rotate (all enabled with the box of Select All);
    // Right opens it; "1" is its item's access key.
    key("alt+e");
    for (const char* k : {"Up", "Up", "Up", "Up", "Up", "Right", "1"}) key(k, 200);
    pause();
    key("ctrl+s", 1000);
    EXPECT_TRUE(turnedHalfRound(before, stitchMiddles(path))) << "the saved design is not the rotated one";
    key("ctrl+z");
    key("ctrl+s", 1000);
    EXPECT_EQ(stitchMiddles(path), before) << "Ctrl+Z did not bring the design back";
    key("ctrl+y");
    key("ctrl+s", 1000);
    EXPECT_TRUE(turnedHalfRound(before, stitchMiddles(path))) << "after Ctrl+Y the saved design is not the rotated one";
}

TEST_F(XvfbSmokeTest, AssigningGrayValuesMakesQuitAskAboutSaving) {
    const std::string path = designPath("Grays.GMP");
    writeDesign(path);
    const QString main = startOn(path, "Grays.GMP");
    ASSERT_FALSE(main.isEmpty()) << "the window did not appear";
    // Options -> Yarn Palette, the menu's first item.
    key("alt+o");
    key("Return", 1000);
    const QString dialog = windowTitled("Yarn Palette");
    ASSERT_FALSE(dialog.isEmpty()) << "the palette dialog did not appear";
    const Rect d = geometryOf(dialog);
    ASSERT_EQ(d.width, kPaletteWidth);
    ASSERT_EQ(d.height, kPaletteHeight);
    clickAt(d.x + kAssignGraysX, d.y + kAssignGraysY);
    clickAt(d.x + kPaletteCloseX, d.y + kPaletteCloseY);
    pause(500);
    const QString windowsBefore = xdotool({"search", "--onlyvisible", "--pid", QString::number(gemo_.processId())});
    key("ctrl+q", 1500);
    // Asking leaves the program running with a question window over it.
    ASSERT_EQ(gemo_.state(), QProcess::Running) << "Ctrl+Q ended the program without asking about saving";
    const QString windowsAfter = xdotool({"search", "--onlyvisible", "--pid", QString::number(gemo_.processId())});
    EXPECT_GT(windowsAfter.split('\n', Qt::SkipEmptyParts).size(), windowsBefore.split('\n', Qt::SkipEmptyParts).size())
        << "no question window appeared";
}
