/*
 * Works out and carries out canvas resizes, crops and palette replacements on a Pattern.
 * PlanCanvasChange computes the new size, the shift and what would be lost, without touching the
 * design. ApplyCanvasChange then rebuilds the stitch list and cut lines from that plan, so the
 * plan should come from the same, unchanged pattern. Stitch squares run 1..width, while cut-line
 * ends are grid corners running 1..width + 1, which is why there are two range tests.
 * ReplaceColour and CountColourReplacements share one rule for which entry a stitch takes.
 */
#include "editing/CanvasEdit.h"

#include <algorithm>
#include <limits>

namespace gemo {

namespace {

// Squares are numbered from 1 up to and including the width or height.
bool onCanvas(int x, int y, int width, int height) { return x >= 1 && x <= width && y >= 1 && y <= height; }

// The stitch's squares after the move both lie on the new canvas.
bool staysOn(const StitchRecord& s, const CanvasPlan& plan) {
    return onCanvas(s.StartX + plan.dx, s.StartY + plan.dy, plan.width, plan.height) &&
           onCanvas(s.EndX + plan.dx, s.EndY + plan.dy, plan.width, plan.height);
}

// Corners run one past the last square, so a canvas 10 wide has corners 1..11 across.
bool cornerOn(int x, int y, int width, int height) { return x >= 1 && x <= width + 1 && y >= 1 && y <= height + 1; }

bool inside(const StitchRecord& s, const std::optional<BoxRect>& within) {
    // With no rectangle every stitch qualifies.
    return !within || (within->contains(s.StartX, s.StartY) && within->contains(s.EndX, s.EndY));
}

// The entry a stitch of `colour` takes, or nothing when it keeps its own.
std::optional<uint8_t> replacement(uint8_t colour, uint8_t from, uint8_t to, bool swap) {
    // Equal entries change nothing, even with swap.
    if (from == to) return std::nullopt;
    if (colour == from) return to;
    // With from 3, to 5 and swap, stitches of 3 take 5, those of 5 take 3, and all others keep
    // theirs.
    if (swap && colour == to) return from;
    return std::nullopt;
}

}  // namespace

CanvasPlan PlanCanvasChange(const Pattern& pattern, const CanvasMargins& m) {
    CanvasPlan plan;
    plan.width = pattern.GetPatternWidth() + m.left + m.right;
    plan.height = pattern.GetPatternHeight() + m.top + m.bottom;
    plan.dx = m.left;
    plan.dy = m.top;
    // A refused size comes back with every loss count at zero.
    if (plan.sizeRefused()) return plan;
    for (const StitchRecord& s : pattern.stitches()) {
        if (s.IsDeleted != 0 || staysOn(s, plan)) continue;
        ++plan.lostTotal;
        const auto same = [&](const LostStitches& l) { return l.kind == s.StitchType && l.colour == s.PalIndex; };
        const auto it = std::find_if(plan.lost.begin(), plan.lost.end(), same);
        if (it != plan.lost.end()) ++it->count;
        else plan.lost.push_back({s.StitchType, s.PalIndex, 1});
    }
    for (int32_t i = 1; i <= pattern.GetAutoOutlineCount(); ++i) {
        const CutLineRecord& c = pattern.cutLine(i);
        const std::optional<CutLineRecord> moved = MovedCutLine(c, plan.dx, plan.dy, plan.width, plan.height);
        // A line counts as shortened when any end moved by something other than (dx, dy), which
        // means it was clamped. For example, with dx 0 and width 10, a horizontal line from x 5 to
        // 14 becomes 5 to 11, and EndX moved by -3.
        if (!moved) ++plan.cutLinesRemoved;
        else if (moved->StartX - c.StartX != plan.dx || moved->EndX - c.EndX != plan.dx ||
                 moved->StartY - c.StartY != plan.dy || moved->EndY - c.EndY != plan.dy)
            ++plan.cutLinesShortened;
    }
    return plan;
}

void ApplyCanvasChange(Pattern& pattern, const CanvasPlan& plan) {
    if (plan.sizeRefused()) return;
    std::vector<StitchRecord> kept;
    kept.reserve(pattern.stitches().size());
    for (StitchRecord s : pattern.stitches()) {
        // Each record is a copy, so shifting it leaves the pattern's list untouched until it is
        // replaced below.
        if (s.IsDeleted != 0 || !staysOn(s, plan)) continue;
        s.StartX = static_cast<int16_t>(s.StartX + plan.dx);
        s.EndX = static_cast<int16_t>(s.EndX + plan.dx);
        s.StartY = static_cast<int16_t>(s.StartY + plan.dy);
        s.EndY = static_cast<int16_t>(s.EndY + plan.dy);
        kept.push_back(s);
    }
    std::vector<CutLineRecord> lines;
    for (int32_t i = 1; i <= pattern.GetAutoOutlineCount(); ++i)
        if (auto moved = MovedCutLine(pattern.cutLine(i), plan.dx, plan.dy, plan.width, plan.height))
            lines.push_back(*moved);

    constexpr int16_t lo = std::numeric_limits<int16_t>::min(), hi = std::numeric_limits<int16_t>::max();
    // Deleting over the full 16-bit range and purging empties the stitch list, so after the resize
    // the store holds only the kept, shifted records.
    pattern.DeleteStitchesWithin(lo, lo, hi, hi);
    pattern.PurgeDeletedStitches();
    pattern.Resize(static_cast<int16_t>(plan.width), static_cast<int16_t>(plan.height),
                   pattern.GetPatternClothCountX(), pattern.GetPatternClothCountY());
    pattern.storeStitches(std::move(kept));
    // The cut lines are reset and logged again from the moved ones, in their old order.
    pattern.InitializeAutoOutlines();
    for (const CutLineRecord& c : lines) pattern.logAutoOutlines(c.StartX, c.StartY, c.EndX, c.EndY);
    pattern.SetChanged(true);
}

CanvasMargins CropMargins(const Pattern& pattern, const BoxRect& keep) {
    // Example: for a 20 x 15 design keeping 3,4 .. 12,10, the margins are -2, -3, -8, -5. That
    // gives a 10 x 7 canvas with dx -2 and dy -3, so square 3,4 moves to 1,1.
    return {1 - keep.Left, 1 - keep.Top, keep.Right - pattern.GetPatternWidth(),
            keep.Bottom - pattern.GetPatternHeight()};
}

std::optional<BoxRect> StitchExtent(const Pattern& pattern) {
    const int w = pattern.GetPatternWidth(), h = pattern.GetPatternHeight();
    // The bounds start inverted. Any counted x is at least 1, so `right` stays 0 only when no
    // square was counted.
    int left = w + 1, top = h + 1, right = 0, bottom = 0;
    for (const StitchRecord& s : pattern.stitches()) {
        if (s.IsDeleted != 0) continue;
        for (auto [x, y] : {std::pair<int, int>{s.StartX, s.StartY}, {s.EndX, s.EndY}}) {
            // Squares off the canvas do not widen the extent.
            if (!onCanvas(x, y, w, h)) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right == 0) return std::nullopt;
    return BoxRect{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                   static_cast<int16_t>(bottom)};
}

std::optional<CutLineRecord> MovedCutLine(const CutLineRecord& line, int dx, int dy, int width, int height) {
    int sx = line.StartX + dx, sy = line.StartY + dy, ex = line.EndX + dx, ey = line.EndY + dy;
    const auto record = [](int a, int b, int c, int d) {
        return CutLineRecord{static_cast<int16_t>(a), static_cast<int16_t>(b), static_cast<int16_t>(c),
                             static_cast<int16_t>(d)};
    };
    // When both ends are already on the canvas's corners, the line moves whole.
    if (cornerOn(sx, sy, width, height) && cornerOn(ex, ey, width, height)) return record(sx, sy, ex, ey);
    // Cuts the run a..b (either order) to lo..hi; false when nothing with a length is left.
    const auto cut = [](int& a, int& b, int lo, int hi) {
        // Example: a run 5..14 on a range 1..11 becomes 5..11. A run 12..14 becomes 11..11, which
        // has no length.
        a = std::clamp(a, lo, hi);
        b = std::clamp(b, lo, hi);
        return a != b;
    };
    // A vertical line needs its x on a corner column; only its y run is cut.
    if (sx == ex && sy != ey) {
        if (sx < 1 || sx > width + 1 || !cut(sy, ey, 1, height + 1)) return std::nullopt;
        return record(sx, sy, ex, ey);
    }
    if (sy == ey && sx != ex) {
        if (sy < 1 || sy > height + 1 || !cut(sx, ex, 1, width + 1)) return std::nullopt;
        return record(sx, sy, ex, ey);
    }
    // A slanted line, or one of no length, that is not wholly on the canvas is removed.
    return std::nullopt;
}

int32_t ReplaceColour(Pattern& pattern, uint8_t from, uint8_t to, bool swap, const std::optional<BoxRect>& within) {
    int32_t changed = 0;
    // The stitches are walked by 1-based index because ChangeStitchColor takes the index.
    for (int32_t i = 1; i <= pattern.StitchCount(); ++i) {
        const StitchRecord& s = pattern.stitch(i);
        if (s.IsDeleted != 0 || !inside(s, within)) continue;
        if (const auto next = replacement(s.PalIndex, from, to, swap)) {
            pattern.ChangeStitchColor(i, *next);
            ++changed;
        }
    }
    // The pattern is marked changed only when some stitch actually changed.
    if (changed > 0) pattern.SetChanged(true);
    return changed;
}

int32_t CountColourReplacements(const Pattern& pattern, uint8_t from, uint8_t to, bool swap,
                                const std::optional<BoxRect>& within) {
    int32_t count = 0;
    for (const StitchRecord& s : pattern.stitches())
        if (s.IsDeleted == 0 && inside(s, within) && replacement(s.PalIndex, from, to, swap)) ++count;
    return count;
}

std::string StitchKindName(int16_t kind, int32_t count) {
    const bool one = count == 1;
    switch (kind) {
    case STITCH_TENT: return one ? "tent stitch" : "tent stitches";
    case STITCH_RTENT: return one ? "reverse tent stitch" : "reverse tent stitches";
    case STITCH_HORZ: return one ? "horizontal back stitch" : "horizontal back stitches";
    case STITCH_VERT: return one ? "vertical back stitch" : "vertical back stitches";
    case STITCH_LONG: return one ? "Gobelin stitch" : "Gobelin stitches";
    case STITCH_FKNOT: return one ? "French knot" : "French knots";
    // Unknown kinds get a generic name.
    default: return one ? "stitch" : "stitches";
    }
}

}  // namespace gemo
