/*
 * Moves stitches between a design and a block pattern whose top-left square is (1, 1). LiftBlock
 * copies a rectangle out, DropBlock writes a block back at a chosen square, and
 * WriteWithBlockDropped streams the bytes of such a drop without changing the target.
 * MergeBlockPalette rewrites a block's palette numbers into entries of another pattern's palette.
 * Positions are 1-based squares, tested against a BoxRect that spans the design.
 */
#include "editing/BlockPattern.h"

#include "model/LargePages.h"
#include "model/StitchBytes.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace gemo {

std::shared_ptr<Pattern> LiftBlock(const Pattern& source, const BoxRect& rect, const Pattern& current,
                                   std::optional<uint8_t> colour) {
    auto block = std::make_shared<Pattern>();
    block->Initialize(rect.width(), rect.height(), current.GetPatternClothCountX(),
                      current.GetPatternClothCountY());
    CopyPalette(current.Pal, block->Pal);
    // The shift maps the rectangle's top-left square to (1, 1): with Left = 5, a stitch at x 5
    // lands at 1 and one at x 9 at 5.
    const auto dx = static_cast<int16_t>(1 - rect.Left), dy = static_cast<int16_t>(1 - rect.Top);
    auto inside = [&rect](const StitchRecord& s) {
        return s.IsDeleted == 0 && rect.contains(s.StartX, s.StartY) && rect.contains(s.EndX, s.EndY);
    };
    // Room for them all at once: a block of a whole big design grows in one step.
    size_t taken = 0, live = 0;
    for (const StitchRecord& s : source.stitches()) {
        if (s.IsDeleted != 0) continue;
        ++live;
        if (inside(s)) ++taken;
    }
    // When no recolour is asked, every live stitch lies inside, and the rectangle is the whole
    // design, the stitches are copied together rather than one by one.
    if (!colour && taken == live && rect == BoxRect{1, 1, source.GetPatternWidth(), source.GetPatternHeight()}) {
        // The whole design: its stitches as they stand.
        block->copyLiveStitches(source);
        block->SetChanged(false);
        return block;
    }
    // The loop below adds only the stitches counted as taken, so this reserves exactly enough
    // room.
    block->reserveStitches(taken);
    for (const StitchRecord& s : source.stitches()) {
        if (!inside(s)) continue;
        block->SetStitch(static_cast<int16_t>(s.StartX + dx), static_cast<int16_t>(s.StartY + dy), s.StartGP,
                         static_cast<int16_t>(s.EndX + dx), static_cast<int16_t>(s.EndY + dy), s.EndGP,
                         colour ? *colour : s.PalIndex, s.StitchType);
    }
    block->SetChanged(false);
    return block;
}

