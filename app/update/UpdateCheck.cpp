/*
 * Runs the update check behind the wizard as a sequence of screens: open() picks the first screen,
 * and continuePressed() moves from asking the server for its version file, to downloading the
 * package, to handing the package to the installer. Screen and button changes end in changed(), so
 * the window can redraw from this state. The version file reply is checked in turn for its length,
 * its redirects, its errors and its content before showVersion() decides whether the running
 * version is up to date, installable or not installable. A PackageDownload writes the package into
 * the download folder, and close() removes it again unless keepPackage_ is set. close() is guarded
 * by closed_, so late replies, button presses and the destructor do not repeat its work.
 */
#include "app/update/UpdateCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrl>

#include "app/SettingsStore.h"
#include "app/update/PackageDownload.h"
#include "app/update/UpdateHooks.h"
#include "app/update/UpdateRequests.h"
#include "app/update/UpdateSettings.h"
#include "model/Messages.h"

namespace gemo {

namespace {

// Passed to getUpdateFile as the transfer timeout: the request gives up after 30 seconds in which
// no data arrives.
constexpr int kVersionFileSilenceMs = 30000;
// A version file is one short line; anything longer is no version file.
constexpr qint64 kMaxVersionFileBytes = 64 * 1024;

// The line breaks are part of the message; the redirect or reply failure text is appended directly
// after them.
const QString kCannotConnect = QStringLiteral("Error:\r\nCannot Connect to the Update Web Site\r\n");
const QString kBadVersionFile = QStringLiteral("Error retrieving update information.");
// Shown as the status only when a newer version passes every check in notInstallableReason.
const QString kUpdateAvailable = QStringLiteral(
    "There are software updates available for your system.  Press the Continue button to download and install the "
    "update.  You may cancel the update now and return at any time in the future to complete the update.");
// The %1 is filled with the sentence that notInstallableReason returns.
const QString kCannotInstall = QStringLiteral("There is a newer version, but %1, so it cannot be installed from here.");

// Shown when the check is started without a server address; it gives the settings file's path in
// the platform's own separators.
QString noServerText() {
    return "No update server is set, so there is nothing to check for updates with.\n\nThe server's address is "
           "the setting \"UpdateURL\" in the section \"Options\" of " +
           QDir::toNativeSeparators(SettingsFilePath()) + ".";
}

// Why a newer version cannot be downloaded and installed here; empty when it can.
QString notInstallableReason(const VersionRecord& record) {
    // The checks run in order and the first one that fails gives the reason, so a record with
    // neither a digest nor an https address reports only the missing digest.
    if (!isSha256Hex(record.digest()))
        return "the update information gives no SHA-256 digest to check the download with";
    if (!isAllowedUpdateUrl(record.url())) return "its download address is not an https address";
    if (!QString::fromStdString(packageFileName(record.url())).endsWith(".deb", Qt::CaseInsensitive))
        return "the download is not a Debian package (.deb)";
    return {};
}

}  // namespace

// The order of these texts is the order of the day counts in howOftenDays and of the combo box's
// items.
const QStringList& UpdateCheck::howOftenTexts() {
    static const QStringList texts = {"Never", "Every Day", "Once a Week", "Once a Month", "Twice a Year"};
    return texts;
}

// An index outside 0..4 counts as the default of 30 days. For example, index 2 gives 7, and index
// 9 also gives 30.
int UpdateCheck::howOftenDays(int index) {
    static const int days[] = {0, 1, 7, 30, 180};
    return index >= 0 && index < 5 ? days[index] : 30;
}

// Both the package and its partial file go here, so removeEarlierDownloads can clear the folder by
// name.
QString UpdateCheck::downloadFolderOf(const QString& dataFolder) { return dataFolder + "/Updates"; }

bool UpdateCheck::isPartialDownloadName(const QString& fileName) {
    // PackageDownload's temporary file: QTemporaryFile fills in six letters or digits.
    static const QRegularExpression partial(QStringLiteral("^\\..+\\.deb\\.download-[A-Za-z0-9]{6}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // For example, ".pkg.deb.download-a1B2c3" matches, but a name with five letters after the
    // hyphen, or one without the leading dot, does not.
    return partial.match(fileName).hasMatch();
}

bool UpdateCheck::isDownloadName(const QString& fileName) {
    // Only Debian packages are downloaded (notInstallableReason), under the
    // name their address gives.
    const bool package = !fileName.startsWith(u'.') && fileName.size() > 4 &&
                         fileName.endsWith(QStringLiteral(".deb"), Qt::CaseInsensitive);
    // A hidden name never counts as a kept package, and the size test excludes a name of just
    // ".deb". Hidden names are accepted only in the partial-download form.
    return package || isPartialDownloadName(fileName);
}

UpdateCheck::UpdateCheck(UpdateCheckSetup setup, QObject* parent) : QObject(parent), setup_(std::move(setup)) {}

// If the check was never closed, its package is removed here unless it is being kept for the
// installer or for installing by hand.
UpdateCheck::~UpdateCheck() {
    if (!closed_) removeKeptPackage();
    closed_ = true;
    // The reply is disconnected before it is aborted, so that the abort's finished signal cannot
    // reach versionFileArrived on an object that is being destroyed.
    if (versionReply_) {
        versionReply_->disconnect(this);
        versionReply_->abort();
    }
}

QString UpdateCheck::scheduleText() const {
    // An interval that was never stored shows as "0" days.
    return "Your options are setup to automatically check for updates every " +
           (storedUpdateInterval().isEmpty() ? QStringLiteral("0") : storedUpdateInterval()) +
           " days.  You can change this setting in your Noverel options.";
}

QString UpdateCheck::partialPath() const { return download_ ? download_->partialPath() : QString(); }

void UpdateCheck::open() {
    // Storing the interval at once means that dueUpdateCheck no longer returns 1 on the next
    // start, even if this check is cancelled.
    if (setup_.checkType == 1) {
        firstScreen_ = FirstCheck;
        howOften_ = kHowOftenDefault;
        storeUpdateInterval(howOftenDays(kHowOftenDefault));
    } else {
        firstScreen_ = setup_.checkType == 2 ? ScheduledCheck : Intro;
    }
    show(firstScreen_);
}

// Only the enabled states and the focus come from the screen here; showVersion sets the buttons
// itself for a result on the Checking screen.
void UpdateCheck::show(int screen) {
    screen_ = screen;
    switch (screen) {
    case Intro:
    case FirstCheck:
    case ScheduledCheck:
    case Complete:
        prevEnabled_ = false;
        continueEnabled_ = true;
        focus_ = Focus::Continue;
        break;
    case Checking:
        prevEnabled_ = continueEnabled_ = false;
        focus_ = Focus::Continue;
        break;
    // Downloading, Failure and UpToDate leave only Cancel usable.
    default:  // downloading, failure, up to date
        prevEnabled_ = continueEnabled_ = false;
        focus_ = Focus::Cancel;
        break;
    }
    emit changed();
}

void UpdateCheck::continuePressed() {
    if (closed_ || !continueEnabled_) return;
    switch (screen_) {
    case Intro:
    case FirstCheck:
    case ScheduledCheck: startChecking(); break;
    // On the Checking screen, Continue does something only after showVersion has found an
    // installable newer version.
    case Checking:
        if (installable_) startDownload();
        break;
    case Complete: finish(); break;
    default: break;
    }
}

void UpdateCheck::prevPressed() {
    // Prev is enabled only by showVersion, so going back is possible only from a newer-version
    // result.
    if (closed_ || !prevEnabled_ || screen_ != Checking) return;
    show(firstScreen_);
}

void UpdateCheck::chooseHowOften(int index) {
    // An index of -1, such as one sent while the combo box is being cleared, is ignored. A valid
    // choice is stored immediately and needs no Continue.
    if (index < 0 || index >= howOftenTexts().size()) return;
    howOften_ = index;
    storeUpdateInterval(howOftenDays(index));
}

void UpdateCheck::removeEarlierDownloads() {
    // Each file is tested again after listing, so a symbolic link or a non-regular file is never
    // removed, even if its name matches.
    const auto removeMatching = [](const QString& folder, bool (*matches)(const QString&)) {
        const QDir dir(folder);
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
            // Only the check's own files: never a link, a folder or another name.
            if (f.isFile() && !f.isSymLink() && matches(f.fileName())) QFile::remove(f.filePath());
        }
    };
    // Without a data folder, the download folder would be "/Updates" at the root, so nothing is
    // touched.
    if (setup_.packageFolder.isEmpty()) return;
    // The download folder loses both kept packages and partial files, but the data folder itself
    // loses only partial-download names.
    removeMatching(downloadFolderOf(setup_.packageFolder), &UpdateCheck::isDownloadName);
    removeMatching(setup_.packageFolder, &UpdateCheck::isPartialDownloadName);
}

void UpdateCheck::removeKeptPackage() {
    // Nothing is removed before a download has succeeded, or once keepPackage_ is set.
    if (packagePath_.isEmpty() || keepPackage_) return;
    QFile::remove(packagePath_);
}

void UpdateCheck::startChecking() {
    // All result state is cleared before the checking screen shows, so a second check started
    // through Prev never shows the previous answer.
    removeEarlierDownloads();
    heading_ = "Update Information";
    status_.clear();
    available_.clear();
    sizeText_.clear();
    record_.reset();
    installable_ = false;
    checking_ = true;
    show(Checking);
    busy_ = std::make_unique<BusyPointer>();
    if (setup_.serverAddress.trimmed().isEmpty()) {
        endWithMessage(noServerText());
        return;
    }
    if (!isAllowedUpdateAddress(QUrl(versionFileUrl(setup_.serverAddress)))) {
        endWithMessage("The update server's address must begin with https:// (plain http only on this computer): " +
                       setup_.serverAddress);
        return;
    }
    // When there is no connection, the busy pointer is dropped while the wait dialog is open. The
    // check resumes in connectionWaitEnded.
    if (updateHooks().connectionState() != kConnected) {
        busy_.reset();
        emit waitForConnection();
        return;
    }
    fetchVersionFile();
}

void UpdateCheck::connectionWaitEnded() {
    // A wait that ends after the check was closed, left the Checking screen or already ended is
    // ignored.
    if (closed_ || screen_ != Checking || !checking_) return;
    // The connection is tested only once more; if it is still down, the check ends with a warning.
    if (updateHooks().connectionState() != kConnected) {
        endWithMessage("Error connecting to Internet");
        return;
    }
    busy_ = std::make_unique<BusyPointer>();
    fetchVersionFile();
}

void UpdateCheck::fetchVersionFile() {
    // Both flags describe one request, so they are reset before each fetch.
    versionTooLong_ = false;
    refusedRedirect_.clear();
    versionReply_ = getUpdateFile(net_, QUrl(versionFileUrl(setup_.serverAddress)), kVersionFileSilenceMs,
                                  [this](const QUrl& to) { refusedRedirect_ = to.toString(); });
    // If more than 64 KiB arrive, the reply is aborted. The flag makes versionFileArrived report a
    // bad version file instead of the cancelled-operation error that the abort produces.
    connect(versionReply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received <= kMaxVersionFileBytes || !versionReply_) return;
        versionTooLong_ = true;
        versionReply_->abort();
    });
    connect(versionReply_, &QNetworkReply::finished, this, &UpdateCheck::versionFileArrived);
}

