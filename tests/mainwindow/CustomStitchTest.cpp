// Custom stitches: made in the editor, chosen and stamped onto the design
// with real mouse events on the grid.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <array>
#include <filesystem>
#include <map>
#include <sys/stat.h>

#include "support/UserInput.h"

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

// The editor driven by clicks where its controls are drawn.
class CustomStitchEditorClicksTest : public CustomStitchTest {
protected:
    static void clickOn(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    static void show(gemo::CustomStitchEditor& e) {
        e.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    }
    static void chooseTool(gemo::CustomStitchEditor& e, const char* key) {
        QAction* action = e.tbStitches->findChild<QAction*>(QLatin1String(key));
        ASSERT_NE(action, nullptr);
        clickOn(e.tbStitches->widgetForAction(action));
    }
    // The centre of the zone's ninth of a square on the editor's grid.
    static QPoint zonePixel(gemo::CustomStitchEditor& e, Sq s) {
        const QPoint a = e.pixelOf(s.col, s.row, gemo::GP_TOPLEFT);
        const QPoint b = e.pixelOf(s.col, s.row, gemo::GP_BOTTOMRIGHT);
        const QPoint p(a.x() + ((s.zone - 1) % 3 * 2 + 1) * (b.x() - a.x()) / 6,
                       a.y() + ((s.zone - 1) / 3 * 2 + 1) * (b.y() - a.y()) / 6);
        int16_t col = 0, row = 0, zone = 0;
        e.squareAt(p, col, row, zone);
        EXPECT_EQ(col, s.col);
        EXPECT_EQ(row, s.row);
        EXPECT_EQ(zone, s.zone);
        return p;
    }
    static void clickGrid(gemo::CustomStitchEditor& e, Sq s) {
        QTest::mouseClick(e.picGrid, Qt::LeftButton, {}, zonePixel(e, s));
    }
    // A file's bytes and its inode: a save writes a new file in the old
    // one's place, so even the same bytes written again show.
    struct FileState {
        std::vector<unsigned char> bytes;
        ino_t inode = 0;
        bool operator!=(const FileState& o) const { return bytes != o.bytes || inode != o.inode; }
    };
    using Files = std::map<std::string, FileState>;
    // Every file of the custom stitch folder with its bytes and inode.
    Files folderFiles() const {
        Files files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            struct stat st {};
            EXPECT_EQ(::stat(entry.path().c_str(), &st), 0);
            files[entry.path().filename().string()] = {testsupport::readBytes(entry.path().string()), st.st_ino};
        }
        return files;
    }
    // The names of the files made, removed or changed since `before`.
    std::vector<std::string> changedSince(const Files& before) const {
        const Files now = folderFiles();
        std::vector<std::string> changed;
        for (const auto& [name, bytes] : now)
            if (!before.count(name) || before.at(name) != bytes) changed.push_back(name);
        for (const auto& [name, bytes] : before)
            if (!now.count(name)) changed.push_back(name);
        return changed;
    }
};

TEST_F(CustomStitchEditorClicksTest, ACancelledNewAndCancelLeaveEveryFileAsItWas) {
    struct Case {
        const char* typed;  // into the naming dialog before its Cancel
        bool escape;        // the editor is left with Esc instead of its Cancel button
    };
    for (const Case c : {Case{"Knot", false}, Case{"", true}}) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "'" + (c.escape ? ", Esc" : ", Cancel"));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        writeGobelinStitch("Bar");
        writeGobelinStitch("Other");
        const auto before = folderFiles();
        bool ran = false;
        gemo::customStitchEditorRunner() = [&](gemo::CustomStitchEditor& e) {
            show(e);
            ASSERT_EQ(e.cmbName->currentText(), QStringLiteral("Bar"));
            clickGrid(e, {6, 6, 5});  // a tent stitch beside the Gobelin stitch
            ASSERT_EQ(e.stitch().StitchCount(), 2);
            bool named = false;
            e.runNameDialog = [&](gemo::CustomStitchNameDialog& d) {
                named = true;
                d.show();
                QTest::keyClicks(d.txtName, c.typed);
                clickOn(d.cmdCancel);
                EXPECT_TRUE(d.cancelled());
            };
            clickOn(e.cmdNew);
            ASSERT_TRUE(named);
            EXPECT_EQ(changedSince(before), std::vector<std::string>{});
            // Nothing changed in the editor either.
            EXPECT_EQ(e.cmbName->count(), 2);
            EXPECT_EQ(e.cmbName->currentText(), QStringLiteral("Bar"));
            EXPECT_EQ(e.stitch().StitchCount(), 2);
            if (c.escape) {
                e.activateWindow();
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &e; }));
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                clickOn(e.cmdCancel);
            }
            EXPECT_FALSE(e.isVisible());
            EXPECT_EQ(e.result(), QDialog::Rejected);
            ran = true;
        };
        window->run(Cmd::DefineCustomStitches);
        ASSERT_TRUE(ran);
        EXPECT_EQ(changedSince(before), std::vector<std::string>{});
    }
}

