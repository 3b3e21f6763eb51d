#include "editing/BlockPattern.h"

#include <vector>

namespace gemo {

std::shared_ptr<Pattern> LiftBlock(const Pattern& source, const BoxRect& rect, const Pattern& current,
                                   std::optional<uint8_t> colour) {
    auto block = std::make_shared<Pattern>();
    block->Initialize(rect.width(), rect.height(), current.GetPatternClothCountX(),
                      current.GetPatternClothCountY());
    CopyPalette(current.Pal, block->Pal);
    const auto dx = static_cast<int16_t>(1 - rect.Left), dy = static_cast<int16_t>(1 - rect.Top);
    for (const StitchRecord& s : source.stitches()) {
        if (s.IsDeleted != 0) continue;
        if (!rect.contains(s.StartX, s.StartY) || !rect.contains(s.EndX, s.EndY)) continue;
        block->SetStitch(static_cast<int16_t>(s.StartX + dx), static_cast<int16_t>(s.StartY + dy), s.StartGP,
                         static_cast<int16_t>(s.EndX + dx), static_cast<int16_t>(s.EndY + dy), s.EndGP,
                         colour ? *colour : s.PalIndex, s.StitchType);
    }
    block->SetChanged(false);
    return block;
}

int32_t DropBlock(const Pattern& block, Pattern& target, int16_t left, int16_t top) {
    const BoxRect inside{1, 1, target.GetPatternWidth(), target.GetPatternHeight()};
    const int dx = left - 1, dy = top - 1;
    int32_t stored = 0;
    for (const StitchRecord& s : block.stitches()) {
        if (s.IsDeleted != 0) continue;
        const int sx = s.StartX + dx, sy = s.StartY + dy, ex = s.EndX + dx, ey = s.EndY + dy;
        // A block reaching past the edge keeps nothing there: the file would
        // hold stitches no window shows and no tool can reach.
        if (!inside.contains(sx, sy) || !inside.contains(ex, ey)) continue;
        target.SetStitch(static_cast<int16_t>(sx), static_cast<int16_t>(sy), s.StartGP, static_cast<int16_t>(ex),
                         static_cast<int16_t>(ey), s.EndGP, s.PalIndex, s.StitchType);
        ++stored;
    }
    return stored;
}

BoxRect EraseArea(Pattern& pattern, const BoxRect& rect) {
    pattern.StartRunOfStitches();
    for (int32_t i = 1; i <= pattern.StitchCount(); ++i) {
        const StitchRecord& s = pattern.stitch(i);
        if (s.IsDeleted != 0) continue;
        if (rect.contains(s.StartX, s.StartY) && rect.contains(s.EndX, s.EndY)) pattern.DeleteStitchByIndex(i);
    }
    BoxRect around = rect;
    if (around.Left > 1) --around.Left;
    if (around.Top > 1) --around.Top;
    if (around.Right < pattern.GetPatternWidth()) ++around.Right;
    if (around.Bottom < pattern.GetPatternHeight()) ++around.Bottom;
    return around;
}

void MergeBlockPalette(Pattern& block, Pattern& current) {
    const Palette& from = block.Pal;
    Palette& to = current.Pal;
    const int count = from.GetEntriesCount();
    std::vector<uint8_t> map(static_cast<size_t>(count) + 1, 0);
    for (int i = 1; i <= count; ++i) {
        const int32_t colour = from.GetFlossRGB(i);
        int found = 0;
        for (int k = 1; k <= to.GetEntriesCount() && found == 0; ++k)
            if (to.GetFlossRGB(k) == colour) found = k;
        if (found == 0) {
            if (to.GetEntriesCount() >= kMaxPaletteEntries) {
                found = to.GetClosest(colour);
            } else {
                to.AddPaletteEntry(colour, from.GetFlossShortDesc(i), from.entries()[i - 1].grayColor);
                found = to.GetEntriesCount();
            }
        }
        map[static_cast<size_t>(i)] = static_cast<uint8_t>(found);
    }
    block.MapPalette(map);
    CopyPalette(to, block.Pal);
}

}  // namespace gemo
