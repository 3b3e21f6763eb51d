/*
 * Writes a recoloured preview into a Pattern. When not working in an edit box, it first
 * re-initialises the design to the preview's size and the mesh, putting the saved texts back if
 * asked. It then fills the palette according to the settings and walks the preview column by
 * column, setting a tent stitch in the closest palette entry for each pixel that is not erased.
 * Progress is reported after a column only when the whole percentage changes.
 */
#include "ImportPattern.h"

#include <algorithm>
#include <unordered_map>

#include "model/Palette.h"
#include "model/Pattern.h"
#include "model/StitchRecord.h"

namespace gemo {

// An empty stitch list also counts as having no stitches, since none_of is true on an empty range.
bool HasNoStitches(const Pattern& pattern) {
    return std::none_of(pattern.stitches().begin(), pattern.stitches().end(),
                        [](const StitchRecord& r) { return !r.IsDeleted; });
}

void CreateThePattern(Pattern& pattern, const ImportImage& preview, const ImportCandidates& c,
                      const ImportWriteSettings& s, const ImportProgress& progress) {
    if (progress) progress("Creating Pattern", 0);
    if (!s.useEditBox) {
        // The texts are copied before Initialize so that they can be put back afterwards when
        // keepTexts is set.
        const std::string title = pattern.Title, author = pattern.Author, copyright = pattern.CopyRight,
                          instructions = pattern.Instructions, fabric = pattern.Fabric;
        pattern.Initialize(static_cast<int16_t>(preview.width), static_cast<int16_t>(preview.height), s.meshX,
                           s.meshY);
        if (s.keepTexts) {
            pattern.Title = title;
            pattern.Author = author;
            pattern.CopyRight = copyright;
            pattern.Instructions = instructions;
            pattern.Fabric = fabric;
        }
    }
    Palette& pal = pattern.Pal;
    auto description = [&](int i) { return i < int(s.descriptions.size()) ? s.descriptions[i] : std::string(); };
    if (s.mapTo == ImportWriteSettings::MapTo::YarnFamily) {
        // The palette is cleared only when the design is replaced; in an edit box the used
        // candidates are appended to the existing palette. The fixed candidates 1 ... start are
        // never added here.
        if (!s.useEditBox) pal.ClearPalette();
        for (int i = c.start + 1; i <= c.N(); ++i)
            if (c.used[i]) pal.AddPaletteEntry(c.colour[i], description(i), -1, false);
        if (!s.lineName.empty()) pal.SetManuDesc(1, s.lineName);
    } else if (s.paletteFile && s.useEditBox) {
        for (int i = c.start + 1; i <= c.N(); ++i)
            if (c.used[i]) pal.AddPaletteEntry(c.colour[i], description(i), -1, false);
    } else if (s.wizardPalette) {
        // When none of these branches applies, the palette stays exactly as it was.
        s.wizardPalette->CreateCopy(pal);
    }

    // Outside an edit box, pixel (x, y) lands on square (x + 1, y + 1).
    const int left = s.useEditBox ? s.boxLeft : 1;
    const int top = s.useEditBox ? s.boxTop : 1;
    const int width = pattern.GetPatternWidth(), height = pattern.GetPatternHeight();
    std::unordered_map<int32_t, int16_t> closest;  // one palette search per colour
    // Neighbouring pixels mostly share their colour: the last answer is
    // tried before the table.
    int32_t lastColour = -1;
    int16_t lastEntry = 0;
    const int64_t total = int64_t(preview.width) * preview.height;
    // One stitch per pixel that is not erased, at most: the list grows once,
    // not step by step.
    pattern.reserveStitches(static_cast<size_t>(
        std::count_if(preview.pixels.begin(), preview.pixels.end(), [](int32_t p) { return p != kEraseWhite; })));
    int lastPercent = 0;
    int64_t done = 0;
    for (int x = 0; x < preview.width; ++x) {
        for (int y = 0; y < preview.height; ++y) {
            int32_t p = preview.at(x, y);
            if (p == kEraseWhite) continue;
            // Near white in the preview stands for real white, so it is matched as pure white in
            // the palette.
            if (p == kNearWhite) p = kEraseWhite;
            if (p != lastColour) {
                // GetClosest runs once per distinct colour. A colour met again after others is
                // found in the table, and one repeated down a column skips even that lookup.
                auto [it, fresh] = closest.try_emplace(p, 0);
                if (fresh) it->second = pal.GetClosest(p);
                lastColour = p, lastEntry = it->second;
            }
            const int16_t entry = lastEntry;
            const int col = left + x, row = top + y;
            // A square off the design (never with a box inside it) or a
            // colour the palette cannot hold gets no stitch.
            if (entry < 1 || entry > 255 || col > width || row > height) continue;
            const StitchRecord r = StitchFromZone(STITCH_TENT, static_cast<int16_t>(col), static_cast<int16_t>(row), 1);
            pattern.SetStitch(r.StartX, r.StartY, r.StartGP, r.EndX, r.EndY, r.EndGP, static_cast<uint8_t>(entry),
                              STITCH_TENT);
        }
        done += preview.height;
        // The max with 1 keeps an empty preview from dividing by zero. For example, with 200
        // columns the percent after column x is (x + 1) * 100 / 200, so it changes every other
        // column.
        const int percent = static_cast<int>(done * 100 / std::max<int64_t>(total, 1));
        if (progress && percent != lastPercent) progress("Creating Pattern", lastPercent = percent);
    }
}

}  // namespace gemo
