#pragma once
// Re-matching a palette to another yarn line: every palette colour is given
// the yarn of that line that looks most like it (smallest CIEDE2000
// difference in CIELAB), so a design made for one brand can be stitched with
// another. Stitches keep their palette index, so they follow their entry.
#include <cstdint>
#include <string>
#include <vector>

namespace gemo {

class AvailColors;
class Palette;

// One yarn of a catalogue line: its 1-based number within the line, its
// colour and its description (never empty: yarns without one are skipped, as
// the palette dialog's list skips them).
struct LineYarn {
    int index = 0;
    int32_t color = 0;
    std::string description;
};

// The yarns of manufacturer `family`, in catalogue order.
std::vector<LineYarn> YarnsOfLine(const AvailColors& catalogue, int16_t family);

struct YarnMatch {
    int32_t oldColor = 0;
    std::string oldDescription;
    LineYarn yarn;        // the closest yarn
    double deltaE = 0;    // its CIEDE2000 difference
};

// One match per palette entry, in palette order; empty when the line has no
// yarns. On equal differences the earlier yarn wins.
std::vector<YarnMatch> MatchPaletteToLine(const Palette& palette, const std::vector<LineYarn>& yarns);

// Gives each entry its matched yarn's colour and description; gray values
// stay. A non-empty `lineName` (the matched line's) becomes the palette's
// manufacturer description, so the palette names the line its yarns are of.
void ApplyPaletteMatch(Palette& palette, const std::vector<YarnMatch>& matches,
                       const std::string& lineName = std::string());

}  // namespace gemo