TEST_F(CustomStitchEditorClicksTest, ANewNameTakenByTheUnsavedCustomStitchIsRefused) {
    writeGobelinStitch("Bar");
    gemo::customStitchEditorRunner() = [&](gemo::CustomStitchEditor& e) {
        show(e);
        e.runNameDialog = [&](gemo::CustomStitchNameDialog& d) {
            d.show();
            QTest::keyClicks(d.txtName, "Knot");
            clickOn(d.cmdOK);
        };
        clickOn(e.cmdNew);  // Bar is kept on disk, Knot is not there yet
        ASSERT_EQ(e.cmbName->currentText(), QStringLiteral("Knot"));
        EXPECT_FALSE(std::filesystem::exists(folder + "/Knot.CXS"));
        bool refused = false;
        e.runNameDialog = [&](gemo::CustomStitchNameDialog& d) {
            d.show();
            QTest::keyClicks(d.txtName, "Knot");
            clickOn(d.cmdOK);
            refused = d.isVisible() && !messages.calls.empty() &&
                      messages.calls.back().text == "Sorry, This name is already being used.";
            clickOn(d.cmdCancel);
        };
        clickOn(e.cmdNew);
        EXPECT_TRUE(refused);
        EXPECT_EQ(e.cmbName->count(), 2);
        clickOn(e.cmdCancel);
    };
    window->run(Cmd::DefineCustomStitches);
    EXPECT_FALSE(std::filesystem::exists(folder + "/Knot.CXS"));
}

TEST_F(CustomStitchEditorClicksTest, AClickSelectsTheNearestGobelinStitchAlongItsWholeLength) {
    // 15 x 15 squares: A and C run across rows 3 and 4, B down and to the
    // right from (3, 7) to (8, 12), V down column 13.
    {
        gemo::Pattern p;
        p.Initialize(15, 15, 10, 10);
        for (auto [sx, sy, ex, ey] : {std::array<int16_t, 4>{3, 3, 10, 3}, {3, 4, 10, 4}, {3, 7, 8, 12}, {13, 2, 13, 9}})
            ASSERT_GT(p.SetLongStitch(sx, sy, ex, ey, 1), 0);
        ASSERT_EQ(p.Save(folder + "/Lines.CXS"), 0);
    }
    struct Case {
        Sq click;
        const char* selected;
    };
    const Case cases[] = {
        {{3, 3, 6}, "A"},   // the first end square, on the line
        {{10, 3, 4}, "A"},  // the last end square, on the line
        {{6, 3, 5}, "A"},   // the middle
        {{6, 3, 2}, "A"},   // half a square above it
        {{6, 3, 8}, "A"},   // halfway between A and C: the one stored first
        {{6, 4, 8}, "C"},   // half a square below C
        {{6, 6, 5}, ""},    // two squares below C
        {{3, 3, 5}, ""},    // the middle of the end square lies before the line starts
        {{2, 3, 5}, ""},    // beyond the end
        {{3, 7, 9}, "B"},   // a diagonal's end
        {{5, 9, 5}, "B"},   // its middle
        {{6, 10, 4}, "B"},  // beside it
        {{8, 12, 1}, "B"},  // its other end
        {{8, 8, 5}, ""},    // far to its side
        {{13, 5, 5}, "V"},  // a vertical one's middle
        {{14, 5, 4}, "V"},  // half a square to its right
        {{15, 5, 5}, ""},   // two squares to its right
    };
    gemo::customStitchEditorRunner() = [&](gemo::CustomStitchEditor& e) {
        show(e);
        ASSERT_EQ(e.cmbName->currentText(), QStringLiteral("Lines"));
        // Half a square is within the 20-pixel reach and a square and a half is not.
        const int square = e.pixelOf(2, 1, gemo::GP_CENTRE).x() - e.pixelOf(1, 1, gemo::GP_CENTRE).x();
        ASSERT_GE(square, 16);
        ASSERT_LE(square, 40);
        chooseTool(e, "STITCH_LONG");
        ASSERT_EQ(e.tool(), gemo::STITCH_LONG);
        auto name = [&](int32_t index) -> std::string {
            if (index <= 0) return "";
            const gemo::StitchRecord& r = e.stitch().stitch(index);
            if (r.StartX == 3 && r.StartY == 3) return "A";
            if (r.StartX == 3 && r.StartY == 4) return "C";
            if (r.StartX == 3 && r.StartY == 7) return "B";
            if (r.StartX == 13 && r.StartY == 2) return "V";
            return "?";
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.click.col) + "," + std::to_string(c.click.row) + " zone " +
                         std::to_string(c.click.zone));
            clickGrid(e, c.click);
            EXPECT_EQ(name(e.selectedGobelin()), c.selected);
        }
        EXPECT_EQ(e.stitch().StitchCount(), 4);  // clicks draw nothing
        clickOn(e.cmdCancel);
    };
    window->run(Cmd::DefineCustomStitches);
}

