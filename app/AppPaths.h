#pragma once
// Where the program's own files live: the per-user data folder it writes to,
// the shipped read-only data it starts from, and the temporary folder.
#include <QString>

namespace gemo {

// Organisation "Quillmark", application "GEMO 2" for Qt's own lookups.
void initApplicationIdentity();

// ~/.local/share/Quillmark/GEMO 2 (XDG_DATA_HOME honoured), without a
// trailing separator. The same for both programs, whatever their names.
QString userDataFolder();

// The shipped data next to the executable: "data/" in the build tree, else
// "../share/gemo2" when installed; empty when neither exists.
QString shippedDataFolder();
// The same search from a given executable folder.
QString shippedDataFolderFor(const QString& executableDir);

// Creates the data folder and copies the shipped catalogue, start-up palette
// and custom stitches into it when they are not there yet; existing files are
// never overwritten. False when a needed copy failed.
bool ensureUserDataFolder(const QString& shippedDataDir);

// The folder for temporary files with a trailing "/"; the data folder when the
// platform names none or one of 512 characters or more.
QString TempFolderPath();

}  // namespace gemo
