#pragma once
// File failures carry the error numbers the program reports to the user
// ("Error 53 loading ...") together with their text.
#include <stdexcept>
#include <string>

namespace gemo {

enum ErrorNumber : int {
    kErrOutOfMemory = 7,
    kErrBadFileName = 52,
    kErrFileNotFound = 53,
    kErrDeviceIO = 57,
    kErrDiskFull = 61,
    kErrInputPastEnd = 62,
    kErrPermissionDenied = 70,
    kErrPathFileAccess = 75,
    kErrPathNotFound = 76,
    kErrInvalidFormat = 321,
};

// The standard text of an error number.
std::string errorText(int number);
// The error number for a C library errno value.
int errorNumberFromErrno(int err);

class FileError : public std::runtime_error {
public:
    FileError(int number, const std::string& text) : std::runtime_error(text), number_(number) {}
    explicit FileError(int number) : FileError(number, errorText(number)) {}
    int number() const { return number_; }

private:
    int number_;
};

}  // namespace gemo