TEST_F(CustomStitchEditorClicksTest, OnlyChangedCustomStitchesAreWrittenAndTooLargeOnesAreRefused) {
    // Custom stitches of every size a file may hold; the editor holds 1 to 15 squares each way.
    struct Size {
        const char* name;
        int16_t width, height;
        bool editable;
    };
    const Size sizes[] = {{"Bar", 10, 10, true}, {"Big", 40, 30, false}, {"Edge", 15, 15, true}, {"Wide", 16, 3, false}};
    for (const Size& z : sizes) {
        gemo::Pattern p;
        p.Initialize(z.width, z.height, 10, 10);
        ASSERT_GT(p.SetStitchByType(gemo::STITCH_TENT, 2, 2, 5, 1), 0);
        ASSERT_GT(p.SetStitchByType(gemo::STITCH_TENT, z.width - 1, z.height - 1, 5, 1), 0);
        ASSERT_EQ(p.Save(folder + "/" + z.name + ".CXS"), 0);
    }
    const auto before = folderFiles();
    auto open = [&](std::function<void(gemo::CustomStitchEditor&)> script) {
        bool ran = false;
        gemo::customStitchEditorRunner() = [&](gemo::CustomStitchEditor& e) {
            ran = true;
            userinput::activate(&e);
            script(e);
        };
        userinput::activate(window.get());
        userinput::clickMenu(*window, {"Tools", "Define Custom Stitches"});
        ASSERT_TRUE(ran);
    };

    // Each one looked at in turn, then OK: nothing is written, the large ones are refused.
    open([&](gemo::CustomStitchEditor& e) {
        ASSERT_EQ(e.cmbName->currentText(), QStringLiteral("Bar"));
        for (const Size& z : sizes) {
            SCOPED_TRACE(z.name);
            messages.calls.clear();
            userinput::pickItem(e.cmbName, z.name);
            EXPECT_EQ(e.picGrid->isEnabled(), z.editable);
            EXPECT_EQ(e.cmbWidth->isEnabled(), z.editable);
            EXPECT_TRUE(e.cmdOK->isEnabled());
            EXPECT_TRUE(e.cmdDelete->isEnabled());
            if (z.editable) {
                EXPECT_EQ(messages.texts(), std::vector<std::string>{});
                EXPECT_EQ(e.stitch().GetPatternWidth(), z.width);
                EXPECT_EQ(e.stitch().StitchCount(), 2);
            } else {
                EXPECT_EQ(messages.texts(),
                          std::vector<std::string>{"The custom stitch \"" + std::string(z.name) + "\" is " +
                                                   std::to_string(z.width) + " x " + std::to_string(z.height) +
                                                   " squares, but the editor holds at most 15 x 15. It cannot be "
                                                   "edited here and its file is left as it is."});
            }
        }
        userinput::pickItem(e.cmbName, "Bar");
        userinput::click(e.cmdOK);
    });
    EXPECT_EQ(changedSince(before), std::vector<std::string>{});

    // A stitch drawn on Edge: Edge alone is written, when the name changes.
    open([&](gemo::CustomStitchEditor& e) {
        userinput::pickItem(e.cmbName, "Edge");
        clickGrid(e, {8, 8, 5});
        ASSERT_EQ(e.stitch().StitchCount(), 3);
        userinput::pickItem(e.cmbName, "Wide");
        EXPECT_EQ(changedSince(before), std::vector<std::string>{"Edge.CXS"});
        userinput::pickItem(e.cmbName, "Bar");
        userinput::click(e.cmdOK);
    });
    EXPECT_EQ(changedSince(before), std::vector<std::string>{"Edge.CXS"});
    gemo::Pattern edge;
    ASSERT_EQ(edge.Load(folder + "/Edge.CXS"), 0);
    EXPECT_EQ(edge.StitchCount(), 3);
}

}  // namespace
