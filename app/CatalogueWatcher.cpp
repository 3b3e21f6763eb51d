#include "app/CatalogueWatcher.h"

#include <QFileInfo>
#include <exception>
#include <sys/stat.h>
#include <utility>

#include "catalogue/AvailColors.h"
#include "model/Messages.h"

namespace gemo {

namespace {

// Swallows the catalogue's own messages while a file is read again in the
// background: a file caught half-written is no error to report, and the
// yarns in use stay as they are.
class QuietMessages final : public MessageService {
public:
    QuietMessages() : previous_(&messages()) { setMessageService(this); }
    ~QuietMessages() override { setMessageService(previous_); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;
    MsgAnswer show(const std::string&, const std::string&, MsgIcon, MsgButtons buttons) override {
        return buttons == MsgButtons::YesNoDefaultNo ? MsgAnswer::No : MsgAnswer::Ok;
    }

private:
    MessageService* previous_;
};

}  // namespace

CatalogueWatcher::CatalogueWatcher(AvailColors& catalogue, const QString& file, QObject* parent)
    : QObject(parent), catalogue_(catalogue), file_(file) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&settle_, &QTimer::timeout, this, &CatalogueWatcher::tryReload);
    connect(&retry_, &QTimer::timeout, this, &CatalogueWatcher::tryReload);
    if (file_.isEmpty()) return;
    // The program reads the file at start-up; what is there now counts as read.
    taken_ = stampNow();
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &CatalogueWatcher::somethingChanged);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &CatalogueWatcher::somethingChanged);
    watchPaths();
}

CatalogueWatcher::~CatalogueWatcher() = default;

CatalogueWatcher::Hold::Hold(CatalogueWatcher* watcher) : watcher_(watcher) {
    if (watcher_) ++watcher_->holds_;
}

CatalogueWatcher::Hold::~Hold() {
    if (watcher_) watcher_->release();
}

CatalogueWatcher::Stamp CatalogueWatcher::stampNow() const {
    Stamp s;
    struct stat st {};
    if (::stat(file_.toStdString().c_str(), &st) != 0) return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.seconds = st.st_mtim.tv_sec;
    s.nanoseconds = st.st_mtim.tv_nsec;
    return s;
}

void CatalogueWatcher::watchPaths() {
    // A file replaced by a rename drops out of the watch, so it is added
    // again after every change; the folder sees it come back. A link is
    // saved through to its target, so the target's folder is watched too.
    const QFileInfo info(file_);
    QStringList wanted{info.absolutePath()};
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty()) {
        wanted << info.absoluteFilePath();
        const QString targetFolder = QFileInfo(target).absolutePath();
        if (targetFolder != info.absolutePath()) wanted << targetFolder;
    }
    const QStringList watched = watcher_.files() + watcher_.directories();
    for (const QString& path : wanted)
        if (!watched.contains(path) && QFileInfo::exists(path)) watcher_.addPath(path);
}

void CatalogueWatcher::somethingChanged() {
    watchPaths();
    retriesLeft_ = kRetries;
    // A save brings several signals (the temporary file, the rename, the
    // backup); the file is read once they have settled.
    settle_.start();
}

void CatalogueWatcher::tryReload() {
    if (holds_ > 0) {
        waiting_ = true;
        return;
    }
    waiting_ = false;
    const Stamp before = stampNow();
    // Other files of the folder changed, or the file is the one in use.
    if (before == taken_) return;
    AvailColors fresh;
    bool whole = false;
    try {
        QuietMessages quiet;
        fresh.Initialize(file_.toStdString());
        whole = fresh.loadedCompletely();
    } catch (const std::exception&) {
        whole = false;
    }
    // A file that changed while it was read is read again.
    if (!whole || stampNow() != before) {
        ++refusals_;
        if (retriesLeft_ > 0) {
            --retriesLeft_;
            retry_.start();
        }
        return;
    }
    // The same object with new contents: every window and dialog refers to it.
    const int16_t active = catalogue_.activeManufacturer();
    catalogue_ = std::move(fresh);
    if (active >= 1 && active <= catalogue_.GetManuCount()) catalogue_.SetActiveManufacturer(active);
    taken_ = before;
    ++reloads_;
    emit reloaded();
}

void CatalogueWatcher::release() {
    if (--holds_ == 0 && waiting_) settle_.start();
}

}  // namespace gemo