void UpdateCheck::versionFileArrived() {
    // versionReply_ is cleared first, so close() and the destructor do not abort this reply again.
    // If the QPointer is already null, the reply is gone and there is nothing to do.
    QNetworkReply* reply = versionReply_;
    versionReply_ = nullptr;
    if (!reply) return;
    reply->deleteLater();
    if (closed_) return;
    // This test comes before the error test, because an aborted oversized reply also carries an
    // error.
    if (versionTooLong_) {
        endWithMessage(kBadVersionFile);
        return;
    }
    // A refused or looping redirect is reported as itself, not as the generic error that the abort
    // left on the reply.
    if (const QString redirect = redirectFailureText(*reply, refusedRedirect_); !redirect.isEmpty()) {
        endWithMessage(kCannotConnect + redirect);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        endWithMessage(kCannotConnect + replyFailureText(*reply));
        return;
    }
    const QByteArray body = reply->readAll();
    // A blank body counts as a bad version file without being parsed.
    const std::optional<VersionRecord> record =
        body.trimmed().isEmpty() ? std::nullopt : parseVersionFile(body.toStdString());
    if (!record) {
        endWithMessage(kBadVersionFile);
        return;
    }
    showVersion(*record);
}

void UpdateCheck::showVersion(const VersionRecord& record) {
    // The date of the check is recorded here, because the server did answer, whether or not the
    // version is newer.
    record_ = record;
    checking_ = false;
    available_ = QString::fromStdString(record.version());
    sizeText_ = QString::fromStdString(megabytesText(record.size));
    recordCheckDate(updateHooks().today());
    busy_.reset();
    if (!isNewerVersion(setup_.runningVersion.toStdString(), record.version())) {
        show(UpToDate);
        return;
    }
    // The result stays on the Checking screen. Calling show(Checking) would disable both buttons,
    // so Prev and Continue are set here directly, and changed() is emitted by hand.
    const QString reason = notInstallableReason(record);
    installable_ = reason.isEmpty();
    heading_ = "Available Update";
    status_ = installable_ ? kUpdateAvailable : kCannotInstall.arg(reason);
    prevEnabled_ = true;
    continueEnabled_ = installable_;
    emit changed();
}

