// A catalogue file that could not be read completely is not saved over by
// "Close" unless the user chooses so, and its backup survives.
#include <filesystem>
#include <gtest/gtest.h>

#include "YarnEditorFixture.h"
#include "app/SettingsStore.h"
#include "yarneditor/frmPalette.h"

namespace {

using namespace gemo;
using testsupport::readBytes;
using testsupport::writeBytes;

class DamagedCatalogueTest : public testsupport::YarnEditorTest {
protected:
    // The shipped catalogue with only its yarn-list count changed, and the
    // last good one as its backup.
    void damage(unsigned char low, unsigned char high) {
        whole = readBytes(path);
        damaged = whole;
        damaged[25] = low, damaged[26] = high;
        writeBytes(path, damaged);
        writeBytes(backup, whole);
        WriteSetting("Messages", "FlossEditSaveWarn", "HIDE");
    }
    // Starts the editor on the file, as the program does, and closes it.
    void startAndClose(std::deque<MsgAnswer> answers) {
        AvailColors c;
        c.Initialize(path);
        frmPalette window(c, dialogs.runner());
        recorder.calls.clear();
        recorder.answers = std::move(answers);
        ASSERT_TRUE(window.closeEditor());
    }

    std::string backup = dir.file("MESHYARN.BAK");
    std::vector<unsigned char> whole, damaged;
};

TEST_F(DamagedCatalogueTest, CloseAsksWithNoAsDefaultAndLeavesBothFiles) {
    for (const auto& count : {std::pair<unsigned char, unsigned char>{0x30, 0x75}, {0xFF, 0xFF}}) {  // 30000, -1
        damage(count.first, count.second);
        startAndClose({});  // the user presses Enter
        EXPECT_EQ(readBytes(path), damaged);
        EXPECT_EQ(readBytes(backup), whole);
        const RecordedMessage& question = recorder.calls.back();
        EXPECT_EQ(question.buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(question.icon, MsgIcon::Warning);
        EXPECT_EQ(question.title, "Save Changes");
        EXPECT_NE(question.text.find("could not be read completely"), std::string::npos);
        EXPECT_NE(question.text.find(path), std::string::npos);
    }
}

TEST_F(DamagedCatalogueTest, SavingOverItTwiceOnPurposeKeepsTheGoodBackup) {
    damage(0xFF, 0xFF);
    startAndClose({MsgAnswer::Yes});
    EXPECT_NE(readBytes(path), damaged);
    EXPECT_EQ(readBytes(backup), whole);
    // The file written holds no yarns, so the next start cannot read it
    // completely either; saving again still keeps the backup.
    startAndClose({MsgAnswer::Yes});
    EXPECT_EQ(recorder.calls.back().buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(readBytes(backup), whole);
    AvailColors restored;
    EXPECT_TRUE(restored.Initialize(backup));
}

TEST_F(DamagedCatalogueTest, AMissingFileIsCreatedWithTheUsualQuestion) {
    std::filesystem::remove(path);
    startAndClose({});
    EXPECT_EQ(recorder.calls.back().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
