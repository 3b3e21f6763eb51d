#pragma once
// What the rulers show: tick marks every sixteenth of an inch (or every
// millimetre), a number at every whole unit and a mark at the pattern's
// centre. Positions are twips along a strip 275 twips thick.
#include <cstdint>
#include <string>
#include <vector>

namespace gemo {

struct RulerTick {
    int32_t position = 0;  // along the strip
    int32_t start = 0;     // depth where the tick begins; it runs to the far edge
    int32_t label = 0;     // whole units at this tick, 0 for none
    bool operator==(const RulerTick&) const = default;
};

struct RulerMarks {
    static constexpr int32_t kThickness = 275;
    std::vector<RulerTick> ticks;
    // The centre mark, a filled rectangle: along the strip from..to, across it
    // from kThickness / 2 to kThickness. Absent when the step is 0.
    bool hasCentre = false;
    double centreFrom = 0, centreTo = 0;
};

// `units` is the Units setting ("inches" in any case; anything else means
// centimetres); `length` the strip length in twips.
RulerMarks ComputeRulerMarks(const std::string& units, int16_t zoom, int32_t length);

}  // namespace gemo
