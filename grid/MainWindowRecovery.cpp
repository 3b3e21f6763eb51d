// The design grid window's recovery copy: offered at start, kept while the
// design has unsaved changes, dropped on a normal save or exit.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "app/AppContext.h"
#include "app/BusyPointer.h"
#include "grid/MainWindow.h"
#include "grid/RecoveryKeeper.h"
#include "model/Messages.h"
#include "model/Options.h"

namespace gemo {

// Creates the keeper over the live pattern in the data folder and gives it a way to read the
// design as shown. It then looks for a copy left by an earlier run, and only afterwards starts the
// periodic saving.
void MainWindow::startRecovery() {
    recovery_ = std::make_unique<RecoveryKeeper>(*app_.pattern, options().DataFolder);
    recovery_->setDesignAsSeen([this] { return designAsSeen(); });
    if (const std::optional<RecoveryCopy::Found> found = recovery_->copy().find()) {
        // The stored name is turned back into a QString with the file system's encoding; an empty
        // name stands for a design that was never saved.
        const QString original = QFile::decodeName(QByteArray::fromStdString(found->originalName));
        const QString name = original.isEmpty() ? QStringLiteral("Unsaved Pattern") : QFileInfo(original).fileName();
        const QString time =
            QLocale().toString(QDateTime::fromSecsSinceEpoch(found->savedAt), QLocale::ShortFormat);
        const std::string question =
            ("Recover unsaved changes to " + name + " from " + time + "?").toStdString();
        if (messages().show(question, {}, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes) {
            int32_t result;
            {
                BusyPointer busy;
                result = recovery_->copy().restoreInto(*app_.pattern);
            }
            // Only a zero result counts as restored; on any other result the window stays as it
            // was and the copy is not removed.
            if (result == 0) {
                // No file holds the recovered work until it is saved.
                savedContent_.forget();
                redrawFromScratch();
                showTitle(app_.pattern->FileName);
                updateCommandStates();
                // The pattern was replaced wholesale, so the undo history is emptied and its menu
                // item refreshed.
                app_.undo->ClearUndo();
                refreshUndoItem();
                SetCurrentColour(currentColour_);
            }
        } else {
            // Declining discards the copy, so it is not offered again.
            recovery_->remove();
        }
    }
    // Periodic saving starts on every path: no copy, restored, failed or declined.
    recovery_->start(options().AutoSaveMinutes);
}

void MainWindow::dropRecoveryCopy() {
    // Does nothing when startRecovery has not run.
    if (recovery_) recovery_->remove();
}

}  // namespace gemo
