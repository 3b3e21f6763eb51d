/*
 * Builds and runs the Qt file dialogs behind QtFileDialogs. Each kind maps to a title, name
 * filters, a default suffix and a save or open mode. Each public method passes its kind and
 * optional initial path to run. run builds the dialog through makeFileDialog, shows it modally and
 * returns the first selected path, or an empty string on cancel. makeFileDialog is also usable on
 * its own to get a set-up dialog without showing it.
 */
#include "mainwindow/MainWindowFileDialogs.h"

namespace gemo {

namespace {

// Pattern files are written as ".GMP"; both spellings are listed, since file
// names on this platform tell letter case apart.
const QString kPatternFilter = QStringLiteral("Vaduded Erazer Pattern Files (*.GMP *.gmp)");
const QString kBackupFilter = QStringLiteral("Backup Pattern Files (*.bpt *.BPT)");
const QString kOxsFilter = QStringLiteral("Open Cross Stitch (*.oxs *.OXS)");
const QString kPaletteFilter = QStringLiteral("Vaduded Erazer Yarn Palettes (*.GMYarn *.gmyarn)");
const QString kPictureFilter =
    QStringLiteral("Pictures (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP *.gif *.GIF *.tif *.TIF *.tiff *.TIFF)");
const QString kAnyFileFilter = QStringLiteral("All Files (*)");

// One dialog's settings, read by makeFileDialog; title and suffix are Latin-1 text.
struct DialogSetup {
    const char* title;
    QStringList filters;
    const char* defaultSuffix;  // without the point; empty for none
    bool save;
};

// Each of the nine kinds has a case. A value outside the enum falls through to an open dialog with
// no title or filters.
DialogSetup setupFor(FileDialogKind kind) {
    switch (kind) {
    case FileDialogKind::OpenPattern:
        // Opening also lists backup files and sets no default suffix.
        return {"Open Vaduded Erazer Pattern", {kPatternFilter, kBackupFilter}, "", false};
    case FileDialogKind::SavePatternAs: return {"Save Vaduded Erazer Pattern", {kPatternFilter}, "GMP", true};
    case FileDialogKind::SavePalette: return {"Save Floss Palette", {kPaletteFilter}, "GMYarn", true};
    case FileDialogKind::LoadPalette: return {"Load a Floss Palette", {kPaletteFilter}, "GMYarn", false};
    case FileDialogKind::CopyTo: return {"Copy To ...", {kPatternFilter}, "GMP", true};
    case FileDialogKind::PasteFrom: return {"Paste From ...", {kPatternFilter}, "", false};
    case FileDialogKind::ImportOxs: return {"Import Open Cross Stitch Chart", {kOxsFilter}, "", false};
    case FileDialogKind::ExportOxs: return {"Export as Open Cross Stitch Chart", {kOxsFilter}, "oxs", true};
    // Pictures come with an All Files fallback for other extensions.
    case FileDialogKind::TracingPicture: return {"Tracing Picture", {kPictureFilter, kAnyFileFilter}, "", false};
    }
    return {"", {}, "", false};
}

}  // namespace

std::unique_ptr<QFileDialog> makeFileDialog(FileDialogKind kind, const QString& initial, QWidget* parent) {
    const DialogSetup s = setupFor(kind);
    auto dialog = std::make_unique<QFileDialog>(parent, QString::fromLatin1(s.title));
    dialog->setNameFilters(s.filters);
    // An empty suffix sets none. With "GMP", a name typed without an extension gets one added by
    // the dialog.
    dialog->setDefaultSuffix(QString::fromLatin1(s.defaultSuffix));
    // Save dialogs ask before overwriting (Qt's default); open dialogs want an existing file.
    dialog->setAcceptMode(s.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(s.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A non-empty initial path preselects that file.
    if (!initial.isEmpty()) dialog->selectFile(initial);
    return dialog;
}

QString QtFileDialogs::run(FileDialogKind kind, const QString& initial) {
    auto dialog = makeFileDialog(kind, initial, parent_);
    // A rejected dialog or an empty selection gives an empty QString, which callers treat as
    // cancel.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return dialog->selectedFiles().constFirst();
}

QString QtFileDialogs::openPattern() { return run(FileDialogKind::OpenPattern, {}); }
QString QtFileDialogs::savePatternAs(const QString& initial) { return run(FileDialogKind::SavePatternAs, initial); }
QString QtFileDialogs::savePalette(const QString& initial) { return run(FileDialogKind::SavePalette, initial); }
QString QtFileDialogs::loadPalette() { return run(FileDialogKind::LoadPalette, {}); }
QString QtFileDialogs::copyTo() { return run(FileDialogKind::CopyTo, {}); }
QString QtFileDialogs::pasteFrom() { return run(FileDialogKind::PasteFrom, {}); }
QString QtFileDialogs::importOxs() { return run(FileDialogKind::ImportOxs, {}); }
QString QtFileDialogs::exportOxs(const QString& initial) { return run(FileDialogKind::ExportOxs, initial); }
QString QtFileDialogs::tracingPicture(const QString& initial) { return run(FileDialogKind::TracingPicture, initial); }

}  // namespace gemo
