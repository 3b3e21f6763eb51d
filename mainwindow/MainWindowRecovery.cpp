// The design grid window's recovery copy: offered at start, kept while the
// design has unsaved changes, dropped on a normal save or exit.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "app/AppContext.h"
#include "app/BusyPointer.h"
#include "app/SettingsStore.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/RecoveryKeeper.h"
#include "model/Messages.h"
#include "model/Options.h"

namespace gemo {

namespace {

// Copies that could not be removed (a read-only folder) are remembered in the
// settings and never offered again.
const QString kSection = QStringLiteral("Recovery");
const QString kDismissed = QStringLiteral("Dismissed");
constexpr int kDismissedKept = 20;

QString identity(const RecoveryCopy& copy, const RecoveryCopy::Found& found) {
    return QString::fromStdString(copy.infoPath()) + QLatin1Char('|') + QString::number(found.savedAt);
}

QStringList dismissedCopies() {
    return ReadSetting(kSection, kDismissed, QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Removes the copy, or failing that makes sure it is never offered again.
void discard(const RecoveryCopy& copy) {
    const std::optional<RecoveryCopy::Found> found = copy.find();
    if (copy.remove() || !found) return;
    QStringList list = dismissedCopies();
    list.append(identity(copy, *found));
    while (list.size() > kDismissedKept) list.removeFirst();
    WriteSetting(kSection, kDismissed, list.join(QLatin1Char('\n')));
}

// A copy older than the design's own file would put old work over newer.
bool olderThanItsFile(const RecoveryCopy::Found& found) {
    if (found.originalName.empty()) return false;
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(found.originalName)));
    return file.exists() && file.lastModified().toSecsSinceEpoch() > found.savedAt;
}

}  // namespace

void MainWindow::startRecovery() {
    const std::string folder = options().DataFolder;
    recovery_ = std::make_unique<RecoveryKeeper>(*app_.pattern, folder);
    recovery_->setDesignAsSeen([this] { return designAsSeen(); });
    recovery_->setWriteFailed([this, folder](const std::string& why) {
        showWarning("Recovery copies of unsaved work cannot be written in " + folder + " (" + why +
                    "). Save your work often.");
    });
    const QStringList dismissed = dismissedCopies();
    for (const RecoveryCopy& copy : RecoveryCopy::leftBehind(folder)) {
        const std::optional<RecoveryCopy::Found> found = copy.find();
        if (!found || dismissed.contains(identity(copy, *found))) continue;
        if (olderThanItsFile(*found)) {
            discard(copy);
            continue;
        }
        const QString original = QFile::decodeName(QByteArray::fromStdString(found->originalName));
        const QString name = original.isEmpty() ? QStringLiteral("Unsaved Pattern") : QFileInfo(original).fileName();
        const QString time =
            QLocale().toString(QDateTime::fromSecsSinceEpoch(found->savedAt), QLocale::ShortFormat);
        const std::string question =
            ("Recover unsaved changes to " + name + " from " + time + "?").toStdString();
        if (messages().show(question, {}, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
            discard(copy);
            continue;
        }
        int32_t result;
        {
            BusyPointer busy;
            result = copy.restoreInto(*app_.pattern);
        }
        if (result != 0) continue;
        // This window keeps the copy from now on; any others wait for a later start.
        recovery_->copy().takeOver(copy);
        // No file holds the recovered work until it is saved.
        savedContent_.forget();
        redrawFromScratch();
        showTitle(app_.pattern->FileName);
        showTracingPictureOf(app_.pattern->FileName);
        updateCommandStates();
        app_.undo->ClearUndo();
        refreshUndoItem();
        SetCurrentColour(currentColour_);
        break;
    }
    recovery_->start(options().AutoSaveMinutes);
}

void MainWindow::dropRecoveryCopy() {
    if (recovery_ && !recovery_->remove()) discard(recovery_->copy());
}

}  // namespace gemo
