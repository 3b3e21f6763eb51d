/*
 * Downloads an update package into a temporary file in the target folder, hashing each chunk with
 * SHA-256 as it is written and reporting whole percentages. start opens the file and the request,
 * and readChunk takes in the reply's data. transferEnded checks the redirect, the network error,
 * the byte count and the digest, in that order. Only then does keepPackage rename the file to its
 * final name. Every failure goes through fail, and over_ makes cancel and the slots do nothing
 * once the download has ended.
 */
#include "app/update/PackageDownload.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>

#include "app/update/UpdateRequests.h"
#include "model/Rounding.h"

namespace gemo {

namespace {
constexpr qint64 kChunk = 2048;
constexpr int kSilenceMs = 60000;
}  // namespace

int downloadPercent(qint64 received, qint64 size) {
    // Rounds the size to whole 2048-byte chunks, half to even. A size of 5000 gives 5000 / 2048 ≈
    // 2.44, which rounds to 2, so 4096, and 2048 bytes received then show 50%.
    qint64 whole = static_cast<qint64>(roundHalfEven(static_cast<double>(size) / kChunk)) * kChunk;
    // Below half a chunk the rounded size is 0; the size itself then serves.
    if (whole <= 0) whole = size > 0 ? size : 1;
    // Capped at 100 because the rounded size can be below the real one: 5000 bytes received
    // against 4096 would otherwise be 122.
    return static_cast<int>(std::min<qint64>(100, received * 100 / whole));
}

PackageDownload::PackageDownload(QNetworkAccessManager& net, PackageSource source, QObject* parent)
    : QObject(parent), net_(net), source_(std::move(source)) {}

PackageDownload::~PackageDownload() { cancel(); }

QString PackageDownload::partialPath() const { return file_ ? file_->fileName() : QString(); }

bool PackageDownload::start() {
    QDir().mkpath(source_.folder);
    // The leading dot and the random suffix, which QTemporaryFile fills in for XXXXXX, keep the
    // partial file apart from the finished name.
    file_ = std::make_unique<QTemporaryFile>(source_.folder + "/." + source_.fileName + ".download-XXXXXX");
    if (!file_->open()) {
        failure_ = "The download cannot be stored in " + QDir::toNativeSeparators(source_.folder) + ": " +
                   file_->errorString();
        file_.reset();
        return false;
    }
    reply_ = getUpdateFile(net_, source_.url, kSilenceMs,
                           [this](const QUrl& to) { refusedRedirect_ = to.toString(); });
    connect(reply_, &QNetworkReply::readyRead, this, &PackageDownload::readChunk);
    connect(reply_, &QNetworkReply::finished, this, &PackageDownload::transferEnded);
    // Reports the current percentage once as soon as the request is under way.
    emit progress(percent_);
    return true;
}

void PackageDownload::cancel() {
    if (over_) return;
    over_ = true;
    if (reply_) {
        // Disconnecting first keeps the finished signal that abort emits from reaching
        // transferEnded.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    file_.reset();  // removes the partial file
}

void PackageDownload::readChunk() {
    if (over_ || !reply_) return;
    while (reply_->bytesAvailable() > 0) {
        const QByteArray chunk = reply_->read(kChunk);
        if (chunk.isEmpty()) break;
        received_ += chunk.size();
        // More than the published size can only be a wrong package; stop
        // before it fills the disk.
        if (received_ > source_.size) {
            // Checked before the hash and the write, so the extra bytes never reach the file.
            fail(QString("The download is larger than the %1 bytes the update information gives.").arg(source_.size));
            return;
        }
        hash_.addData(chunk);
        if (file_->write(chunk) != chunk.size()) {
            fail("The download cannot be written: " + file_->errorString());
            return;
        }
        // Emits only when the whole percentage changes, so many small chunks do not flood the
        // signal.
        const int p = downloadPercent(received_, source_.size);
        if (p != percent_) {
            percent_ = p;
            emit progress(percent_);
        }
    }
}

void PackageDownload::transferEnded() {
    if (over_ || !reply_) return;
    // Reads any data still waiting before the checks, since finished can arrive with bytes unread.
    readChunk();
    if (over_) return;
    if (const QString redirect = redirectFailureText(*reply_, refusedRedirect_); !redirect.isEmpty()) {
        fail(redirect);
        return;
    }
    if (reply_->error() != QNetworkReply::NoError) {
        fail(replyFailureText(*reply_));
        return;
    }
    if (received_ != source_.size) {
        fail(QString("The download has %1 bytes, but the update information gives %2 bytes.")
                 .arg(received_)
                 .arg(source_.size));
        return;
    }
    // Both digests are compared in lower-case hex, so a published digest in upper case still
    // matches.
    if (hash_.result().toHex() != source_.sha256Hex.toLatin1().toLower()) {
        fail("The download's SHA-256 digest differs from the one the update information gives, so the "
             "package is not the one that was published.");
        return;
    }
    if (!keepPackage()) return;
    // Set before the signal, so a cancel from the destructor or from a receiver does nothing
    // afterwards.
    over_ = true;
    reply_->deleteLater();
    emit finished(true);
}

bool PackageDownload::keepPackage() {
    const QString target = source_.folder + "/" + source_.fileName;
    if (!file_->flush()) {
        fail("The download cannot be written: " + file_->errorString());
        return false;
    }
    // Any old package of that name is removed first, since QFile::rename does not overwrite an
    // existing file.
    QFile::remove(target);
    if (!file_->rename(target)) {
        fail("The download cannot be stored as " + QDir::toNativeSeparators(target) + ": " + file_->errorString());
        return false;
    }
    // After the rename the file is the kept package, so auto-removal must be off before the
    // temporary-file object is destroyed.
    file_->setAutoRemove(false);
    file_.reset();
    packagePath_ = target;
    return true;
}

void PackageDownload::fail(const QString& why) {
    failure_ = why;
    // cancel removes the partial file and aborts the reply before finished(false) goes out.
    cancel();
    emit finished(false);
}

}  // namespace gemo
