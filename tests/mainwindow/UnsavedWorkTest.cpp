// Work that was done is never lost between the screen and the file: a block
// flipped or rotated and still floating is saved as it is seen, redo brings
// it back, and a palette change shows as unsaved and is asked about on quit.
// Driven with real menu clicks and keys where the focus is.
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include "GridMouseFixture.h"
#include "editing/EditBox.h"
#include "model/Colour.h"
#include "palette/ModalHooks.h"
#include "palette/PaletteDialog.h"
#include "support/UserInput.h"

namespace {

using gemo::Cmd;
using testsupport::GridMouseTest;
using namespace userinput;

QByteArray fileBytes(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UnsavedWorkTest : public GridMouseTest {
protected:
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { keyWhereFocused(window.get(), k, mods); }
    // A few stitches of several kinds, saved under `name` and opened.
    std::string openDesign(const std::string& name, const std::function<void(gemo::Pattern&)>& adjust = {}) {
        gemo::Pattern p;
        p.Initialize(24, 24, 7, 7);
        p.SetStitchByType(gemo::STITCH_TENT, 3, 4, 5, 1);
        p.SetStitchByType(gemo::STITCH_RTENT, 9, 2, 5, 2);
        p.SetStitchByType(gemo::STITCH_FKNOT, 20, 17, 5, 1);
        int16_t sx = 5, sy = 10, ex = 11, ey = 13;
        p.SetLongStitch(sx, sy, ex, ey, 2);
        if (adjust) adjust(p);
        const std::string path = dir.file(name);
        EXPECT_EQ(p.Save(path), 0);
        EXPECT_EQ(window->LoadPatternFile(QString::fromStdString(path)), 0);
        return path;
    }
};

TEST_F(UnsavedWorkTest, AFlippedOrRotatedBlockIsSavedAsSeenAndRedoBringsItBack) {
    const QStringList commands[] = {{"Edit", "Rotate", "180 Degrees"}, {"Edit", "Flip", "Horizontal"}};
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join('/').toStdString());
        const std::string path = openDesign("turned.GMP");
        const QByteArray original = fileBytes(path);
        activate(window.get());
        key(Qt::Key_A, Qt::ControlModifier);
        clickMenu(*window, command);
        ASSERT_TRUE(window->editBox().floatsUnwritten());
        EXPECT_TRUE(window->isWindowModified());
        key(Qt::Key_S, Qt::ControlModifier);
        const QByteArray turned = fileBytes(path);
        EXPECT_NE(turned, original);
        EXPECT_EQ(turned.size(), original.size()) << "a stitch went missing";
        EXPECT_TRUE(window->editBox().exists()) << "saving ended the user's box";
        EXPECT_FALSE(window->isWindowModified());

        // Undone and redone, the same design is saved again.
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(window->isWindowModified());
        key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_FALSE(window->isWindowModified());
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(fileBytes(path), turned);
        // Undone and saved, the file is the design before the turn.
        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(fileBytes(path), original);
    }
}

TEST_F(UnsavedWorkTest, AssigningGrayValuesIsUnsavedAndQuitAsksAboutIt) {
    const std::string path = openDesign("gray.GMP", [](gemo::Pattern& p) { p.Pal.setGrayScale(1, gemo::RGB(1, 2, 3)); });
    const QByteArray before = fileBytes(path);
    ASSERT_FALSE(window->isWindowModified());
    int shown = 0;
    gemo::modalHooks().runDialog = [&](QDialog& d) {
        auto* palette = dynamic_cast<gemo::PaletteDialog*>(&d);
        ASSERT_NE(palette, nullptr);
        ++shown;
        activate(palette);
        click(palette->cmdAutoSetGray);
        click(palette->cmdOK);
    };
    activate(window.get());
    clickMenu(*window, {"Options", "Yarn Palette"});
    ASSERT_EQ(shown, 1);
    EXPECT_TRUE(window->isWindowModified());
    // The window takes the keys again once the dialog has gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }, 2000));
    // Quitting asks; Cancel keeps the window and the file as they were.
    messages.answers = {gemo::MsgAnswer::Cancel};
    key(Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(messages.texts(), std::vector<std::string>{"Save " + path + " ?"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(fileBytes(path), before);
    // Undoing the palette change leaves nothing to save.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(UnsavedWorkTest, ANewDesignNeverTakesTheBlockFloatingOverTheOldOne) {
    const QStringList floats[] = {{"Edit", "Flip", "Horizontal"}, {"Edit", "Paste"}};
    for (const QStringList& command : floats) {
        SCOPED_TRACE(command.join('/').toStdString());
        openDesign("old.GMP");
        activate(window.get());
        key(Qt::Key_A, Qt::ControlModifier);
        if (command.last() == "Paste") key(Qt::Key_C, Qt::ControlModifier);
        clickMenu(*window, command);
        ASSERT_TRUE(window->editBox().floatsUnwritten());
        messages.answers = {gemo::MsgAnswer::No};  // the old design is not saved
        key(Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(app.pattern->StitchCount(), 0);
        EXPECT_FALSE(window->editBox().exists());
        EXPECT_FALSE(window->isWindowModified());
        const std::string fresh = dir.file("fresh.GMP");
        dialogs->answers = {QString::fromStdString(fresh)};
        key(Qt::Key_S, Qt::ControlModifier);
        gemo::Pattern saved;
        ASSERT_EQ(saved.Load(fresh), 0);
        EXPECT_EQ(saved.StitchCount(), 0);
    }
}

TEST_F(UnsavedWorkTest, UndoingAndRedoingKeepsTheStatusBarItsHeight) {
    openDesign("bar.GMP");
    activate(window.get());
    key(Qt::Key_A, Qt::ControlModifier);
    clickMenu(*window, {"Edit", "Flip", "Horizontal"});
    QCoreApplication::processEvents();
    const int height = window->statusBar()->height();
    for (int i = 0; i < 6; ++i) {
        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_Y, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(window->statusBar()->height(), height);
}

}  // namespace
