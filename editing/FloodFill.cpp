/*
 * Works out each square's colour from the live stitch list, finds the squares a fill takes, and
 * turns them into stitch records. fillArea first marks the bars that cut lines lie on, then
 * spreads from the start square over squareColours. fillStitches walks the area row by row and
 * lays stitches whose squares are all inside it and that cross no marked bar. FloodFill stores the
 * records only after both steps are done.
 */
#include "editing/FloodFill.h"

#include <algorithm>

#include "model/LargePages.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace gemo {

namespace {

// Marks a square no live stitch lies on. Empty squares share this value, so a click on one fills
// the empty squares joined to it.
constexpr uint8_t kEmpty = 255;

// Calls `mark` with every square of the design the stitch lies on.
template <typename Mark>
void squaresOf(const StitchRecord& s, Mark mark) {
    // A Gobelin stitch marks every square its line crosses. Any other stitch marks its two end
    // squares, which are one square when both ends lie on it.
    if (s.StitchType == STITCH_LONG) {
        for (Square q : lineSquares({s.StartX, s.StartY}, {s.EndX, s.EndY})) mark(q);
    } else {
        mark(Square{s.StartX, s.StartY});
        mark(Square{s.EndX, s.EndY});
    }
}

}  // namespace

std::vector<uint8_t> squareColours(const Pattern& pattern) {
    const int16_t w = pattern.GetPatternWidth(), h = pattern.GetPatternHeight();
    // Negative sizes give an empty table. Every entry starts empty.
    std::vector<uint8_t> colours(static_cast<size_t>(std::max<int16_t>(w, 0)) * static_cast<size_t>(std::max<int16_t>(h, 0)),
                                 kEmpty);
    // In list order, so the stitch drawn on top is written last.
    for (const StitchRecord& s : pattern.stitches()) {
        if (s.IsDeleted != 0) continue;
        squaresOf(s, [&](Square q) {
            // Ends outside the design are skipped, so a stitch that runs past the edge colours
            // only the squares inside it.
            if (q.col >= 1 && q.row >= 1 && q.col <= w && q.row <= h)
                colours[static_cast<size_t>(q.row - 1) * static_cast<size_t>(w) + static_cast<size_t>(q.col - 1)] =
                    s.PalIndex;
        });
    }
    return colours;
}

uint8_t squareColourAt(const Pattern& pattern, Square square) {
    if (square.col < 1 || square.row < 1 || square.col > pattern.GetPatternWidth() ||
        square.row > pattern.GetPatternHeight())
        return kEmpty;
    const std::vector<StitchRecord>& list = pattern.stitches();
    // The list is scanned from its end, so the first live hit is the stitch drawn on top. This
    // gives the same answer as squareColours' last write without building the whole table.
    for (auto s = list.rbegin(); s != list.rend(); ++s) {
        if (s->IsDeleted != 0) continue;
        bool on = false;
        squaresOf(*s, [&](Square q) { on = on || q == square; });
        if (on) return s->PalIndex;
    }
    return kEmpty;
}

FillArea::FillArea(int16_t width, int16_t height)
    : width_(std::max<int16_t>(width, 0)), height_(std::max<int16_t>(height, 0)),
      in_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0), cuts_(in_.size(), 0) {}

