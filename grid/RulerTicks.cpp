/*
 * ComputeRulerMarks places a tick every step twips up to the strip length, where a step is a
 * sixteenth of an inch or a millimetre at the given zoom. Each tick's depth follows its place
 * within the unit, and each whole unit carries its number.
 */
#include "grid/RulerTicks.h"

#include <algorithm>
#include <cctype>

#include "model/Rounding.h"

namespace gemo {

namespace {

bool isInches(const std::string& units) {
    std::string lower(units);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "inches";
}

// Tick start depths: a tenth, 0.3, a half, 0.6 and 0.8 of the strip.
constexpr int32_t kMajor = 28, kHalf = 82, kQuarter = 138, kEighth = 165, kSixteenth = 220;

}  // namespace

RulerMarks ComputeRulerMarks(const std::string& units, int16_t zoom, int32_t length) {
    RulerMarks marks;
    const bool inches = isInches(units);
    // At zoom 100 a step is 1440 / 16 = 90 twips in inches, and 567 / 10 = 56.7, rounded to 57, in
    // centimetres.
    const auto step = static_cast<int32_t>(
        roundHalfEven(inches ? zoom / 100.0 * 1440 / 16 : zoom / 100.0 * 567 / 10));
    if (step <= 0) return marks;
    const int perUnit = inches ? 16 : 10;
    // The product is taken in 64 bits so that a long strip cannot overflow it.
    for (int32_t i = 0; static_cast<int64_t>(i) * step <= length; ++i) {
        const int k = i % perUnit;
        int32_t start = -1;
        if (k == 0)
            start = kMajor;
        else if (inches)
            start = k == 8 ? kHalf : (k == 4 || k == 12) ? kQuarter : k % 2 == 0 ? kEighth : kSixteenth;
        else if (k == 5)
            start = kHalf;
        if (start < 0) continue;
        marks.ticks.push_back({i * step, start, k == 0 ? i / perUnit : 0});
    }
    marks.hasCentre = true;
    marks.centreFrom = length / 2.0 - 75;
    marks.centreTo = length / 2.0 + 75;
    return marks;
}

}  // namespace gemo
