// New, Open, Save, Save As, the recent-files menu and the palette commands,
// with the file dialogs answered by the test.
#include <QFile>
#include <filesystem>

#include "MainWindowFixture.h"
#include "model/FileIO.h"

namespace {

using gemo::Cmd;
using gemo::MsgAnswer;
using testsupport::MainWindowTest;

// The title for a design that has no file name.
const QString kUnsaved = "Gridloom - Unsaved Pattern";
// A named design's title shows its full path followed by " - Gridloom".
QString titled(const std::string& path) { return QString::fromStdString(path) + " - Gridloom"; }

// Adds one tent stitch in colour 2. This is enough to mark the design changed and to count as a
// stitch for the palette checks.
void changeDesign(gemo::Pattern& p) { p.SetStitchByType(gemo::STITCH_TENT, 3, 3, 5, 2); }

TEST_F(MainWindowTest, OpeningAPatternRetitlesListsItAndLeavesNothingToUndo) {
    // The design is 15 squares wide, so its width after the command proves this file was the one
    // read.
    const std::string path = writePattern("Star.GMP", 15);
    EXPECT_EQ(title(), kUnsaved);
    dialogs->answers = {QString::fromStdString(path)};
    window->run(Cmd::FileOpen);
    EXPECT_EQ(app.pattern->GetPatternWidth(), 15);
    EXPECT_EQ(title(), titled(path));
    EXPECT_EQ(window->recentFiles().paths()[0].toStdString(), path);
    EXPECT_TRUE(window->recentFileItems()[0]->isVisible());
    EXPECT_TRUE(window->recentFilesSeparator()->isVisible());
    EXPECT_EQ(undoCaption(), "Undo");
    EXPECT_FALSE(window->action(Cmd::EditUndo)->isEnabled());
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(MainWindowTest, APatternThatCannotBeOpenedChangesNothing) {
    // A good file is loaded first so that, after the failure, the title, file name and recent list
    // can be shown to still belong to it.
    const std::string good = writePattern("Good.GMP");
    window->LoadPatternFile(QString::fromStdString(good));
    const std::string bad = dir.file("bad.GMP");
    // Forty bytes of 'x' make a file the loader rejects, which produces the two messages in the
    // order checked below.
    testsupport::writeBytes(bad, std::vector<unsigned char>(40, 'x'));
    dialogs->answers = {QString::fromStdString(bad)};
    window->run(Cmd::FileOpen);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{bad + " is not a valid Gridloom pattern.",
                                                          "Error Code -1 opening " + bad}));
    EXPECT_EQ(title(), titled(good));
    EXPECT_EQ(app.pattern->FileName, good);
    EXPECT_EQ(window->recentFiles().paths()[0].toStdString(), good);
    // The second recent slot stays empty, because the rejected path is never added to the list.
    EXPECT_EQ(window->recentFiles().paths()[1], "");
}

// No answers are queued, so each dialog returns an empty string and its command stops there. That
// makes four dialogs and no messages.
TEST_F(MainWindowTest, CancelledDialogsEndCommandsSilently) {
    window->run(Cmd::FileOpen);
    window->run(Cmd::FileSaveAs);
    window->run(Cmd::SavePalette);
    window->run(Cmd::LoadPalette);
    EXPECT_EQ(dialogs->asked.size(), 4u);
    EXPECT_TRUE(messages.calls.empty());
    EXPECT_EQ(title(), kUnsaved);
}

TEST_F(MainWindowTest, SaveOfAnUnnamedDesignAsksForANameAndListsIt) {
    changeDesign(*app.pattern);
    const std::string path = dir.file("New.GMP");
    dialogs->answers = {QString::fromStdString(path)};
    window->run(Cmd::FileSave);
    // Saving an unnamed design falls through to Save As, with an empty initial name after "save as
    // ".
    EXPECT_EQ(dialogs->asked, (std::vector<std::string>{"save as "}));
    EXPECT_TRUE(gemo::fileExists(path));
    EXPECT_FALSE(app.pattern->IsChanged());
    EXPECT_EQ(title(), titled(path));
    EXPECT_EQ(window->recentFiles().paths()[0].toStdString(), path);
}