FillArea fillArea(const Pattern& pattern, Square start, bool stopAtCutLines) {
    FillArea area(pattern.GetPatternWidth(), pattern.GetPatternHeight());
    // A start outside the design returns an area with no squares and count 0, so FloodFill stores
    // nothing.
    if (!area.inside(start)) return area;
    const size_t w = static_cast<size_t>(area.width_), h = static_cast<size_t>(area.height_);
    if (stopAtCutLines) {
        // A cut line runs along the top-left corners of its end squares.
        for (int32_t i = 1; i <= pattern.GetAutoOutlineCount(); ++i) {
            const CutLineRecord& c = pattern.cutLine(i);
            if (c.StartY == c.EndY) {
                // Along the top of the squares of row y: between rows y - 1 and y.
                const int y = c.StartY - 1;
                for (int x = std::max(std::min(c.StartX, c.EndX), int16_t{1}); x < std::max(c.StartX, c.EndX); ++x)
                    if (y >= 1 && static_cast<size_t>(y) < h && static_cast<size_t>(x) <= w)
                        area.cuts_[area.at({static_cast<int16_t>(x), static_cast<int16_t>(y)})] |= FillArea::kBelow;
            } else if (c.StartX == c.EndX) {
                // The same for an upright line: the bar right of column x is marked on each row it
                // spans. x < w leaves out the right border.
                const int x = c.StartX - 1;
                for (int y = std::max(std::min(c.StartY, c.EndY), int16_t{1}); y < std::max(c.StartY, c.EndY); ++y)
                    if (x >= 1 && static_cast<size_t>(x) < w && static_cast<size_t>(y) <= h)
                        area.cuts_[area.at({static_cast<int16_t>(x), static_cast<int16_t>(y)})] |= FillArea::kRight;
            }
            // Slanting records (made by no tool) bound nothing.
        }
    }
    const std::vector<uint8_t> colours = squareColours(pattern);
    const size_t first = area.at(start);
    const uint8_t colour = colours[first];
    std::vector<uint8_t>& in = area.in_;
    const std::vector<uint8_t>& cuts = area.cuts_;
    // A depth-first search with an explicit stack. A square is marked when it is pushed, so none
    // is pushed twice and count_ ends as the number of squares in the area.
    std::vector<size_t> todo{first};
    in[first] = 1;
    auto visit = [&](size_t i) {
        if (in[i] == 0 && colours[i] == colour) {
            in[i] = 1;
            todo.push_back(i);
        }
    };
    while (!todo.empty()) {
        const size_t i = todo.back();
        todo.pop_back();
        ++area.count_;
        const size_t x = i % w, y = i / w;
        // Each bar is stored on the square left of it or above it. So a step left reads the left
        // neighbour's kRight, and a step up reads the upper neighbour's kBelow.
        if (x > 0 && !(cuts[i - 1] & FillArea::kRight)) visit(i - 1);
        if (x + 1 < w && !(cuts[i] & FillArea::kRight)) visit(i + 1);
        if (y > 0 && !(cuts[i - w] & FillArea::kBelow)) visit(i - w);
        if (y + 1 < h && !(cuts[i] & FillArea::kBelow)) visit(i + w);
    }
    return area;
}

