/*
 * Adds up, for each palette entry, the yarn its live stitches take, and turns that length into
 * yards, metres and whole skeins. ComputeYarnAmounts walks the stitches once, counting them by
 * kind and summing their lengths per entry. It then adds waste and strand tails to each entry that
 * has stitches. ComputeDefaultYarnAmounts supplies the built-in settings and the skein length of
 * the palette's yarn line.
 */
#include "model/YarnAmounts.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/Pattern.h"
#include "model/YarnLines.h"

namespace gemo {

double DefaultSkeinYards(const std::string& yarnLineName) {
    std::string lower(yarnLineName);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The match ignores case: "Six Strand FLOSS" gives 8.7, and any name without "floss" gives
    // 364.
    return lower.find("floss") != std::string::npos ? 8.7 : 364;
}

int YarnKindIndex(int16_t stitchType) {
    switch (stitchType) {
    case STITCH_TENT: return 0;
    case STITCH_RTENT: return 1;
    case STITCH_HORZ: return 2;
    case STITCH_VERT: return 3;
    case STITCH_LONG: return 4;
    case STITCH_FKNOT: return 5;
    default: return -1;
    }
}

std::vector<YarnAmount> ComputeYarnAmounts(const Pattern& pattern, const YarnSettings& settings,
                                           double skeinYards) {
    const int entries = pattern.Pal.GetEntriesCount();
    std::vector<YarnAmount> amounts(static_cast<size_t>(entries));
    std::vector<double> stitched(static_cast<size_t>(entries), 0.0);
    // A file may hold a mesh of 0; such a canvas is read as one square an inch.
    const double squareX = 1.0 / std::max<int>(1, pattern.GetPatternClothCountX());
    const double squareY = 1.0 / std::max<int>(1, pattern.GetPatternClothCountY());
    for (const StitchRecord& s : pattern.stitches()) {
        // PalIndex is 1-based. Deleted stitches and indexes outside the palette are counted
        // nowhere.
        if (s.IsDeleted != 0 || s.PalIndex < 1 || s.PalIndex > entries) continue;
        const size_t e = s.PalIndex - 1u;
        YarnAmount& a = amounts[e];
        ++a.stitches;
        const int kind = YarnKindIndex(s.StitchType);
        if (kind >= 0) ++a.byKind[static_cast<size_t>(kind)];
        if (s.StitchType == STITCH_FKNOT) {
            stitched[e] += settings.knotInches;
        } else {
            // Example on mesh 10: a stitch from (0,0) to (1,1) covers sqrt(0.1² + 0.1²) = 0.1414
            // inches and so takes 0.283 inches.
            const double dx = (s.EndX - s.StartX) * squareX, dy = (s.EndY - s.StartY) * squareY;
            stitched[e] += 2 * std::sqrt(dx * dx + dy * dy);
        }
    }
    std::vector<YarnAmount> used;
    for (int i = 0; i < entries; ++i) {
        YarnAmount a = amounts[static_cast<size_t>(i)];
        if (a.stitches == 0) continue;
        a.palIndex = static_cast<int16_t>(i + 1);
        // With the default settings, 100 stitched inches make 110 working inches and ceil(110 /
        // 18) = 7 strands. That gives 110 + 7 x 2 x 1.5 = 131 inches, or 3.64 yards, which is 1
        // skein of 8.7 yards. The 1e-9 keeps an exact multiple such as 36 / 18 from being rounded
        // up to an extra strand.
        const double working = stitched[static_cast<size_t>(i)] * (1 + settings.wastePercent / 100);
        const double strands =
            settings.strandInches > 0 && working > 0 ? std::ceil(working / settings.strandInches - 1e-9) : 0;
        a.inches = working + strands * 2 * settings.tailInches;
        a.yards = a.inches / 36;
        a.metres = a.inches * 0.0254;
        a.skeins = skeinYards > 0 ? static_cast<int32_t>(std::ceil(a.yards / skeinYards - 1e-9)) : 0;
        used.push_back(a);
    }
    return used;
}

std::vector<YarnAmount> ComputeDefaultYarnAmounts(const Pattern& pattern, double* skeinYards) {
    const double yards = SkeinOfPalette(pattern.Pal).yards;
    if (skeinYards) *skeinYards = yards;
    return ComputeYarnAmounts(pattern, YarnSettings{}, yards);
}

}  // namespace gemo