// A failed check still records the check date, so the schedule counts it as a check. The wizard
// then closes through close().
void UpdateCheck::endWithMessage(const QString& text) {
    busy_.reset();
    checking_ = false;
    showWarning(text.toStdString());
    recordCheckDate(updateHooks().today());
    close();
}

void UpdateCheck::startDownload() {
    // record_ is set here, because this is reached only when installable_ is true, and only
    // showVersion sets installable_, right after it sets record_.
    const VersionRecord& r = *record_;
    downloadUrl_ = QString::fromStdString(r.url());
    failure_.clear();
    percent_ = 0;
    show(Downloading);
    PackageSource source;
    source.url = QUrl(downloadUrl_);
    source.size = r.size;
    source.sha256Hex = QString::fromStdString(r.digest());
    source.folder = downloadFolderOf(setup_.packageFolder);
    // The package is kept under the file name from its download address, inside the download
    // folder.
    source.fileName = QString::fromStdString(packageFileName(r.url()));
    download_ = std::make_unique<PackageDownload>(net_, source);
    connect(download_.get(), &PackageDownload::progress, this, [this](int p) {
        percent_ = p;
        emit changed();
    });
    connect(download_.get(), &PackageDownload::finished, this, &UpdateCheck::downloadEnded);
    // start() returns false without a later finished() signal, so the failure screen is shown
    // directly.
    if (!download_->start()) downloadEnded(false);
}

