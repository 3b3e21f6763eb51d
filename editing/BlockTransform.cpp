/*
 * Turns and flips a lifted block of stitches. TransformedBox gives the box the result covers.
 * TransformBlock builds the new block by mapping each live stitch through TransformStitch.
 * WholeDesignTurnPatches checks whether a turn of the whole design can be undone by turning every
 * stitch of `turned` back, plus a short list of exceptions. It walks the live stitches of the
 * block and the records of `turned` in step, and returns nothing unless they pair one for one.
 */
#include "editing/BlockTransform.h"

#include <utility>

#include "model/LargePages.h"
#include "model/Rounding.h"

namespace gemo {

BoxRect TransformedBox(const BoxRect& box, int16_t kind) {
    // Only quarter turns change the box; every other kind comes back as it was.
    if (kind != ROTATE_90 && kind != ROTATE_270) return box;
    const int w0 = box.width(), h0 = box.height();
    const int W = h0, H = w0;
    // Example: a 5 x 2 box at Left 3, Top 2 gives W = 2 and H = 5. Top = round(2 - 1.5) =
    // round(0.5) = 0 and Left = round(3 + 1.5) = round(4.5) = 4, both rounding halves to even, so
    // the new box is 4,0 .. 5,4.
    const auto top = static_cast<int16_t>(roundHalfEven(box.Top - (H - W) / 2.0));
    const auto left = static_cast<int16_t>(roundHalfEven(box.Left - (W - H) / 2.0));
    return {left, top, static_cast<int16_t>(left + W - 1), static_cast<int16_t>(top + H - 1)};
}

std::shared_ptr<Pattern> TransformBlock(const Pattern& block, int16_t kind, int16_t W, int16_t H,
                                        const Pattern& current) {
    auto result = std::make_shared<Pattern>();
    // The new block is W x H squares and takes the mesh counts of `current`, not of `block`.
    result->Initialize(W, H, current.GetPatternClothCountX(), current.GetPatternClothCountY());
    CopyPalette(current.Pal, result->Pal);
    // The turned records are made first and stored in one go.
    std::vector<StitchRecord> records;
    // StitchCount includes deleted records, so the reserve is never short.
    reserveLarge(records, static_cast<size_t>(block.StitchCount()));
    for (const StitchRecord& s : block.stitches()) {
        if (s.IsDeleted != 0) continue;
        StitchRecord r = s;
        // A stitch that TransformStitch refuses is dropped, so the result can hold fewer stitches
        // than `block`.
        if (!TransformStitch(kind, W, H, r)) continue;
        records.push_back(r);
    }
    result->storeStitches(std::move(records));
    // The freshly built block starts marked unchanged.
    result->SetChanged(false);
    return result;
}

std::optional<std::vector<StitchPatch>> WholeDesignTurnPatches(const Pattern& design, const Pattern& block,
                                                                bool floating, const BoxRect& box, int16_t kind,
                                                                const Pattern& turned) {
    const int16_t W = design.GetPatternWidth(), H = design.GetPatternHeight();
    const BoxRect whole{1, 1, W, H};
    // Only a box of exactly 1,1 .. W,H qualifies, with the block and the turned block both the
    // design's size.
    if (box != whole || block.GetPatternWidth() != W || block.GetPatternHeight() != H) return std::nullopt;
    if (turned.GetPatternWidth() != W || turned.GetPatternHeight() != H) return std::nullopt;
    // The design as seen before: a floating block over a design without
    // stitches, or the design itself when the block is exactly its stitches.
    const std::vector<StitchRecord>& mine = design.stitches();
    const std::vector<StitchRecord>& lifted = block.stitches();
    size_t d = 0, b = 0;
    // Returns the next record at or after `at` that is not deleted, and moves `at` past it;
    // returns null at the end of the list.
    auto nextLive = [](const std::vector<StitchRecord>& list, size_t& at) -> const StitchRecord* {
        while (at < list.size() && list[at].IsDeleted != 0) ++at;
        return at < list.size() ? &list[at++] : nullptr;
    };
    if (floating) {
        // A floating block lies over a design that must have no live stitch at all.
        if (nextLive(mine, d)) return std::nullopt;
    } else {
        // Otherwise the live stitches of the design and the block must be equal pair by pair, in
        // the same order and the same number.
        for (;;) {
            const StitchRecord* x = nextLive(mine, d);
            const StitchRecord* y = nextLive(lifted, b);
            if (!x && !y) break;
            if (!x || !y || !(*x == *y)) return std::nullopt;
        }
        // The block is walked again from its start below.
        b = 0;
    }
    // Every stitch was turned into `turned` one for one and in order (none
    // refused, none replaced by a later one), and lies inside the design, so
    // dropping the block keeps them all.
    const std::vector<StitchRecord>& out = turned.stitches();
    std::vector<StitchPatch> patches;
    // The exceptions may not exceed an eighth of the turned records. With 80 records, ten patches
    // are allowed and an eleventh returns nothing.
    const size_t limit = out.size() / 8;
    const int16_t back = InverseTransform(kind);
    size_t t = 0;
    int32_t place = 0;
    // Each live block stitch is paired with the next record of `turned`, deleted ones included. A
    // deleted record there makes the whole result nothing.
    while (const StitchRecord* s = nextLive(lifted, b)) {
        if (t >= out.size()) return std::nullopt;
        const StitchRecord& r = out[t++];
        if (r.IsDeleted != 0 || !whole.contains(r.StartX, r.StartY) || !whole.contains(r.EndX, r.EndY) ||
            !whole.contains(s->StartX, s->StartY) || !whole.contains(s->EndX, s->EndY))
            return std::nullopt;
        StitchRecord again = r;
        // When turning back is refused or gives a different record, the block's original record is
        // kept at its place.
        if (!TransformStitch(back, W, H, again) || !(again == *s)) {
            if (patches.size() >= limit) return std::nullopt;
            patches.push_back({place, *s});
        }
        // `place` counts every live block stitch, patched or not, so it is the stitch's index
        // among the live stitches.
        ++place;
    }
    // Records of `turned` left unpaired mean the turn added stitches, so the patches cannot
    // rebuild the design.
    if (t != out.size()) return std::nullopt;
    return patches;
}

}  // namespace gemo
