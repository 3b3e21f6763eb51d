#pragma once
// Whole-file reading and safe whole-file writing. A write goes to a temporary
// file in the same folder that is renamed over the target only when complete,
// so a failed save never damages the previous file.
//
// Only regular files are read: a named pipe, a device or a folder gives error
// 75 with a text naming the file, at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/BinaryIO.h"

namespace gemo {

// Throws FileError (53 for a missing file).
Bytes readWholeFile(const std::string& path);
// A file's bytes read whole into storage that is never cleared first, for a
// large file parsed once (a pattern). Throws like readWholeFile.
struct FileBytes {
    std::unique_ptr<unsigned char[]> data;
    size_t size = 0;
};
FileBytes readWholeFileUncleared(const std::string& path);
// Reads at most `n` bytes from the start of the file.
Bytes readFileStart(const std::string& path, size_t n);
// Throws FileError; the target is untouched on failure. A read-only target
// is refused (70); a symbolic link is kept and its target written; the
// target keeps its permissions and, where allowed, its owner.
void writeFileAtomically(const std::string& path, const Bytes& bytes);
// The file a save to `path` replaces: the end of its chain of symbolic links.
std::string saveTargetOf(const std::string& path);
// What the temporary files of a save to `target` are called, up to their six
// random characters: ".NAME.saving-" in the target's folder. A save removes
// the ones a killed save left behind.
std::string savingTemporaryPrefix(const std::string& target);

// The message for a path that exists but is no regular file.
std::string notRegularFileText(const std::string& path);
// True when the path names something other than a regular file (a pipe, a
// device, a folder); false for regular and missing files.
bool isSpecialFile(const std::string& path);

bool fileExists(const std::string& path);
// -1 when the file cannot be examined.
int64_t fileLength(const std::string& path);
// These throw FileError on failure (53 when the source is missing).
void removeFile(const std::string& path);
void copyFile(const std::string& from, const std::string& to);

std::string joinPath(const std::string& folder, const std::string& name);
// Case-insensitive test of a file name's ending.
bool endsWithNoCase(const std::string& text, const std::string& suffix);

}  // namespace gemo
