#pragma once
// Keeps the running program's yarn catalogue in step with its file: when the
// catalogue editor saves (a temporary file renamed over the old one, so the
// file's folder is watched as well as the file), the file is read again once
// the change signals have settled, into a catalogue of its own. Only a file
// read completely replaces the yarns; a damaged or half-written one is passed
// over without a message, tried again a few times and at the next change.
//
// The catalogue stays the one object everything refers to: its contents are
// replaced in place, never while a window that lists its yarns holds it
// (see `hold`); such a reload waits until the last hold ends.
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <sys/types.h>

namespace gemo {

class AvailColors;

class CatalogueWatcher : public QObject {
    Q_OBJECT
public:
    // Quiet time after the last change signal before the file is read.
    static constexpr int kSettleMs = 250;
    // A file that did not read completely is tried this many more times,
    // this far apart, since a rename can come while its writer is finishing.
    static constexpr int kRetries = 4;
    static constexpr int kRetryMs = 500;

    // Watches `file`; an empty name watches nothing.
    CatalogueWatcher(AvailColors& catalogue, const QString& file, QObject* parent = nullptr);
    ~CatalogueWatcher() override;

    // While a Hold lives the catalogue's contents stay as they are; a reload
    // that comes meanwhile is made when the last one ends. It must not
    // outlive the watcher.
    class Hold {
    public:
        explicit Hold(CatalogueWatcher* watcher);
        ~Hold();
        Hold(Hold&& other) noexcept : watcher_(other.watcher_) { other.watcher_ = nullptr; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;

    private:
        CatalogueWatcher* watcher_;
    };
    [[nodiscard]] Hold hold() { return Hold(this); }

    const QString& file() const { return file_; }
    // Reloads made, and files passed over because they did not read completely.
    int reloads() const { return reloads_; }
    int refusals() const { return refusals_; }
    // A changed file waits for the holds to end.
    bool reloadWaiting() const { return waiting_; }

signals:
    void reloaded();

private:
    // What tells one version of the file from another: a rename brings a new
    // file, a rewrite in place a new time or size.
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long seconds = 0, nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stampNow() const;
    void watchPaths();
    void somethingChanged();
    void tryReload();
    void release();

    AvailColors& catalogue_;
    QString file_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QTimer retry_;
    Stamp taken_;
    int retriesLeft_ = 0;
    int holds_ = 0;
    bool waiting_ = false;
    int reloads_ = 0;
    int refusals_ = 0;
};

}  // namespace gemo
