// Custom stitches: made in the editor, chosen and stamped onto the design
// with real mouse events on the grid.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "GridMouseFixture.h"
#include "editing/CustomStitchDialogs.h"
#include "editing/CustomStitchEditor.h"
#include "editing/CustomStitchTool.h"
#include "editing/EditBox.h"

namespace {

using gemo::Cmd;
using testsupport::GridMouseTest;
using testsupport::Sq;

class CustomStitchTest : public GridMouseTest {
protected:
    void SetUp() override {
        GridMouseTest::SetUp();
        folder = dir.file("Custom Stitches");
        std::filesystem::create_directories(folder);
        gemo::options().CustStitchPath = folder;
        // The chooser takes the name the test asks for.
        window->customStitchTool().runChooser = [this](gemo::CustomStitchSelectDialog& d) {
            const auto found = d.lstNames->findItems(QString::fromStdString(choose), Qt::MatchExactly);
            if (found.isEmpty()) return d.pressCancel();
            d.lstNames->setCurrentItem(found.front());
            d.pressOk();
        };
    }
    void TearDown() override {
        gemo::customStitchEditorRunner() = [](gemo::CustomStitchEditor& e) { e.exec(); };
        GridMouseTest::TearDown();
    }
    // A custom stitch holding one Gobelin stitch from (1, 1) to (4, 1).
    void writeGobelinStitch(const std::string& name) {
        gemo::Pattern p;
        p.Initialize(10, 10, 10, 10);
        int16_t sx = 1, sy = 1, ex = 4, ey = 1;
        p.SetLongStitch(sx, sy, ex, ey, 1);
        ASSERT_EQ(p.Save(folder + "/" + name + ".CXS"), 0);
    }
    static std::string gobelin(int16_t sx, int16_t sy, int16_t ex, int16_t ey, uint8_t colour) {
        gemo::Pattern p;
        p.Initialize(40, 40, 7, 7);
        p.SetLongStitch(sx, sy, ex, ey, colour);
        return text(p.stitch(1));
    }
    void click(Sq s) {
        press(Qt::LeftButton, s);
        release(Qt::LeftButton, s);
    }
    std::string folder;
    std::string choose;
};

TEST_F(CustomStitchTest, TheGobelinStitchOfACustomStitchIsPlacedInTheCurrentColourAsOneStep) {
    writeGobelinStitch("Bar");
    choose = "Bar";
    window->SetCurrentColour(3);
    window->run(Cmd::StitchCustom);
    ASSERT_EQ(window->stitchType(), gemo::STITCH_CUSTOM);
    click({10, 5, 5});
    EXPECT_EQ(liveStitches(), std::set<std::string>{gobelin(10, 5, 13, 5, 3)});
    EXPECT_FALSE(window->editBox().exists());
    EXPECT_EQ(undoCaption(), QStringLiteral("Undo Custom Stitch"));
    EXPECT_TRUE(imageIsUpToDate());
    // Stamped twice more, once dragged on the way.
    click({2, 12, 5});
    drag(Qt::LeftButton, {{5, 15, 5}, {6, 15, 5}, {7, 13, 5}});
    EXPECT_EQ(liveStitches(), (std::set<std::string>{gobelin(10, 5, 13, 5, 3), gobelin(2, 12, 5, 12, 3),
                                                     gobelin(7, 13, 10, 13, 3)}));
    window->run(Cmd::EditUndo);
    EXPECT_EQ(liveStitches().size(), 2u);
}

TEST_F(CustomStitchTest, NearTheRightEdgeTheFirstDragPullsTheBlockInside) {
    writeGobelinStitch("Bar");
    choose = "Bar";
    window->run(Cmd::StitchCustom);
    // 10 squares wide at column 20 of 24: the box reaches past the edge until dragged.
    press(Qt::LeftButton, {20, 3, 5});
    EXPECT_EQ(window->editBox().box().Right, 29);
    moveTo({21, 3, 5});
    EXPECT_EQ(window->editBox().box().Right, 24);
    release(Qt::LeftButton, {21, 3, 5});
    EXPECT_EQ(liveStitches(), std::set<std::string>{gobelin(15, 3, 18, 3, 1)});
}

TEST_F(CustomStitchTest, ChoosingFromTheToolbarAndCancelling) {
    window->SetStitchType(gemo::STITCH_FKNOT);
    choose = "";  // cancels
    window->run(Cmd::StitchCustom);
    EXPECT_EQ(window->stitchType(), gemo::STITCH_FKNOT);
    // A missing file keeps the chooser open with the message; then it is cancelled.
    writeGobelinStitch("Gone");
    window->customStitchTool().runChooser = [this](gemo::CustomStitchSelectDialog& d) {
        std::filesystem::remove(folder + "/Gone.CXS");
        d.pressOk();
        d.pressCancel();
    };
    window->run(Cmd::SelectCustomStitch);
    ASSERT_FALSE(messages.calls.empty());
    EXPECT_EQ(messages.calls.back().text, "Custom Stitch '" + folder + "/Gone.CXS' could not be loaded.");
    EXPECT_EQ(window->customStitchTool().chosen(), nullptr);
}

TEST_F(CustomStitchTest, TheEditorMakesNamesResizesAndDeletesOutsideTheDesignsUndo) {
    window->run(Cmd::StitchTent);
    click({2, 2, 5});
    const QString caption = undoCaption();
    gemo::customStitchEditorRunner() = [this](gemo::CustomStitchEditor& e) {
        EXPECT_FALSE(e.cmdOK->isEnabled());  // no custom stitch yet
        e.runNameDialog = [](gemo::CustomStitchNameDialog& d) {
            QTest::keyClicks(d.txtName, "Bar/..x");  // only letters and digits are taken
            EXPECT_EQ(d.txtName->text(), QStringLiteral("Barx"));
            d.pressOk();
        };
        e.pressNew();
        ASSERT_EQ(e.cmbName->currentText(), QStringLiteral("Barx"));
        EXPECT_TRUE(e.cmdOK->isEnabled());
        e.resize(420, 520);
        e.SetupGrid();
        // A Gobelin stitch dragged across the editor's grid from (1, 1) to (4, 1).
        e.setTool(gemo::STITCH_LONG);
        e.gridPress(e.pixelOf(1, 1, 5), Qt::LeftButton, {});
        e.gridMove(e.pixelOf(3, 1, 5), Qt::LeftButton);
        e.gridRelease(e.pixelOf(4, 1, 5), Qt::LeftButton, {});
        e.setTool(gemo::STITCH_TENT);
        e.gridPress(e.pixelOf(8, 2, 5), Qt::LeftButton, {});
        e.gridRelease(e.pixelOf(8, 2, 5), Qt::LeftButton, {});
        EXPECT_EQ(e.stitch().StitchCount(), 2);
        // 5 columns and back to 10: the tent stitch in column 8 is gone for good.
        e.cmbWidth->setCurrentIndex(4);
        e.cmbWidth->setCurrentIndex(9);
        EXPECT_EQ(e.stitch().StitchCount(), 1);
        // A second custom stitch: the first is saved when the name changes.
        e.runNameDialog = [](gemo::CustomStitchNameDialog& d) {
            d.txtName->setText(QStringLiteral("Barx"));
            d.pressOk();  // in use
            d.txtName->setText(QStringLiteral("Knot"));
            d.pressOk();
        };
        e.pressNew();
        EXPECT_EQ(e.cmbName->count(), 2);
        EXPECT_EQ(e.stitch().StitchCount(), 0);
        messages.answers.push_back(gemo::MsgAnswer::Yes);
        e.pressDelete();
        EXPECT_EQ(e.cmbName->count(), 1);
        EXPECT_EQ(e.stitch().StitchCount(), 1);  // Barx again
        e.pressOk();
    };
    window->run(Cmd::DefineCustomStitches);
    EXPECT_EQ(messages.calls.front().text, "Sorry, This name is already being used.");
    EXPECT_FALSE(std::filesystem::exists(folder + "/Knot.CXS"));
    EXPECT_EQ(undoCaption(), caption);

    choose = "Barx";
    window->run(Cmd::StitchCustom);
    click({10, 5, 5});
    EXPECT_TRUE(liveStitches().count(gobelin(10, 5, 13, 5, 1)));
}

}  // namespace
