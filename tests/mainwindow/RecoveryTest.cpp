// The recovery copy: kept while there are unsaved changes, offered at the
// next start, dropped on save.
#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <filesystem>

#include "MainWindowFixture.h"
#include "mainwindow/RecoveryKeeper.h"
#include "model/RecoveryCopy.h"

using namespace gemo;
using testsupport::MainWindowTest;

namespace {

// A run that ended without saving: its copy of a 30 x 20 design with two
// stitches, once named `original`.
void leaveCopyBehind(const std::string& folder, const std::string& original, int64_t when) {
    Pattern p;
    p.Initialize(30, 20, 7, 7);
    p.SetStitchByType(STITCH_TENT, 3, 3, 5, 1);
    p.SetStitchByType(STITCH_FKNOT, 9, 9, 5, 2);
    RecoveryCopy(folder).write(p.toBytes(), original, when);
}

}  // namespace

TEST_F(MainWindowTest, ACopyLeftBehindIsOfferedAndRecoveredAsAChangedDesign) {
    const int64_t when = 1800000000;
    for (const std::string& original : {dir.file("Star.GMP"), std::string()}) {
        SCOPED_TRACE(original);
        leaveCopyBehind(dir.path().string(), original, when);
        messages.calls.clear();
        messages.answers = {MsgAnswer::Yes};
        window->startRecovery();
        const QString time = QLocale().toString(QDateTime::fromSecsSinceEpoch(when), QLocale::ShortFormat);
        const QString name = original.empty() ? QStringLiteral("Unsaved Pattern") : QStringLiteral("Star.GMP");
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{("Recover unsaved changes to " + name + " from " + time + "?").toStdString()});
        EXPECT_EQ(app.pattern->GetPatternWidth(), 30);
        EXPECT_EQ(app.pattern->StitchCount(), 2);
        EXPECT_EQ(app.pattern->FileName, original);
        EXPECT_TRUE(app.pattern->IsChanged());
        EXPECT_FALSE(window->action(Cmd::EditUndo)->isEnabled());
        // Still unsaved: the copy stays, now this window's, until a save.
        EXPECT_FALSE(RecoveryCopy(dir.path().string()).find().has_value());
        EXPECT_TRUE(window->recovery()->copy().find().has_value());
        window->dropRecoveryCopy();
    }
}

TEST_F(MainWindowTest, ARefusedCopyIsDiscardedAndTheDesignKept) {
    leaveCopyBehind(dir.path().string(), dir.file("Star.GMP"), 1800000000);
    messages.answers = {MsgAnswer::No};
    window->startRecovery();
    EXPECT_EQ(app.pattern->StitchCount(), 0);
    EXPECT_FALSE(RecoveryCopy(dir.path().string()).find().has_value());
    EXPECT_FALSE(std::filesystem::exists(dir.file("Recovery.GMP")));
}

TEST_F(MainWindowTest, TheCopyFollowsUnsavedChangesAndASaveRemovesIt) {
    window->startRecovery();
    ASSERT_TRUE(messages.calls.empty());  // nothing was left behind
    RecoveryKeeper& keeper = *window->recovery();
    app.pattern->FileName = dir.file("Rose.GMP");
    app.pattern->SetStitchByType(STITCH_TENT, 4, 4, 5, 1);
    keeper.tick();
    keeper.wait();
    const auto found = keeper.copy().find();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->originalName, dir.file("Rose.GMP"));
    EXPECT_LE(std::abs(found->savedAt - QDateTime::currentSecsSinceEpoch()), 5);
    Pattern copy;
    ASSERT_EQ(copy.Load(keeper.copy().patternPath()), 0);
    EXPECT_EQ(copy.StitchCount(), 1);
    EXPECT_EQ(app.pattern->StitchCount(), 1);  // the design itself untouched

    EXPECT_TRUE(window->fileSave());
    EXPECT_FALSE(keeper.copy().find().has_value());

    app.pattern->SetStitchByType(STITCH_TENT, 6, 6, 5, 1);
    keeper.tick();
    keeper.wait();
    EXPECT_TRUE(keeper.copy().find().has_value());
    app.pattern->SetChanged(false);  // e.g. every change taken back by a reload
    keeper.tick();
    EXPECT_FALSE(keeper.copy().find().has_value());
}

