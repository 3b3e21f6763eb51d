#pragma once
#include <cstdint>

namespace gemo {

inline constexpr int kVersionMajor = GEMO2_VERSION_MAJOR;
inline constexpr int kVersionMinor = GEMO2_VERSION_MINOR;
inline constexpr int kVersionRevision = GEMO2_VERSION_PATCH;

// The version word written into pattern files.
inline constexpr int32_t fileVersionWord() {
    return kVersionMajor * 10000 + kVersionMinor * 100 + kVersionRevision;
}

}  // namespace gemo
