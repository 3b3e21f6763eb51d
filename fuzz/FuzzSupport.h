#pragma once
// Shared by the fuzzing harnesses: a message service that shows nothing, and
// a scratch file for loaders that only read named files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/Messages.h"

namespace fuzzsupport {

struct SilentMessages final : gemo::MessageService {
    gemo::MsgAnswer show(const std::string&, const std::string&, gemo::MsgIcon,
                         gemo::MsgButtons buttons) override {
        return buttons == gemo::MsgButtons::YesNoDefaultNo ? gemo::MsgAnswer::No : gemo::MsgAnswer::Ok;
    }
};

inline void silenceMessages() {
    static SilentMessages silent;
    gemo::setMessageService(&silent);
}

// One file per process in the temporary folder, rewritten for every input.
inline const std::string& scratchPath(const char* suffix) {
    static const std::string path = [suffix] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/gemo2-fuzz-" + std::to_string(getpid()) + suffix;
    }();
    return path;
}

inline const std::string& writeScratch(const uint8_t* data, size_t size, const char* suffix) {
    const std::string& path = scratchPath(suffix);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

}  // namespace fuzzsupport