TEST_F(MainWindowTest, SaveOverTheCurrentFileKeepsThePreviousOneAsBackup) {
    const std::string path = writePattern("Star.GMP");
    window->LoadPatternFile(QString::fromStdString(path));
    const auto before = testsupport::readBytes(path);
    changeDesign(*app.pattern);
    window->run(Cmd::FileSave);
    EXPECT_TRUE(dialogs->asked.empty());
    // Before writing, the previous file's bytes are kept under the same name with the .bpt
    // extension in the same folder.
    EXPECT_EQ(testsupport::readBytes(dir.file("Star.bpt")), before);
    EXPECT_NE(testsupport::readBytes(path), before);
    EXPECT_FALSE(app.pattern->IsChanged());
}

TEST_F(MainWindowTest, AFailedSaveAsKeepsNameTitleAndRecentFiles) {
    const std::string path = writePattern("Star.GMP");
    window->LoadPatternFile(QString::fromStdString(path));
    changeDesign(*app.pattern);
    // The folder does not exist, so writing to this path fails.
    const std::string nowhere = dir.file("no such folder/Other.GMP");
    dialogs->answers = {QString::fromStdString(nowhere)};
    EXPECT_FALSE(window->fileSaveAs());
    // One message: the command's error, what went wrong and where.
    ASSERT_EQ(messages.texts(), std::vector<std::string>{"error saving pattern: 76\nPath not found: " + nowhere});
    EXPECT_EQ(messages.calls[0].icon, gemo::MsgIcon::Warning);
    EXPECT_EQ(app.pattern->FileName, path);
    EXPECT_EQ(title(), titled(path));
    EXPECT_EQ(window->recentFiles().paths()[0].toStdString(), path);
    EXPECT_EQ(window->recentFiles().paths()[1], "");
    // The design stays marked changed, because nothing was saved.
    EXPECT_TRUE(app.pattern->IsChanged());
}

TEST_F(MainWindowTest, SaveAsOffersTheCurrentName) {
    const std::string path = writePattern("Star.GMP");
    window->LoadPatternFile(QString::fromStdString(path));
    window->run(Cmd::FileSaveAs);
    EXPECT_EQ(dialogs->asked, (std::vector<std::string>{"save as " + path}));
}

// One case of the New prompt: the answer to the save question, the file names given to any
// dialogs, and whether the design was replaced.
struct DiscardCase {
    const char* name;
    std::vector<MsgAnswer> answers;  // to "Save ... ?"
    std::vector<QString> dialogAnswers;
    bool replaced;  // the new design came
};

TEST_F(MainWindowTest, NewAsksAboutAChangedDesignFirst) {
    const std::vector<DiscardCase> cases = {
        {"cancel keeps the design", {MsgAnswer::Cancel}, {}, false},
        {"no discards it", {MsgAnswer::No}, {}, true},
        {"yes saves it first", {MsgAnswer::Yes}, {"saved.GMP"}, true},
        {"yes with the name dialog cancelled keeps it", {MsgAnswer::Yes}, {""}, false},
    };
    for (const DiscardCase& c : cases) {
        // A new design reads the settings again, so the defaults are set each time.
        gemo::options().PatternWidth = 33;
        gemo::options().PatternHeight = 21;
        // A 50 by 50 design makes a replacement easy to tell apart by its width of 33.
        app.pattern->Initialize(50, 50, 7, 7);
        changeDesign(*app.pattern);
        messages.calls.clear();
        messages.answers.assign(c.answers.begin(), c.answers.end());
        dialogs->answers.clear();
        for (const QString& a : c.dialogAnswers)
            dialogs->answers.push_back(a.isEmpty() ? a : QString::fromStdString(dir.file(a.toStdString())));
        window->run(Cmd::FileNew);
        ASSERT_FALSE(messages.calls.empty()) << c.name;
        // Every case starts from a design with no file name, so the prompt names it <New Pattern>.
        EXPECT_EQ(messages.calls[0].text, "Save <New Pattern> ?") << c.name;
        EXPECT_EQ(app.pattern->GetPatternWidth(), c.replaced ? 33 : 50) << c.name;
        if (c.replaced) {
            EXPECT_EQ(app.pattern->GetPatternHeight(), 21) << c.name;
            EXPECT_FALSE(app.pattern->IsChanged()) << c.name;
            EXPECT_EQ(title(), kUnsaved) << c.name;
        }
    }
}

