#pragma once
#include <cmath>

namespace gemo {

// Conversions from floating values to integers round halves to even
// (2.5 -> 2, 3.5 -> 4); std::nearbyint does so under the default rounding mode.
inline double roundHalfEven(double v) { return std::nearbyint(v); }

}  // namespace gemo
