/*
 * Lists the named yarns of one catalogue line, matches each palette entry to the yarn with the
 * smallest CIEDE2000 difference, and writes the chosen yarns' colours and descriptions back into
 * the palette. The match results sit between these two steps, so they can be shown before
 * ApplyPaletteMatch changes anything.
 */
#include "catalogue/PaletteMatch.h"

#include <algorithm>

#include "catalogue/AvailColors.h"
#include "catalogue/ColourDifference.h"
#include "model/Colour.h"
#include "model/Palette.h"

namespace gemo {

namespace {

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<LineYarn> YarnsOfLine(const AvailColors& catalogue, int16_t family) {
    std::vector<LineYarn> yarns;
    int index = 0;
    for (const CatalogueEntry& e : catalogue.entries()) {
        if (e.Manufacturer != family) continue;
        // The index counts every yarn of the line, including blank ones skipped below, so it
        // matches the position the catalogue's per-line accessors use.
        ++index;
        std::string desc = trimmed(e.Desc);
        if (desc.empty()) continue;
        auto clamp = [](int16_t c) { return std::clamp<int>(c, 0, 255); };
        yarns.push_back({index, RGB(clamp(e.Red), clamp(e.Green), clamp(e.Blue)), std::move(desc)});
    }
    return yarns;
}

std::vector<YarnMatch> MatchPaletteToLine(const Palette& palette, const std::vector<LineYarn>& yarns) {
    std::vector<YarnMatch> matches;
    if (yarns.empty()) return matches;
    std::vector<Lab> labs;
    labs.reserve(yarns.size());
    // Each yarn's Lab value is computed once, not once per palette entry.
    for (const LineYarn& y : yarns) labs.push_back(LabOf(y.color));
    for (int i = 1; i <= palette.GetEntriesCount(); ++i) {
        const int32_t colour = palette.GetFlossRGB(i);
        const Lab lab = LabOf(colour);
        size_t best = 0;
        double bestDelta = DeltaE2000(lab, labs[0]);
        for (size_t k = 1; k < labs.size(); ++k) {
            const double d = DeltaE2000(lab, labs[k]);
            if (d < bestDelta) bestDelta = d, best = k;
        }
        matches.push_back({colour, palette.GetFlossShortDesc(i), yarns[best], bestDelta});
    }
    return matches;
}

void ApplyPaletteMatch(Palette& palette, const std::vector<YarnMatch>& matches, const std::string& lineName) {
    // Only entries that have a match change: with 10 entries and 8 matches, entries 9 and 10 stay
    // as they are.
    const int n = std::min<int>(palette.GetEntriesCount(), static_cast<int>(matches.size()));
    for (int i = 1; i <= n; ++i) {
        const LineYarn& y = matches[static_cast<size_t>(i - 1)].yarn;
        palette.ChangePaletteEntry(static_cast<int16_t>(i), y.color, y.description, -1);
    }
    if (n > 0 && !trimmed(lineName).empty()) palette.SetManuDesc(1, trimmed(lineName));
}

}  // namespace gemo
