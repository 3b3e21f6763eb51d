#include "model/FileCommands.h"

#include <new>

#include "model/FileIO.h"
#include "model/Messages.h"
#include "model/Pattern.h"

namespace gemo {

std::string backupNameFor(const std::string& fileName) {
    if (!endsWithNoCase(fileName, ".GMP")) return {};
    return fileName.substr(0, fileName.size() - 4) + ".bpt";
}

void SaveBackup(const std::string& fileName) {
    const std::string backup = backupNameFor(fileName);
    if (backup.empty()) return;
    try {
        if (fileExists(backup)) removeFile(backup);
        copyFile(fileName, backup);
    } catch (const FileError&) {
        // A missing file simply means no backup.
    } catch (const std::bad_alloc&) {
        // Nor does a file too big to copy; the save itself reports what fails.
    }
}

bool ConfirmDiscard(const Pattern& pattern, const std::function<bool()>& save) {
    if (!pattern.IsChanged()) return true;
    const std::string name = pattern.FileName.empty() ? "<New Pattern>" : pattern.FileName;
    switch (messages().show("Save " + name + " ?", {}, MsgIcon::Question, MsgButtons::YesNoCancel)) {
    case MsgAnswer::Cancel: return false;
    case MsgAnswer::Yes: return save();
    default: return true;
    }
}

}  // namespace gemo