std::vector<StitchRecord> fillStitches(const FillArea& area, int16_t type, uint8_t colour) {
    std::vector<StitchRecord> out;
    reserveLarge(out, area.count());
    auto sq = [](int x, int y) { return Square{static_cast<int16_t>(x), static_cast<int16_t>(y)}; };
    // The stitch a click in the middle of `anchor` places (StitchFromZone, zone 5), made directly.
    auto add = [&](int16_t stitchType, Square anchor) {
        const auto x = anchor.col, y = anchor.row;
        // Each stitch's squares come from the anchor. A tent runs from the anchor's left neighbour
        // to the square above it; a reverse tent from its upper-left neighbour to the anchor. A
        // horizontal stitch runs from its left neighbour to the anchor, and a vertical one from
        // the square above to the anchor. Any other type sits on the anchor alone.
        const auto l = static_cast<int16_t>(x - 1), u = static_cast<int16_t>(y - 1);
        switch (stitchType) {
        case STITCH_TENT: out.push_back({l, y, 12, x, u, 15, colour, 0, stitchType}); break;
        case STITCH_RTENT: out.push_back({l, u, 17, x, y, 10, colour, 0, stitchType}); break;
        case STITCH_HORZ: out.push_back({l, y, 14, x, y, 13, colour, 0, stitchType}); break;
        case STITCH_VERT: out.push_back({x, u, 16, x, y, 11, colour, 0, stitchType}); break;
        default: out.push_back({x, y, 5, x, y, 0, colour, 0, stitchType}); break;
        }
    };
    for (int y = 1; y <= area.height(); ++y) {
        for (int x = 1; x <= area.width(); ++x) {
            const Square s = sq(x, y);
            if (!area.contains(s)) continue;
            switch (type) {
            case STITCH_TENT: {
                // From s up to the right, over the crossing at the top-left of (x + 1, y).
                const Square b = sq(x + 1, y - 1), belowRight = sq(x + 1, y), aboveLeft = sq(x, y - 1);
                // The tent from s to b crosses the corner those two squares share with (x+1,y) and
                // (x,y-1). It is laid only when one of the two-step paths through them crosses no
                // cut. A cut along rows y-1 and y through that corner blocks both paths.
                const bool throughBelow = !area.cutRight(s) && !area.cutBelow(b);
                const bool throughAbove = !area.cutBelow(aboveLeft) && !area.cutRight(aboveLeft);
                if (area.contains(b) && (throughBelow || throughAbove)) add(type, belowRight);
                break;
            }
            case STITCH_RTENT: {
                // From s down to the right, over the crossing at the bottom-right of s.
                const Square b = sq(x + 1, y + 1), right = sq(x + 1, y), below = sq(x, y + 1);
                // In the same way, the path through the right neighbour or through the lower one
                // must be free of cuts.
                const bool throughRight = !area.cutRight(s) && !area.cutBelow(right);
                const bool throughBelow = !area.cutBelow(s) && !area.cutRight(below);
                if (area.contains(b) && (throughRight || throughBelow)) add(type, b);
                break;
            }
            case STITCH_HORZ:
                // The anchor is the right square, so s and its neighbour are joined only if no cut
                // lies on the bar between them.
                if (area.contains(sq(x + 1, y)) && !area.cutRight(s)) add(type, sq(x + 1, y));
                break;
            case STITCH_VERT:
                if (area.contains(sq(x, y + 1)) && !area.cutBelow(s)) add(type, sq(x, y + 1));
                break;
            case STITCH_FKNOT: add(type, s); break;
            case STITCH_LONG: {
                // A run starts here when the square to the left does not continue it.
                if (area.contains(sq(x - 1, y)) && !area.cutRight(sq(x - 1, y))) break;
                int end = x;
                while (area.contains(sq(end + 1, y)) && !area.cutRight(sq(end, y))) ++end;
                if (end > x) {
                    StitchRecord r;
                    r.StartX = s.col, r.StartY = s.row, r.StartGP = 14;
                    r.EndX = static_cast<int16_t>(end), r.EndY = s.row, r.EndGP = 13;
                    r.PalIndex = colour;
                    r.StitchType = end == x + 1 ? STITCH_HORZ : STITCH_LONG;
                    out.push_back(r);
                }
                break;
            }
            // An unknown type returns at the first square in the area, with no stitches.
            default: return out;
            }
        }
    }
    return out;
}

int32_t FloodFill(Pattern& pattern, Square start, int16_t type, uint8_t colour, bool stopAtCutLines,
                  UndoManager* recording) {
    // The whole area is worked out before any stitch is stored, so the fill's own stitches never
    // change the colours it reads.
    const std::vector<StitchRecord> stitches = fillStitches(fillArea(pattern, start, stopAtCutLines), type, colour);
    pattern.reserveStitches(stitches.size());
    if (recording) recording->reserveChanges(stitches.size());
    for (const StitchRecord& r : stitches)
        pattern.SetStitch(r.StartX, r.StartY, r.StartGP, r.EndX, r.EndY, r.EndGP, r.PalIndex, r.StitchType);
    // Zero when the click is outside the design or no stitch fits; FillTool then discards its undo
    // step.
    return static_cast<int32_t>(stitches.size());
}

}  // namespace gemo
