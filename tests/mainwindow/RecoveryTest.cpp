// The recovery copy: kept while there are unsaved changes, offered at the
// next start, dropped on save.
#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <filesystem>

#include "MainWindowFixture.h"
#include "grid/RecoveryKeeper.h"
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
        // Still unsaved: the copy stays until a save.
        EXPECT_TRUE(RecoveryCopy(dir.path().string()).find().has_value());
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