TEST_F(MainWindowTest, NewAfterAnOpenedFileIsUnsavedWithNothingToUndo) {
    const std::string path = writePattern("Star.GMP");
    window->LoadPatternFile(QString::fromStdString(path));
    // An undo step is recorded by hand, so the check below shows that New clears it.
    app.undo->BeginUndo(gemo::UNDO_SNAPSHOT, "Flip");
    app.undo->CommitUndo();
    window->run(Cmd::FileNew);
    EXPECT_EQ(title(), kUnsaved);
    EXPECT_EQ(app.pattern->FileName, "");
    EXPECT_EQ(undoCaption(), "Undo");
}

TEST_F(MainWindowTest, RecentFileItemsOpenTheirPathAndShowItAsWritten) {
    const std::string first = writePattern("Rock & Roll.GMP", 11);
    const std::string second = writePattern("Second.GMP", 13);
    window->LoadPatternFile(QString::fromStdString(first));
    window->LoadPatternFile(QString::fromStdString(second));
    const auto& items = window->recentFileItems();
    EXPECT_EQ(items[0]->text().toStdString(), second);
    // The ampersand is shown, not taken as an access key.
    EXPECT_EQ(items[1]->text().toStdString(), dir.file("Rock && Roll.GMP"));
    EXPECT_FALSE(items[2]->isVisible());
    // Triggering the older item opens that file (11 wide) and moves it to the top of the list.
    items[1]->trigger();
    EXPECT_EQ(app.pattern->GetPatternWidth(), 11);
    EXPECT_EQ(window->recentFiles().paths()[0].toStdString(), first);
}

TEST_F(MainWindowTest, TheRecentFilesOfTheLastRunAreInTheMenu) {
    gemo::RecentFiles stored;
    // The entries are added before the window below is built. Its menu then lists them newest
    // first, with the third slot hidden.
    stored.add("/designs/a.GMP");
    stored.add("/designs/b.GMP");
    gemo::MainWindow fresh(app);
    EXPECT_EQ(fresh.recentFileItems()[0]->text(), "/designs/b.GMP");
    EXPECT_EQ(fresh.recentFileItems()[1]->text(), "/designs/a.GMP");
    EXPECT_TRUE(fresh.recentFilesSeparator()->isVisible());
    EXPECT_FALSE(fresh.recentFileItems()[2]->isVisible());
}

TEST_F(MainWindowTest, PaletteCommands) {
    // Save as default goes to the data folder.
    window->run(Cmd::SavePaletteAsDefault);
    // The fixture points the data folder at the test folder, so the default palette is written
    // there.
    EXPECT_TRUE(gemo::fileExists(dir.file("Default.GMYarn")));

    // Save and load a palette file; loading can be undone.
    const std::string saved = dir.file("mine.GMYarn");
    // Removing an entry makes the saved palette one entry shorter than a full one.
    app.pattern->Pal.RemovePaletteEntry(1);
    dialogs->answers = {QString::fromStdString(saved)};
    window->run(Cmd::SavePalette);
    ASSERT_TRUE(gemo::fileExists(saved));
    // Initializing gives a full palette, whose count is the baseline for the load and for its
    // undo.
    app.pattern->Initialize(20, 20, 7, 7);
    const int16_t full = app.pattern->Pal.GetEntriesCount();
    dialogs->answers = {QString::fromStdString(saved)};
    window->run(Cmd::LoadPalette);
    EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), full - 1);
    EXPECT_EQ(undoCaption(), "Undo Load Palette");
    window->run(Cmd::EditUndo);
    EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), full);
    EXPECT_EQ(undoCaption(), "Undo");
    EXPECT_TRUE(messages.calls.empty());

    // One stitch is enough to refuse another palette, before any dialog.
    changeDesign(*app.pattern);
    dialogs->asked.clear();
    window->run(Cmd::LoadPalette);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"You cannot load a new palette unless there are no stitches set."}));
    // The refusal comes before any dialog opens, so no dialog was asked for.
    EXPECT_TRUE(dialogs->asked.empty());
}

