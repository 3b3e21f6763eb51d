#pragma once
// The file rules the main window's commands share: the backup before a save
// over the current file, and the question before a changed design is replaced.
#include <functional>
#include <string>

namespace gemo {

class Pattern;

// The ".bpt" name of a ".GMP" file; empty for any other name.
std::string backupNameFor(const std::string& fileName);

// Before "Save" overwrites a ".GMP" file: the current file is copied to the
// same name ending in ".bpt". The current file stays in place, so a save that
// then fails still leaves it whole. Every error is ignored.
void SaveBackup(const std::string& fileName);

// Asks "Save <name> ?" when the design is changed. Cancel returns false; No
// returns true; Yes runs `save`, which returns whether the design was saved,
// and returns that, so a cancelled or failed save keeps the design.
bool ConfirmDiscard(const Pattern& pattern, const std::function<bool()>& save);

}  // namespace gemo
