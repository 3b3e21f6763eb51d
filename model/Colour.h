#pragma once
// Colours are 32-bit values 0x00BBGGRR: red + 256 * green + 65536 * blue.
#include <cstdint>

namespace gemo {

inline constexpr int32_t RGB(int r, int g, int b) { return r + 256 * g + 65536 * b; }
inline constexpr int RedOf(int32_t c) { return c & 0xFF; }
inline constexpr int GreenOf(int32_t c) { return (c >> 8) & 0xFF; }
inline constexpr int BlueOf(int32_t c) { return (c >> 16) & 0xFF; }

}  // namespace gemo