int32_t DropBlock(const Pattern& block, Pattern& target, int16_t left, int16_t top) {
    const BoxRect inside{1, 1, target.GetPatternWidth(), target.GetPatternHeight()};
    // The block's square (1, 1) lands on (left, top): with left 10, a block stitch at x 3 goes to
    // x 12.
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

void WriteWithBlockDropped(const Pattern& block, const Pattern& target, int16_t left, int16_t top,
                           const std::function<void(size_t)>& begin,
                           const std::function<void(const unsigned char*, size_t)>& sink) {
    const BoxRect inside{1, 1, target.GetPatternWidth(), target.GetPatternHeight()};
    const int dx = left - 1, dy = top - 1;
    auto lands = [&](const StitchRecord& s) {
        return inside.contains(s.StartX + dx, s.StartY + dy) && inside.contains(s.EndX + dx, s.EndY + dy);
    };
    // A stitch of the target gives way to a block stitch on the same squares.
    auto replaced = [&](const StitchRecord& s) {
        if (!inside.contains(s.StartX, s.StartY) || !inside.contains(s.EndX, s.EndY)) return false;
        // A target stitch is shifted back into block squares and checked for a block stitch there.
        // A target stitch with a square outside the target is never replaced.
        return block.IsLongStitchAt(static_cast<int16_t>(s.StartX - dx), static_cast<int16_t>(s.StartY - dy),
                                    static_cast<int16_t>(s.EndX - dx), static_cast<int16_t>(s.EndY - dy));
    };
    // Counting first gives the output size before any byte goes out: the kept target stitches plus
    // the block stitches that land inside.
    size_t live = 0, kept = 0, dropped = 0;
    for (const StitchRecord& s : target.stitches()) {
        if (s.IsDeleted != 0) continue;
        ++live;
        if (!replaced(s)) ++kept;
    }
    for (const StitchRecord& s : block.stitches())
        if (s.IsDeleted == 0 && lands(s)) ++dropped;
    const std::vector<unsigned char> own = target.bytesAsSaved();
    const size_t cuts = static_cast<size_t>(target.GetAutoOutlineCount());
    // The saved bytes are split into everything before the 4-byte stitch count, the count, the
    // live stitch records, and a tail. Only the count and the records change.
    const size_t count = stitchCountOffset(own, live, cuts);
    const size_t records = count + 4, tail = records + live * Pattern::kStitchRecordSize;
    const size_t total = kept + dropped;
    if (begin) begin(records + total * Pattern::kStitchRecordSize + (own.size() - tail));
    sink(own.data(), count);
    unsigned char number[4];
    // The new count is written low byte first, so 300 becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) number[i] = static_cast<unsigned char>(total >> (8 * i));
    sink(number, 4);
    // The records go out in batches.
    constexpr size_t kBatch = 4096;
    // Records collect in a buffer of 4096 and go to sink only when it is full, plus once for the
    // remainder, so sink sees a few large pieces.
    std::vector<unsigned char> batch(kBatch * Pattern::kStitchRecordSize);
    unsigned char* at = batch.data();
    auto flushIfFull = [&] {
        if (at != batch.data() + batch.size()) return;
        sink(batch.data(), batch.size());
        at = batch.data();
    };
    // from advances one saved record per live stitch, even for replaced ones, so each kept stitch
    // copies its own saved bytes.
    const unsigned char* from = own.data() + records;
    for (const StitchRecord& s : target.stitches()) {
        if (s.IsDeleted != 0) continue;
        if (!replaced(s)) {
            std::copy(from, from + Pattern::kStitchRecordSize, at);
            at += Pattern::kStitchRecordSize;
            flushIfFull();
        }
        from += Pattern::kStitchRecordSize;
    }
    for (const StitchRecord& s : block.stitches()) {
        if (s.IsDeleted != 0 || !lands(s)) continue;
        StitchRecord r = s;
        r.StartX = static_cast<int16_t>(s.StartX + dx), r.StartY = static_cast<int16_t>(s.StartY + dy);
        r.EndX = static_cast<int16_t>(s.EndX + dx), r.EndY = static_cast<int16_t>(s.EndY + dy);
        r.IsDeleted = 0;
        // Stored as the target stores it: a one-step Gobelin stitch is the
        // stitch of that step's kind.
        if (r.StitchType == STITCH_LONG && r.EndX == r.StartX + 1 && r.StartY == r.EndY + 1)
            r.StitchType = STITCH_TENT;
        else if (r.StitchType == STITCH_LONG && r.EndX == r.StartX + 1 && r.EndY == r.StartY + 1)
            r.StitchType = STITCH_RTENT;
        else if (r.StitchType == STITCH_LONG && r.EndX == r.StartX + 1 && r.EndY == r.StartY)
            r.StitchType = STITCH_HORZ;
        else if (r.StitchType == STITCH_LONG && r.EndX == r.StartX && r.EndY == r.StartY + 1)
            r.StitchType = STITCH_VERT;
        storeStitchRecord(at, r);
        at += Pattern::kStitchRecordSize;
        flushIfFull();
    }
    if (at != batch.data()) sink(batch.data(), static_cast<size_t>(at - batch.data()));
    sink(own.data() + tail, own.size() - tail);
}

std::vector<unsigned char> BytesWithBlockDropped(const Pattern& block, const Pattern& target, int16_t left,
                                                 int16_t top) {
    std::vector<unsigned char> out;
    // begin reserves the full size up front, so the vector grows only once.
    WriteWithBlockDropped(
        block, target, left, top, [&out](size_t size) { reserveLarge(out, size); },
        [&out](const unsigned char* data, size_t size) { out.insert(out.end(), data, data + size); });
    return out;
}

BoxRect EraseArea(Pattern& pattern, const BoxRect& rect) {
    pattern.StartRunOfStitches();
    pattern.DeleteStitchesWithin(rect.Left, rect.Top, rect.Right, rect.Bottom);
    BoxRect around = rect;
    // Each side grows only where the design continues: a rectangle spanning columns 1..5 in a
    // design 10 wide repaints 1..6.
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
    // map is indexed by the block's 1-based palette numbers, and slot 0 stays 0.
    std::vector<uint8_t> map(static_cast<size_t>(count) + 1, 0);
    for (int i = 1; i <= count; ++i) {
        const int32_t colour = from.GetFlossRGB(i);
        int found = 0;
        // The first equal colour wins, so a colour repeated in current's palette always gets its
        // lower number.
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
    // After remapping, the block's palette becomes a copy of current's, so its numbers read the
    // same in both.
    CopyPalette(to, block.Pal);
}

}  // namespace gemo
