// The design grid window's tracing picture and history panel (View menu).
#include <QFileInfo>
#include <QStatusBar>
#include <algorithm>

#include "app/AppContext.h"
#include "app/BusyPointer.h"
#include "app/SettingsStore.h"
#include "grid/GridView.h"
#include "grid/TracingPicture.h"
#include "mainwindow/HistoryPanel.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowFileDialogs.h"
#include "mainwindow/TracingPictureDialog.h"
#include "model/Messages.h"
#include "model/Pattern.h"
#include "model/Undo.h"
#include "palette/ModalHooks.h"

namespace gemo {

namespace {

// The guide's topics of the tracing picture and of the history panel.
constexpr int kTracingHelpContext = 160;

// The picture file of each design, and its opacity in percent, keyed by the
// design file's full path.
const QString kPictureSection = QStringLiteral("Tracing Pictures");
const QString kOpacitySection = QStringLiteral("Tracing Picture Opacity");

// A setting's key cannot hold "/" or "\" (they would open sub-sections):
// those and "%" are written as "%2F", "%5C" and "%25", so every path has a
// key of its own.
QString designKey(const std::string& path) {
    QString full = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    full.replace(QLatin1Char('%'), QStringLiteral("%25"))
        .replace(QLatin1Char('/'), QStringLiteral("%2F"))
        .replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return full;
}

int storedOpacity(const QString& key) {
    bool ok = false;
    const int value = ReadSetting(kOpacitySection, key, QString()).toInt(&ok);
    return ok ? std::clamp(value, TracingPicture::kMinOpacity, TracingPicture::kMaxOpacity)
              : TracingPicture::kDefaultOpacity;
}

}  // namespace

void MainWindow::buildViewPanels() {
    history_ = new HistoryPanel(this);
    history_->hide();
    addDockWidget(Qt::RightDockWidgetArea, history_);
    history_->onGoTo = [this](int row) { goToHistoryStep(row); };
    // Closed by its own button, the panel takes the check marks with it.
    connect(history_->toggleViewAction(), &QAction::toggled, this, [this](bool shown) {
        setChecked(Cmd::ViewHistory, shown);
        pressButton(QStringLiteral("HISTORY"), shown);
        if (shown) refreshHistoryPanel();
    });

    const QString tracingHint = QStringLiteral("Show a picture faintly under the stitches to trace over");
    const QString historyHint = QStringLiteral("Show or hide the list of undo steps; click a step to go back or forward to it");
    action(Cmd::ViewTracingPicture)->setStatusTip(tracingHint);
    action(Cmd::ViewHistory)->setStatusTip(historyHint);
    if (QAction* b = toolButton(QStringLiteral("TRACING"))) b->setStatusTip(tracingHint);
    if (QAction* b = toolButton(QStringLiteral("HISTORY"))) b->setStatusTip(historyHint);

    // A design opened on the command line shows its picture.
    showTracingPictureOf(app_.pattern->FileName);
}

// ---------------------------------------------------------------- tracing picture

void MainWindow::applyTracingPicture(const QImage& picture, const QString& path, int opacity) {
    tracingPath_ = path;
    tracingOpacity_ = std::clamp(opacity, TracingPicture::kMinOpacity, TracingPicture::kMaxOpacity);
    grid_->picGrid->setTracingPicture(picture.isNull() ? nullptr
                                                       : std::make_shared<TracingPicture>(picture, tracingOpacity_));
}

void MainWindow::tracingPictureDialog() {
    TracingPictureDialog dialog(tracingPath_, tracingOpacity_, this);
    dialog.browse = [this, &dialog] { return dialogs_->tracingPicture(dialog.path()); };
    dialog.showHelp = [this] { helpContents(kTracingHelpContext); };
    GridSurface* surface = grid_->picGrid;
    surface->setDeferRepaints(true);
    modalHooks().runDialog(dialog);
    surface->setDeferRepaints(false);
    focusGrid();
    if (dialog.result() != QDialog::Accepted) return;
    if (dialog.removed()) applyTracingPicture({}, {}, dialog.opacity());
    else applyTracingPicture(dialog.picture(), QFileInfo(dialog.path()).absoluteFilePath(), dialog.opacity());
    // A design without a file keeps its picture until it is saved under a name.
    if (!app_.pattern->FileName.empty()) keepTracingPictureFor(app_.pattern->FileName);
}

void MainWindow::keepTracingPictureFor(const std::string& path) {
    if (path.empty()) return;
    const QString key = designKey(path);
    // A file saved over one that had a picture does not take that picture.
    if (tracingPath_.isEmpty() && ReadSetting(kPictureSection, key, QString()).isEmpty()) return;
    WriteSetting(kPictureSection, key, tracingPath_);
    WriteSetting(kOpacitySection, key, QString::number(tracingOpacity_));
}

void MainWindow::showTracingPictureOf(const std::string& path) {
    if (path.empty()) {
        applyTracingPicture({}, {}, TracingPicture::kDefaultOpacity);
        return;
    }
    const QString key = designKey(path);
    const QString picture = ReadSetting(kPictureSection, key, QString());
    const int opacity = storedOpacity(key);
    if (picture.isEmpty()) {
        applyTracingPicture({}, {}, TracingPicture::kDefaultOpacity);
        return;
    }
    QString error;
    const QImage image = TracingPicture::read(picture, &error);
    // The picture stays named, so that the dialog shows which one is missing.
    if (image.isNull())
        showWarning("The tracing picture of this design cannot be read: " + picture.toStdString() + "\n" +
                    error.toStdString());
    applyTracingPicture(image, picture, opacity);
}

// ---------------------------------------------------------------- history

void MainWindow::toggleHistoryPanel() {
    history_->setVisible(history_->isHidden());
    setChecked(Cmd::ViewHistory, !history_->isHidden());
    pressButton(QStringLiteral("HISTORY"), !history_->isHidden());
    refreshHistoryPanel();
}

void MainWindow::refreshHistoryPanel() {
    // A step being recorded shows once it is committed.
    if (!history_ || history_->isHidden() || app_.undo->stepOpen()) return;
    history_->showHistory(app_.undo->undoNames(), app_.undo->redoNames());
}

void MainWindow::goToHistoryStep(int undoable) {
    UndoManager& undo = *app_.undo;
    if (undo.stepOpen() || undoable < 0 || static_cast<size_t>(undoable) == undo.undoDepth()) {
        focusGrid();
        return;
    }
    {
        BusyPointer busy;
        while (undo.undoDepth() > static_cast<size_t>(undoable) && undo.canUndo()) undo.Undo();
        while (undo.undoDepth() < static_cast<size_t>(undoable) && undo.canRedo()) undo.Redo();
    }
    // As Edit -> Undo: whether the design is now what was saved is found out next.
    app_.pattern->SetChanged(true);
    refreshUndoItem();
    focusGrid();
}

}  // namespace gemo
