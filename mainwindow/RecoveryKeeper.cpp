#include "mainwindow/RecoveryKeeper.h"

#include <QApplication>
#include <QDateTime>
#include <chrono>

#include "model/Pattern.h"

namespace gemo {

namespace {
// A copy put off by a held mouse button is tried again this soon.
constexpr int kRetryMs = 2000;
}  // namespace

RecoveryKeeper::RecoveryKeeper(Pattern& pattern, const std::string& folder, const std::string& owner)
    : pattern_(pattern), owner_(folder, owner), copy_(RecoveryCopy::ofWindow(folder, owner)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

RecoveryKeeper::~RecoveryKeeper() { wait(); }

void RecoveryKeeper::start(int minutes) {
    timer_.stop();
    if (minutes > 0) timer_.start(minutes * 60 * 1000);
}

void RecoveryKeeper::wait() {
    if (writing_.valid()) writing_.wait();
}

bool RecoveryKeeper::remove() {
    wait();
    return copy_.remove();
}

void RecoveryKeeper::tick() {
    if (!pattern_.IsChanged()) {
        remove();
        return;
    }
    if (QApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(kRetryMs, &timer_, [this] { tick(); });
        return;
    }
    // One write at a time; a slow disk skips a turn.
    if (writing_.valid() && writing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    std::shared_ptr<Pattern> design = asSeen_ ? asSeen_() : nullptr;
    if (!design) design = std::make_shared<Pattern>(pattern_);
    design->setRecorder(nullptr);
    const std::string name = pattern_.FileName;
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    const RecoveryCopy copy = copy_;
    QTimer* context = &timer_;
    writing_ = std::async(std::launch::async, [this, context, design, name, now, copy] {
        std::string why;
        try {
            copy.write(design->toBytes(), name, now);
            return;
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
            why = "unknown error";
        }
        // The previous copy stays and the next turn tries again; the user
        // hears of it once, on the window's thread.
        QMetaObject::invokeMethod(
            context,
            [this, why] {
                if (told_ || !writeFailed_) return;
                told_ = true;
                writeFailed_(why);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace gemo
