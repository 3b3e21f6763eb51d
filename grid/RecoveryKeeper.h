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
    RecoveryKeeper(Pattern& pattern, const std::string& folder);
    ~RecoveryKeeper();

    // Starts the timer with "AutoSaveMinutes" (0: no copies).
    void start(int minutes);
    // Writes a copy now when the design has unsaved changes, or removes the
    // copy when it has none. Returns at once; the write runs on its own.
    void tick();
    // Waits for a write under way.
    void wait();
    // After a save or a normal exit.
    void remove();

    const RecoveryCopy& copy() const { return copy_; }
    // The design as the user sees it when a block floats over it, else null.
    void setDesignAsSeen(std::function<std::unique_ptr<Pattern>()> asSeen) { asSeen_ = std::move(asSeen); }

private:
    Pattern& pattern_;
    RecoveryCopy copy_;
    QTimer timer_;
    std::future<void> writing_;
    std::function<std::unique_ptr<Pattern>()> asSeen_;
};

}  // namespace gemo
