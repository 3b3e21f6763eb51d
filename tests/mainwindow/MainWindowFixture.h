#pragma once
// A main window over a fresh application context in a temporary folder, with
// message boxes recorded and file dialogs answered by the test.
#include <QString>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/RecordingMessageService.h"
#include "app/SettingsTestSupport.h"
#include "exchange/patterninfo/PatternInfoDialog.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowFileDialogs.h"
#include "model/Options.h"
#include "support/TempDir.h"

namespace testsupport {

// Answers each file dialog with the next queued path ("" cancels) and
// remembers which dialogs were asked for and with what initial name.
struct ScriptedFileDialogs final : gemo::FileDialogs {
    std::deque<QString> answers;
    std::vector<std::string> asked;

    QString next(const std::string& what) {
        asked.push_back(what);
        if (answers.empty()) return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
    QString openPattern() override { return next("open"); }
    QString savePatternAs(const QString& initial) override { return next("save as " + initial.toStdString()); }
    QString savePalette(const QString& initial) override { return next("save palette " + initial.toStdString()); }
    QString loadPalette() override { return next("load palette"); }
    QString copyTo() override { return next("copy to"); }
    QString pasteFrom() override { return next("paste from"); }
    QString importOxs() override { return next("import oxs"); }
    QString exportOxs(const QString& initial) override { return next("export oxs " + initial.toStdString()); }
    QString tracingPicture(const QString& initial) override { return next("tracing picture " + initial.toStdString()); }
};

// Plays the pattern information dialog: the script edits it and presses its
// buttons; without a script OK is pressed on what the dialog shows.
struct ScriptedPatternInfo final : gemo::PatternInfoRunner {
    std::function<void(gemo::PatternInfoDialog&)> script;
    int shown = 0;

    bool run(gemo::PatternInfoDialog& dialog) override {
        ++shown;
        if (script) script(dialog);
        else dialog.pressOk();
        return dialog.okPressed();
    }
};

class MainWindowTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        savedOptions_ = gemo::options();
        gemo::options() = gemo::Options{};
        gemo::options().DataFolder = dir.path().string();
        app.createDocuments(dir.path().string());
        const gemo::Options& o = gemo::options();
        app.pattern->Initialize(o.PatternWidth, o.PatternHeight, o.PatternClothCountX, o.PatternClothCountY);
        prepare();
        window = std::make_unique<gemo::MainWindow>(app);
        auto scripted = std::make_unique<ScriptedFileDialogs>();
        dialogs = scripted.get();
        window->setFileDialogs(std::move(scripted));
        auto info = std::make_unique<ScriptedPatternInfo>();
        patternInfo = info.get();
        window->setPatternInfoRunner(std::move(info));
        window->initializeDesignGrid();
    }
    void TearDown() override {
        window.reset();
        gemo::options() = savedOptions_;
        SettingsTest::TearDown();
    }
    // Runs before the window is made; fixtures that need a different start override it.
    virtual void prepare() {}

    // Saves a design of the given size with one stitch under `name` in the test folder.
    std::string writePattern(const std::string& name, int16_t size = 12) {
        gemo::RecordingMessageService quiet;
        gemo::Pattern p;
        p.Initialize(size, size, 7, 7);
        p.SetStitchByType(gemo::STITCH_TENT, 2, 2, 5, 1);
        const std::string path = dir.file(name);
        EXPECT_EQ(p.Save(path), 0);
        return path;
    }
    // The title without the unsaved-changes mark.
    QString title() const { return window->titleText(); }
    QString undoCaption() const {
        window->refreshUndoItem();
        return window->action(gemo::Cmd::EditUndo)->text();
    }

    TempDir dir;
    gemo::RecordingMessageService messages;
    gemo::AppContext app;
    std::unique_ptr<gemo::MainWindow> window;
    ScriptedFileDialogs* dialogs = nullptr;
    ScriptedPatternInfo* patternInfo = nullptr;

private:
    gemo::Options savedOptions_;
};

}  // namespace testsupport
