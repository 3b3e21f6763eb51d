// The real Gemo2 program in a virtual X display, driven with xdotool as a
// user drives it, checked through the file it saves: Ctrl+S saves, Ctrl+Z
// undoes a drag made after File -> Save, Delete erases a picked cut line.
// Skipped only when no virtual display can be started.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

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
    // Type, once more to Draw Mode; in its menu Up wraps to Cut Lines. Then a
    // click picks the nearest cut line, and Delete erases it.
    xdotool({"key", "alt+o"});
    pause();
    for (const char* k : {"Up", "Up", "Right", "Up"}) {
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
