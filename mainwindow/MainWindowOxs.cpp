// The design grid window's Open Cross Stitch commands: File -> Import -> Open
// Cross Stitch and File -> Export -> OXS.
#include <QFileInfo>

#include "app/AppContext.h"
#include "app/BusyPointer.h"
#include "exchange/oxs/OxsFile.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowFileDialogs.h"
#include "model/FileError.h"
#include "model/Messages.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace gemo {

namespace {

constexpr const char* kOxsTitle = "Open Cross Stitch";

std::string joined(const oxs::Report& report) {
    std::string text;
    for (const std::string& line : report) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

void MainWindow::importOxs() {
    if (!confirmDiscard()) return;
    const QString path = dialogs_->importOxs();
    if (path.isEmpty()) return;
    oxs::Report report;
    try {
        BusyPointer busy;
        // The chart is read and checked whole before the design is replaced.
        report = oxs::ImportFile(path.toStdString(), *app_.pattern, oxs::DefaultImportSettings());
    } catch (const oxs::Refusal& e) {
        showWarning(std::string(e.what()) + "\n" + path.toStdString(), kOxsTitle);
        return;
    } catch (const FileError& e) {
        showWarning("Error Code " + std::to_string(e.number()) + " opening " + path.toStdString() + "\n" + e.what(),
                    kOxsTitle);
        return;
    }
    app_.undo->SaveSnapshot();
    // No design file holds the chart until it is saved.
    app_.pattern->SetChanged(true);
    savedContent_.forget();
    redrawFromScratch();
    showTitle({});
    showTracingPictureOf({});
    updateCommandStates();
    app_.undo->ClearUndo();
    refreshUndoItem();
    SetCurrentColour(currentColour_);
    if (!report.empty())
        messages().show("The chart was converted; some of it differs:\n" + joined(report), kOxsTitle,
                        MsgIcon::Information, MsgButtons::Ok);
}

void MainWindow::exportOxs() {
    const std::string name = app_.pattern->FileName;
    const QString initial =
        name.empty() ? QString() : QFileInfo(QString::fromStdString(name)).completeBaseName() + QStringLiteral(".oxs");
    const QString path = dialogs_->exportOxs(initial);
    if (path.isEmpty()) return;
    // A block floating in the edit box is part of the design as seen.
    const std::unique_ptr<Pattern> shown = designAsSeen();
    oxs::Report report;
    try {
        BusyPointer busy;
        report = oxs::ExportFile(shown ? *shown : *app_.pattern, path.toStdString(), oxs::DefaultExportSettings());
    } catch (const FileError& e) {
        showWarning("Error Code " + std::to_string(e.number()) + " saving " + path.toStdString() + "\n" + e.what(),
                    kOxsTitle);
        return;
    }
    if (!report.empty())
        messages().show("The chart was written; some of the design was left out:\n" + joined(report), kOxsTitle,
                        MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace gemo