TEST_F(MainWindowTest, ClearingUnusedColoursCanBeUndone) {
    changeDesign(*app.pattern);  // uses colour 2
    const int16_t before = app.pattern->Pal.GetEntriesCount();
    // Only colours that are in use are kept, and the one tent stitch uses a single colour, so one
    // entry remains.
    window->run(Cmd::ClearUnusedPaletteColors);
    EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), 1);
    EXPECT_EQ(undoCaption(), "Undo Clear Unused Palette");
    EXPECT_TRUE(window->action(Cmd::EditUndo)->isEnabled());
    // The action is triggered directly, to show that the menu item undoes the step as well.
    window->action(Cmd::EditUndo)->trigger();
    EXPECT_EQ(app.pattern->Pal.GetEntriesCount(), before);
    EXPECT_EQ(undoCaption(), "Undo");
    EXPECT_FALSE(window->action(Cmd::EditUndo)->isEnabled());
}

TEST_F(MainWindowTest, ExitAsksAboutAChangedDesign) {
    window->show();
    changeDesign(*app.pattern);
    // Cancel keeps the window open. No then closes it without saving.
    messages.answers = {MsgAnswer::Cancel};
    window->run(Cmd::FileExit);
    EXPECT_TRUE(window->isVisible());
    messages.answers = {MsgAnswer::No};
    window->run(Cmd::FileExit);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace

TEST_F(MainWindowTest, CenterMovesTheStitchesAndUndoPutsThemBack) {
    struct Case {
        gemo::Cmd command;
        int16_t left, top;
    };
    // Stitches span columns 1-10 and rows 2-5 of a 30 x 20 design.
    for (const Case& c : {Case{gemo::Cmd::CenterBoth, 11, 9}, Case{gemo::Cmd::CenterHorizontal, 11, 2},
                          Case{gemo::Cmd::CenterVertical, 1, 9}}) {
        gemo::Pattern& p = *app.pattern;
        p.Initialize(30, 20, 7, 7);
        int16_t sx = 1, sy = 2, ex = 10, ey = 2;
        p.SetLongStitch(sx, sy, ex, ey, 1);
        p.SetStitchByType(gemo::STITCH_FKNOT, 4, 5, 5, 1);
        // This cut line runs down column 1, and the check below shows that centring leaves it
        // where it was.
        p.logAutoOutlines(1, 1, 1, 20);
        ASSERT_TRUE(window->action(c.command)->isEnabled());
        window->run(c.command);
        int16_t l, t, r, b;
        p.GetPatternRect(l, t, r, b);
        EXPECT_EQ(l, c.left);
        EXPECT_EQ(t, c.top);
        EXPECT_EQ(p.cutLine(1), (gemo::CutLineRecord{1, 1, 1, 20}));  // cut lines stay
        EXPECT_EQ(window->action(gemo::Cmd::EditUndo)->text(), "Undo Center");
        window->run(gemo::Cmd::EditUndo);
        p.GetPatternRect(l, t, r, b);
        EXPECT_EQ(l, 1);
        EXPECT_EQ(t, 2);
    }
}
