// The design grid window's view of what is saved: the design as the user
// sees it (a floating block written into a copy) and whether that differs
// from the file.
#include "app/AppContext.h"
#include "app/BusyPointer.h"
#include "editing/BlockPattern.h"
#include "editing/EditBox.h"
#include "mainwindow/MainWindow.h"
#include "model/Messages.h"
#include "model/Pattern.h"

namespace gemo {

std::unique_ptr<Pattern> MainWindow::designAsSeen() const {
    if (!editBox_ || !editBox_->floatsUnwritten()) return nullptr;
    auto seen = std::make_unique<Pattern>(*app_.pattern);
    // The copy reports nothing to the undo history.
    seen->setRecorder(nullptr);
    const BoxRect& b = editBox_->box();
    DropBlock(*editBox_->block(), *seen, b.Left, b.Top);
    return seen;
}

std::vector<unsigned char> MainWindow::bytesAsSeen() const {
    // The bytes of designAsSeen(), without building that copy.
    if (!editBox_ || !editBox_->floatsUnwritten()) return app_.pattern->bytesAsSaved();
    const BoxRect& b = editBox_->box();
    return BytesWithBlockDropped(*editBox_->block(), *app_.pattern, b.Left, b.Top);
}

namespace {

// The hash of bytesAsSeen(): with a floating block the bytes are hashed as
// they are made, never held whole.
ContentHash hashAsSeen(const EditBox* box, const Pattern& pattern) {
    ContentHash content;
    if (!box || !box->floatsUnwritten()) {
        content.append(pattern.bytesAsSaved());
        return content;
    }
    const BoxRect& b = box->box();
    WriteWithBlockDropped(*box->block(), pattern, b.Left, b.Top, {},
                          [&content](const unsigned char* data, size_t size) { content.append(data, size); });
    return content;
}

}  // namespace

void MainWindow::rememberSavedContent() {
    savedContent_.remember(hashAsSeen(editBox_.get(), *app_.pattern));
    savedMark_ = app_.pattern->cleanMark();
    refreshModifiedMark();
}

void MainWindow::checkUnsavedContent() {
    Pattern& pattern = *app_.pattern;
    const bool floating = editBox_ && editBox_->floatsUnwritten();
    if (pattern.cleanMark() != savedMark_) {
        // Declared unchanged elsewhere: what it is now is the saved content
        // when nothing floats over it; otherwise the flag tells.
        if (!floating && !pattern.IsChanged()) rememberSavedContent();
        else refreshModifiedMark();
        return;
    }
    // Every change raises the design's flag, so a clear flag with nothing
    // floating is what was saved. A raised flag may follow a change that was
    // undone or changed nothing: then the bytes decide.
    if (floating || pattern.IsChanged()) {
        pattern.SetChanged(!savedContent_.matches(hashAsSeen(editBox_.get(), pattern)));
        // Found to be what was saved: the record stays current.
        savedMark_ = pattern.cleanMark();
    }
    refreshModifiedMark();
}

int MainWindow::saveDesignAsSeen(const std::string& path) {
    Pattern& pattern = *app_.pattern;
    const std::string target = path.empty() ? pattern.FileName : path;
    std::string failure;
    int result;
    {
        BusyPointer busy;
        std::unique_ptr<Pattern> seen = designAsSeen();
        if (!seen) {
            result = pattern.Save(path, &failure);
        } else {
            // The box keeps floating; the file holds what the screen shows.
            result = seen->Save(path, &failure);
            if (result == 0) {
                pattern.FileName = seen->FileName;
                pattern.SetChanged(false);
            }
        }
    }
    if (result == 0) rememberSavedContent();
    else showSaveFailure(result, failure, target);
    return result;
}

void showSaveFailure(int result, const std::string& failure, const std::string& path) {
    // One message: the command's error number, what went wrong and where.
    showWarning("error saving pattern: " + std::to_string(result) + "\n" + failure + ": " + path);
}

}  // namespace gemo
