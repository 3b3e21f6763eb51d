#pragma once
// Keeps a recovery copy of the open design while it has unsaved changes, so
// a crash or a power cut costs at most a few minutes of work. Every
// "AutoSaveMinutes" minutes the design is copied in memory (while no mouse
// button is held, so no drawing gesture is interrupted) and the copy is
// turned into a pattern file and written atomically on a worker thread.
#include <QTimer>
#include <functional>
#include <future>
#include <memory>

#include "model/RecoveryCopy.h"

namespace gemo {

class Pattern;

class RecoveryKeeper {
public:
    // The copies of this window are named by `owner` (its process).
    RecoveryKeeper(Pattern& pattern, const std::string& folder, const std::string& owner = thisProcessOwner());
    ~RecoveryKeeper();

    // Starts the timer with "AutoSaveMinutes" (0: no copies).
    void start(int minutes);
    // Writes a copy now when the design has unsaved changes, or removes the
    // copy when it has none. Returns at once; the write runs on its own.
    void tick();
    // Waits for a write under way.
    void wait();
    // After a save or a normal exit; false when the copy could not be removed.
    bool remove();
    // Told once, on the window's thread, when a copy could not be written.
    void setWriteFailed(std::function<void(const std::string& why)> told) { writeFailed_ = std::move(told); }

    const RecoveryCopy& copy() const { return copy_; }
    // The design as the user sees it when a block floats over it, else null.
    void setDesignAsSeen(std::function<std::unique_ptr<Pattern>()> asSeen) { asSeen_ = std::move(asSeen); }

private:
    Pattern& pattern_;
    RecoveryOwnerLock owner_;
    RecoveryCopy copy_;
    std::function<void(const std::string&)> writeFailed_;
    bool told_ = false;
    QTimer timer_;
    std::future<void> writing_;
    std::function<std::unique_ptr<Pattern>()> asSeen_;
};

}  // namespace gemo
