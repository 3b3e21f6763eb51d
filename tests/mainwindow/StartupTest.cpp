/*
 * Tests of startup. commandLinePath joins the arguments after the program name.
 * openCommandLinePattern either loads the named file or shows two messages and leaves an empty
 * 100-by-100 design with the cloth counts from the options. runStartup calls injected steps in a
 * fixed order; a step that throws becomes a warning message and the rest still run. The main
 * window is shown only once the splash has been up long enough, counted from when it was shown.
 */
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

#include "app/AppContext.h"
#include "app/RecordingMessageService.h"
#include "app/SettingsTestSupport.h"
#include "app/SplashWindow.h"
#include "app/Startup.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "support/TempDir.h"

namespace {

using gemo::commandLinePath;

TEST(CommandLine, ArgumentsAreJoinedBySingleBlanksAsGiven) {
    // The program name alone gives an empty path.
    EXPECT_EQ(commandLinePath({"Gemo2"}), "");
    EXPECT_EQ(commandLinePath({"Gemo2", "/designs/Star.GMP"}), "/designs/Star.GMP");
    // A path with blanks that the shell split, and quotes that stay part of it.
    EXPECT_EQ(commandLinePath({"Gemo2", "/my", "designs/Star.GMP"}), "/my designs/Star.GMP");
    EXPECT_EQ(commandLinePath({"Gemo2", "\"/designs/Star.GMP\""}), "\"/designs/Star.GMP\"");
}

class CommandLinePattern : public ::testing::Test {
protected:
    // 28 by 28 with cloth count 7, so the 100-by-100 fallback and the option's counts are plainly
    // different.
    void SetUp() override { pattern.Initialize(28, 28, 7, 7); }
    testsupport::TempDir dir;
    gemo::RecordingMessageService messages;
    gemo::Pattern pattern;
};

TEST_F(CommandLinePattern, AFileThatCannotBeLoadedGivesBothMessagesAndAnEmptyHundredSquareDesign) {
    const std::string notAPattern = dir.file("notes.txt");
    // Plain text bytes, so the file exists but is not a pattern.
    testsupport::writeBytes(notAPattern, {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', ' ', 'o', 'f',
                                          ' ', 'c', 'a', 'n', 'v', 'a', 's', ' ', 'x', 'y'});
    struct Case {
        std::string path;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {notAPattern, {notAPattern + " is not a valid Gridloom pattern.", "Error -1 loading " + notAPattern}},
        {dir.file("missing.GMP"), {"File not found", "Error 53 loading " + dir.file("missing.GMP")}},
        // Quotes are part of the path, so the file is not found.
        {"\"" + notAPattern + "\"",
         {"File not found", "Error 53 loading \"" + notAPattern + "\""}},
    };
    // The fallback design takes its cloth counts from the options, not from the pattern it
    // replaces; the options are reset at the end since they are shared.
    gemo::options().PatternClothCountX = 10;
    gemo::options().PatternClothCountY = 12;
    for (const Case& c : cases) {
        messages.calls.clear();
        pattern.Initialize(28, 28, 7, 7);
        gemo::openCommandLinePattern(pattern, QString::fromStdString(c.path));
        EXPECT_EQ(messages.texts(), c.expected) << c.path;
        EXPECT_EQ(pattern.GetPatternWidth(), 100);
        EXPECT_EQ(pattern.GetPatternHeight(), 100);
        EXPECT_EQ(pattern.GetPatternClothCountX(), 10);
        EXPECT_EQ(pattern.GetPatternClothCountY(), 12);
        EXPECT_EQ(pattern.FileName, "");
    }
    gemo::options() = gemo::Options{};
}

TEST_F(CommandLinePattern, APatternFileIsOpenedWithoutMessages) {
    gemo::Pattern saved;
    saved.Initialize(40, 30, 10, 10);
    const std::string path = dir.file("Star.GMP");
    // Save returns 0 when it succeeds.
    ASSERT_EQ(saved.Save(path), 0);
    gemo::openCommandLinePattern(pattern, QString::fromStdString(path));
    EXPECT_TRUE(messages.calls.empty());
    EXPECT_EQ(pattern.GetPatternWidth(), 40);
    EXPECT_EQ(pattern.FileName, path);
}

class StartupSequence : public testsupport::SettingsTest {
protected:
    void TearDown() override {
        gemo::options() = gemo::Options{};
        testsupport::SettingsTest::TearDown();
    }
    gemo::RecordingMessageService messages;
    gemo::AppContext app;
    std::vector<std::string> calls;
    // Each step only records its name. probeInternet returns 1, which must land in
    // app.internetState.
    gemo::StartupSteps recordingSteps() {
        gemo::StartupSteps s;
        s.probeInternet = [this] {
            calls.push_back("probe");
            return 1;
        };
        s.createMainWindow = [this] { calls.push_back("create"); };
        s.resetDesignGrid = [this] { calls.push_back("reset"); };
        s.showMainWindow = [this] { calls.push_back("show"); };
        s.reapplyModes = [this] { calls.push_back("reapply"); };
        return s;
    }
};

TEST_F(StartupSequence, WithoutACommandLineTheDefaultDesignIsOpenAndUnchanged) {
    gemo::runStartup(app, QString(), recordingSteps(), nullptr);
    // The design grid is reset twice, between creating the window and showing it.
    EXPECT_EQ(calls, (std::vector<std::string>{"probe", "create", "reset", "reset", "show", "reapply"}));
    ASSERT_TRUE(app.pattern && app.catalogue && app.undo);
    EXPECT_EQ(app.pattern->GetPatternWidth(), 28);
    EXPECT_EQ(app.pattern->GetPatternHeight(), 28);
    EXPECT_EQ(app.pattern->GetPatternClothCountX(), 7);
    EXPECT_FALSE(app.pattern->IsChanged());
    EXPECT_EQ(app.internetState, 1);
    // 1440 twips to the inch over 96 pixels to the inch gives 15.
    EXPECT_DOUBLE_EQ(app.screenTwipsPerPixelX, 15.0);  // 96 dpi offscreen
    EXPECT_FALSE(app.fontList.isEmpty());
}

TEST_F(StartupSequence, AFailingStepIsShownAndTheNextStepsStillRun) {
    gemo::StartupSteps steps = recordingSteps();
    // The exception's text becomes a warning; "create" is missing from the calls, yet every later
    // step still runs.
    steps.createMainWindow = [] { throw std::runtime_error("The window could not be made"); };
    gemo::runStartup(app, QString(), steps, nullptr);
    ASSERT_FALSE(messages.calls.empty());
    EXPECT_EQ(messages.calls[0].text, "The window could not be made");
    EXPECT_EQ(messages.calls[0].icon, gemo::MsgIcon::Warning);
    EXPECT_EQ(calls, (std::vector<std::string>{"probe", "reset", "reset", "show", "reapply"}));
    EXPECT_FALSE(app.pattern->IsChanged());
}

TEST_F(StartupSequence, TheMainWindowComesOnlyAfterTheSplashHasBeenUpLongEnough) {
    // The splash's time counts from when it is shown, not from when it was made.
    gemo::SplashWindow unseen(1);
    QTest::qWait(20);
    EXPECT_FALSE(unseen.BeenUpEnough());

    // The check inside showMainWindow passes only if runStartup waited out the 300 ms, and by then
    // the splash must be hidden.
    gemo::SplashWindow splash(300);  // longer than the steps take here
    bool splashUpEnough = false, splashVisible = true;
    gemo::StartupSteps steps = recordingSteps();
    steps.showMainWindow = [&] {
        splashUpEnough = splash.BeenUpEnough();
        splashVisible = splash.isVisible();
    };
    gemo::runStartup(app, QString(), steps, &splash);
    EXPECT_TRUE(splashUpEnough);
    EXPECT_FALSE(splashVisible);
}

}  // namespace
