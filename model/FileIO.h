#pragma once
// Whole-file reading and safe whole-file writing. A write goes to a temporary
// file in the same folder that is renamed over the target only when complete,
// so a failed save never damages the previous file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/BinaryIO.h"

namespace gemo {

// Throws FileError (53 for a missing file).
Bytes readWholeFile(const std::string& path);
// Reads at most `n` bytes from the start of the file.
Bytes readFileStart(const std::string& path, size_t n);
// Throws FileError; the target is untouched on failure.
void writeFileAtomically(const std::string& path, const Bytes& bytes);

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
