#pragma once
// The update check's steps behind its wizard: which screen shows, what its
// texts and buttons say, asking the server for the version file, the
// download and handing the package over. The wizard window only shows this
// state and passes on its buttons, so every step can be driven directly.
#include <QCursor>  // for BusyPointer
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "app/BusyPointer.h"
#include "model/UpdateVersionFile.h"

class QNetworkReply;

namespace gemo {

class PackageDownload;

struct UpdateCheckSetup {
    // 1 first check (asks how often), 2 scheduled check, 3 from the menu.
    int checkType = 3;
    QString runningVersion;  // "02.00.06"
    QString serverAddress;   // the "UpdateURL" setting
    // The data folder: the verified package is kept in its "Updates" folder
    // (downloadFolderOf) until it is handed over or the check is cancelled.
    QString packageFolder;
    // Asked before the program ends for the update; false keeps it running.
    std::function<bool()> confirmEnd;
    // Ends the program at once, without questions.
    std::function<void()> endProgram;
};

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    enum Screen { Intro = 1, Checking, Downloading, Complete, Failure, UpToDate, FirstCheck, ScheduledCheck };
    enum class Focus { Continue, Cancel };

    // The how-often list: its texts and their day counts.
    static const QStringList& howOftenTexts();
    static int howOftenDays(int index);
    static constexpr int kHowOftenDefault = 3;  // "Once a Month"

    // Where downloads are kept: a folder of their own in the data folder.
    static QString downloadFolderOf(const QString& dataFolder);
    // A name the check gives its downloads: a kept package ("NAME.deb") or a
    // download still being written (".NAME.deb.download-XXXXXX").
    static bool isDownloadName(const QString& fileName);
    static bool isPartialDownloadName(const QString& fileName);

    explicit UpdateCheck(UpdateCheckSetup setup, QObject* parent = nullptr);
    ~UpdateCheck() override;

    // The first screen for the check type (the first check stores an
    // interval of 30 days at once).
    void open();
    void continuePressed();
    void prevPressed();
    void cancelPressed();
    void chooseHowOften(int index);
    // The wait for a connection (`frmBadConnection`) has closed.
    void connectionWaitEnded();

    int checkType() const { return setup_.checkType; }
    int screen() const { return screen_; }
    bool checking() const { return checking_; }
    bool prevEnabled() const { return prevEnabled_; }
    bool continueEnabled() const { return continueEnabled_; }
    QString continueCaption() const { return screen_ == Complete ? "Finish" : "Continue >>"; }
    QString cancelCaption() const { return screen_ == UpToDate ? "Close" : "Cancel"; }
    Focus focus() const { return focus_; }
    bool closed() const { return closed_; }

    QString heading() const { return heading_; }
    QString status() const { return status_; }
    QString runningVersion() const { return setup_.runningVersion; }
    QString availableVersion() const { return available_; }
    QString sizeText() const { return sizeText_; }
    QString scheduleText() const;
    int howOftenIndex() const { return howOften_; }
    int percent() const { return percent_; }
    QString downloadUrl() const { return downloadUrl_; }
    QString failure() const { return failure_; }
    QString packagePath() const { return packagePath_; }
    // The partial download while one runs (tests look for it).
    QString partialPath() const;

signals:
    void changed();
    // Not connected: show `frmBadConnection`, then call connectionWaitEnded().
    void waitForConnection();
    void closeRequested();

private:
    void show(int screen);
    void startChecking();
    void fetchVersionFile();
    void versionFileArrived();
    void showVersion(const VersionRecord& record);
    // Ends the check with a warning; the wizard closes.
    void endWithMessage(const QString& text);
    void startDownload();
    void downloadEnded(bool succeeded);
    void finish();
    void close();
    // Downloads earlier runs left: every regular file in the download folder
    // named as the check names its downloads, and downloads still being
    // written that a killed run left in the data folder itself.
    void removeEarlierDownloads();
    // The package of this check, once handed over or no longer wanted.
    void removeKeptPackage();

    UpdateCheckSetup setup_;
    QNetworkAccessManager net_;
    int screen_ = 0;
    int firstScreen_ = Intro;
    bool checking_ = false;
    bool prevEnabled_ = false;
    bool continueEnabled_ = true;
    Focus focus_ = Focus::Continue;
    bool closed_ = false;
    int howOften_ = kHowOftenDefault;

    QString heading_, status_, available_, sizeText_;
    std::optional<VersionRecord> record_;
    bool installable_ = false;
    QPointer<QNetworkReply> versionReply_;
    bool versionTooLong_ = false;
    QString refusedRedirect_;
    std::unique_ptr<BusyPointer> busy_;

    std::unique_ptr<PackageDownload> download_;
    int percent_ = 0;
    QString downloadUrl_, failure_, packagePath_;
    // The package stays for the next check to remove: the installer opens it
    // after this program has ended, or the user was told to install it by hand.
    bool keepPackage_ = false;
};

}  // namespace gemo
