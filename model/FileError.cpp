/*
 * Turns error numbers into the texts shown to the user and maps C library errno values onto those
 * numbers.
 */
#include "model/FileError.h"

#include <cerrno>

namespace gemo {

std::string errorText(int number) {
    switch (number) {
    case kErrOutOfMemory: return "Out of memory";
    case kErrBadFileName: return "Bad file name or number";
    case kErrFileNotFound: return "File not found";
    case kErrDeviceIO: return "Device I/O error";
    case kErrDiskFull: return "Disk full";
    case kErrInputPastEnd: return "Input past end of file";
    case kErrPermissionDenied: return "Permission denied";
    case kErrPathFileAccess: return "Path/File access error";
    case kErrPathNotFound: return "Path not found";
    case kErrInvalidFormat: return "Invalid file format";
    // An unlisted number still gets a text: 999 gives "Error 999".
    default: return "Error " + std::to_string(number);
    }
}

int errorNumberFromErrno(int err) {
    switch (err) {
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kErrPermissionDenied;
    case ENOSPC:
    case EDQUOT: return kErrDiskFull;
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG: return kErrPathFileAccess;
    case ENOMEM: return kErrOutOfMemory;
    // Any errno not listed, such as EIO, is reported as a device I/O error.
    default: return kErrDeviceIO;
    }
}

}  // namespace gemo
