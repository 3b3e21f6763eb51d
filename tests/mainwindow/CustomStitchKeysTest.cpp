// The custom stitch editor's stitch tools used with the keys alone: Tab
// reaches the tool buttons, the arrow keys, Home and End move among them and
// Space or Enter chooses the tool as a click does.
#include <QAction>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <vector>

#include "MainWindowFixture.h"
#include "editing/CustomStitchEditor.h"
#include "model/Options.h"
#include "support/UserInput.h"

namespace {

using gemo::Cmd;
using testsupport::MainWindowTest;

// Fixture whose teardown puts back the runner that runs the editor modally with exec, so a
// scripted runner cannot reach later tests.
class CustomStitchKeysTest : public MainWindowTest {
protected:
    void TearDown() override {
        gemo::customStitchEditorRunner() = [](gemo::CustomStitchEditor& e) { e.exec(); };
        MainWindowTest::TearDown();
    }
};

TEST_F(CustomStitchKeysTest, TabReachesTheStitchToolsAndKeysChooseOne) {
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;  // from the first tool button
        int16_t tool;
    };
    using enum Qt::Key;
    // Each case starts from the focused first tool button. The last two cases check that Right or
    // Down at the last button and Left, Up or Home at the first do not wrap around.
    const Case cases[] = {
        {"Right, Right, Enter", {Key_Right, Key_Right, Key_Return}, gemo::STITCH_HORZ},
        {"Right, Space", {Key_Right, Key_Space}, gemo::STITCH_RTENT},
        {"End, Enter", {Key_End, Key_Enter}, gemo::STITCH_LONG},
        {"End, Left, Enter", {Key_End, Key_Left, Key_Return}, gemo::STITCH_FKNOT},
        {"Down three times, Enter", {Key_Down, Key_Down, Key_Down, Key_Return}, gemo::STITCH_VERT},
        {"Right at the last stays", {Key_End, Key_Right, Key_Down, Key_Space}, gemo::STITCH_LONG},
        {"Left at the first stays", {Key_Right, Key_Space, Key_Home, Key_Left, Key_Up, Key_Return}, gemo::STITCH_TENT},
    };
    const std::string folder = dir.file("Custom Stitches");
    std::filesystem::create_directories(folder);
    // An empty custom stitch folder of the test's own for the editor to read.
    gemo::options().CustStitchPath = folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ran = false;
        // The editor is driven here instead of by exec, so the whole script runs inside
        // window->run.
        gemo::customStitchEditorRunner() = [&](gemo::CustomStitchEditor& e) {
            ran = true;
            userinput::activate(&e);
            const QList<QAction*> tools = e.tbStitches->actions();
            // The six stitch tools are assumed to be in this order, which the expected tools in
            // each case rely on.
            ASSERT_EQ(tools.size(), 6);
            QWidget* first = e.tbStitches->widgetForAction(tools.front());
            ASSERT_NO_FATAL_FAILURE(userinput::tabTo(first));
            for (Qt::Key key : c.keys) QTest::keyClick(userinput::focus(), key);
            EXPECT_EQ(e.tool(), c.tool);
            ASSERT_NE(userinput::focus(), nullptr);
            // Arrow keys and Home and End must move focus only among the tool buttons.
            EXPECT_EQ(userinput::focus()->parentWidget(), e.tbStitches) << "the focus left the tools";
            // Enter on a tool button must choose the tool without triggering the editor's default
            // button.
            EXPECT_TRUE(e.isVisible()) << "Enter closed the editor";
            // Cancel closes the editor before the next case opens it again.
            e.pressCancel();
        };
        window->run(Cmd::DefineCustomStitches);
        EXPECT_TRUE(ran);
    }
}

}  // namespace
