#pragma once
// Downloads the update package into a hidden temporary file of a folder,
// hashing it on the way, and keeps it under its own name only when its size
// and SHA-256 digest are the ones the version file publishes. Anything else,
// a cancel included, removes the partial file.
#include <QCryptographicHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryFile;

namespace gemo {

struct PackageSource {
    QUrl url;
    qint64 size = 0;        // bytes
    QString sha256Hex;      // 64 hex digits
    QString folder;         // where the package is kept
    QString fileName;       // the name it is kept under
};

// The progress bar's value after `received` of `size` bytes: 100 x received
// over the size rounded to whole 2048-byte chunks, at most 100.
int downloadPercent(qint64 received, qint64 size);

class PackageDownload : public QObject {
    Q_OBJECT
public:
    PackageDownload(QNetworkAccessManager& net, PackageSource source, QObject* parent = nullptr);
    ~PackageDownload() override;

    // Starts the transfer; false (with failure()) when the temporary file
    // cannot be made. finished() follows later otherwise.
    bool start();
    // Stops the transfer and removes the partial file; finished() does not follow.
    void cancel();

    int percent() const { return percent_; }
    QString packagePath() const { return packagePath_; }  // after success
    QString failure() const { return failure_; }          // after failure
    QString partialPath() const;                          // while downloading

signals:
    void progress(int percent);
    void finished(bool succeeded);

private:
    void readChunk();
    void transferEnded();
    void fail(const QString& why);
    bool keepPackage();

    QNetworkAccessManager& net_;
    PackageSource source_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QTemporaryFile> file_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
    qint64 received_ = 0;
    int percent_ = 0;
    bool over_ = false;
    QString refusedRedirect_;
    QString failure_;
    QString packagePath_;
};

}  // namespace gemo
