#pragma once
// The process's memory as Linux reports it in /proc/self/status.
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace benchmemory {

// A field such as "VmRSS:" or "VmHWM:", in MiB; 0 where it cannot be read.
inline double mebibytes(const char* field) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    double kib = 0;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0) kib = std::atof(line + length);
    std::fclose(status);
    return kib / 1024.0;
}

}  // namespace benchmemory
