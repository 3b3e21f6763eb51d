// The file dialogs' set-up and the about box.
#include <gtest/gtest.h>

#include "app/AboutBox.h"
#include "app/RecordingMessageService.h"
#include "mainwindow/MainWindowFileDialogs.h"
#include "model/Version.h"

namespace {

using gemo::FileDialogKind;

// Each case builds a dialog through makeFileDialog with an empty second argument and no parent. It
// then checks the title, filters, default suffix, accept mode, file mode and overwrite option. The
// title streamed after each check names the failing case.
TEST(FileDialogs, PatternsAndPalettesAreSavedWithExtensionsTheOpenDialogsList) {
    struct Case {
        FileDialogKind kind;
        const char* title;
        QStringList filters;
        const char* suffix;
        bool save;
    };
    const QStringList patterns = {"Vaduded Erazer Pattern Files (*.GMP *.gmp)"};
    const QStringList palettes = {"Vaduded Erazer Yarn Palettes (*.GMYarn *.gmyarn)"};
    // Only the open-pattern case adds the backup filter and has an empty default suffix. The other
    // cases use the first extension of their filter as the default suffix, even the palette
    // loader.
    const std::vector<Case> cases = {
        {FileDialogKind::OpenPattern, "Open Vaduded Erazer Pattern",
         patterns + QStringList{"Backup Pattern Files (*.bpt *.BPT)"}, "", false},
        {FileDialogKind::SavePatternAs, "Save Vaduded Erazer Pattern", patterns, "GMP", true},
        {FileDialogKind::SavePalette, "Save Floss Palette", palettes, "GMYarn", true},
        {FileDialogKind::LoadPalette, "Load a Floss Palette", palettes, "GMYarn", false},
    };
    for (const Case& c : cases) {
        auto dialog = gemo::makeFileDialog(c.kind, {}, nullptr);
        EXPECT_EQ(dialog->windowTitle(), c.title);
        EXPECT_EQ(dialog->nameFilters(), c.filters) << c.title;
        EXPECT_EQ(dialog->defaultSuffix(), c.suffix) << c.title;
        EXPECT_EQ(dialog->acceptMode(), c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen) << c.title;
        // Open dialogs take only existing files; save dialogs ask before overwriting.
        EXPECT_EQ(dialog->fileMode(), c.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile) << c.title;
        // DontConfirmOverwrite stays unset for every kind, so any save dialog prompts before
        // replacing an existing file.
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite)) << c.title;
    }
}

TEST(AboutBox, ShowsTitleAndVersionAndSaysWhenThereIsNoSystemInformation) {
    // The recording service is constructed before the click, so texts() afterwards holds the
    // message the button raises.
    gemo::RecordingMessageService messages;
    gemo::AboutBox box;
    EXPECT_EQ(box.lblTitle->text(), "Gridloom");
    // The label is compared with text built from the three version constants, so the check follows
    // them when they change.
    EXPECT_EQ(box.lblVersion->text(), QStringLiteral("Version %1.%2.%3")
                                          .arg(gemo::kVersionMajor)
                                          .arg(gemo::kVersionMinor)
                                          .arg(gemo::kVersionRevision));
    // With only a program name that should not exist in the list, the click has nothing to run and
    // ends in the unavailable message.
    box.systemInfoPrograms = {"gemo2-no-such-program"};
    box.cmdSysInfo->click();
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"System Information Is Unavailable"}));
}

}  // namespace