void UpdateCheck::downloadEnded(bool succeeded) {
    // After close(), any late result of the download is ignored.
    if (closed_) return;
    if (succeeded) {
        // Once stored, this path is the one that removeKeptPackage deletes when the check closes,
        // unless the package is being kept.
        packagePath_ = download_->packagePath();
        show(Complete);
    } else {
        failure_ = download_->failure();
        show(Failure);
    }
}

void UpdateCheck::finish() {
    // If the confirmation is declined, the check stays on the Complete screen with the package in
    // place.
    if (setup_.confirmEnd && !setup_.confirmEnd()) return;
    // When no installer can be started, the wizard stays open and the package is kept, so that it
    // can be installed by hand.
    if (!updateHooks().installPackage(packagePath_)) {
        showWarning("No program could be started to install " + QDir::toNativeSeparators(packagePath_).toStdString() +
                    ". It can be installed by hand.");
        keepPackage_ = true;
        return;
    }
    // The package is kept before close(), so removeKeptPackage leaves it for the installer, which
    // opens it after the program has ended.
    keepPackage_ = true;
    close();
    if (setup_.endProgram) setup_.endProgram();
}

void UpdateCheck::cancelPressed() {
    if (closed_) return;
    // A cancelled check also counts as a check for the schedule.
    recordCheckDate(updateHooks().today());
    close();
}

void UpdateCheck::close() {
    if (closed_) return;
    closed_ = true;
    // The reply is disconnected and then aborted, so its finished signal never reaches
    // versionFileArrived. deleteLater frees it once control returns to the event loop.
    if (versionReply_) {
        QNetworkReply* reply = versionReply_;
        versionReply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    // The download is cancelled before removeKeptPackage runs, so the partial file is removed by
    // PackageDownload and the finished package by this check.
    if (download_) download_->cancel();
    removeKeptPackage();
    busy_.reset();
    emit closeRequested();
}

}  // namespace gemo