TEST(RecoveryCopyTest, AnIncompleteCopyIsNotOffered) {
    testsupport::TempDir dir;
    const RecoveryCopy copy(dir.path().string());
    EXPECT_FALSE(copy.find().has_value());
    leaveCopyBehind(dir.path().string(), "x", 5);
    std::filesystem::remove(copy.patternPath());  // killed between the two writes of a later copy
    EXPECT_FALSE(copy.find().has_value());
    leaveCopyBehind(dir.path().string(), "x", 5);
    std::filesystem::resize_file(copy.infoPath(), 4);
    EXPECT_FALSE(copy.find().has_value());
}

namespace {

// Two windows with unsaved work and one without, on one data folder.
TEST_F(MainWindowTest, EachWindowKeepsItsOwnCopyAndACrashedWindowsCopyIsOfferedBack) {
    const std::string folder = dir.path().string();
    Pattern first, second;
    first.Initialize(20, 20, 7, 7);
    second.Initialize(20, 20, 7, 7);
    first.FileName = dir.file("First.GMP");
    first.SetStitchByType(STITCH_TENT, 3, 3, 5, 1);
    auto a = std::make_unique<RecoveryKeeper>(first, folder, "101");
    RecoveryKeeper b(second, folder, "202");
    a->tick();
    a->wait();
    for (int i = 0; i < 3; ++i) b.tick();  // nothing to keep: removes only its own
    b.wait();
    ASSERT_TRUE(a->copy().find().has_value());
    EXPECT_FALSE(b.copy().find().has_value());
    // A copy whose window runs is not offered to a window that starts now.
    EXPECT_TRUE(RecoveryCopy::leftBehind(folder).empty());

    // The first window ends without removing its copy, as in a crash.
    a.reset();
    const std::vector<RecoveryCopy> left = RecoveryCopy::leftBehind(folder);
    ASSERT_EQ(left.size(), 1u);
    messages.answers = {MsgAnswer::Yes};
    window->startRecovery();
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].text.rfind("Recover unsaved changes to First.GMP from ", 0), 0u);
    EXPECT_EQ(app.pattern->FileName, dir.file("First.GMP"));
    EXPECT_EQ(app.pattern->StitchCount(), 1);
    // Now this window's copy, and no one else's to offer.
    EXPECT_TRUE(window->recovery()->copy().find().has_value());
    EXPECT_TRUE(RecoveryCopy::leftBehind(folder).empty());
}

TEST_F(MainWindowTest, ACopyOlderThanItsDesignsFileIsNeverOffered) {
    const std::string design = writePattern("Newer.GMP");  // written now
    leaveCopyBehind(dir.path().string(), design, QDateTime::currentSecsSinceEpoch() - 3600);
    window->startRecovery();
    EXPECT_TRUE(messages.calls.empty());
    EXPECT_FALSE(RecoveryCopy(dir.path().string()).find().has_value());  // and it is gone
}

TEST_F(MainWindowTest, ACopyThatCannotBeWrittenIsToldOnce) {
    // The copies' folder cannot be made: a file stands in its place.
    QFile blocker(QString::fromStdString(dir.file("Recovery")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    window->startRecovery();
    app.pattern->SetStitchByType(STITCH_TENT, 4, 4, 5, 1);
    for (int i = 0; i < 3; ++i) {
        window->recovery()->tick();
        window->recovery()->wait();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].text.rfind("Recovery copies of unsaved work cannot be written in " + dir.path().string(), 0), 0u)
        << messages.calls[0].text;
}

}  // namespace
