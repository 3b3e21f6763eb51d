#pragma once
// Whole-design edits of the canvas and its colours: growing or shrinking the
// canvas on any side (stitches and cut lines move with their squares, what
// falls off the canvas goes), cropping to the stitches or to a rectangle, and
// replacing or swapping the palette entries of stitches.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editing/BlockPattern.h"
#include "model/Pattern.h"

namespace gemo {

// A design holds 1 to 32767 squares each way (its sizes are 16-bit numbers).
inline constexpr int kMinCanvasSide = 1;
inline constexpr int kMaxCanvasSide = 32767;

// Squares added on each side of the canvas; a negative number removes that
// many rows or columns from that side.
struct CanvasMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const CanvasMargins&) const = default;
};

// Stitches of one kind and one palette entry that a change would remove.
struct LostStitches {
    int16_t kind = 0;
    uint8_t colour = 0;
    int32_t count = 0;
    bool operator==(const LostStitches&) const = default;
};

// What a change of the canvas would do, worked out before anything changes.
struct CanvasPlan {
    int width = 0, height = 0;  // the new size in squares
    int dx = 0, dy = 0;         // how far every square moves
    // The live stitches that would have a square off the new canvas, by kind
    // and palette entry in the order first met in the stitch list.
    std::vector<LostStitches> lost;
    int32_t lostTotal = 0;
    int32_t cutLinesRemoved = 0;    // wholly off the new canvas
    int32_t cutLinesShortened = 0;  // partly off it, cut at its edge
    // The new size lies outside kMinCanvasSide..kMaxCanvasSide.
    bool sizeRefused() const {
        return width < kMinCanvasSide || height < kMinCanvasSide || width > kMaxCanvasSide || height > kMaxCanvasSide;
    }
    bool losesAnything() const { return lostTotal > 0 || cutLinesRemoved > 0 || cutLinesShortened > 0; }
};

CanvasPlan PlanCanvasChange(const Pattern& pattern, const CanvasMargins& margins);

// Carries out the plan of PlanCanvasChange on the same design: every stitch
// and cut line moves by (dx, dy); stitches with a square off the new canvas
// are removed, cut lines are cut at its edge (a line left with no length
// goes). The order of what stays is kept. Nothing happens to a plan whose
// size is refused.
void ApplyCanvasChange(Pattern& pattern, const CanvasPlan& plan);

// The margins that crop the canvas to the rectangle (inclusive squares).
CanvasMargins CropMargins(const Pattern& pattern, const BoxRect& keep);

// The smallest rectangle of the canvas holding every square of a live stitch
// that lies on it; nothing when no stitch does.
std::optional<BoxRect> StitchExtent(const Pattern& pattern);

// A cut line moved by (dx, dy) and cut to a canvas of width x height squares
// (its ends are square corners: 1 .. width + 1 across). Lines along a grid
// line are cut at the canvas's edge; any other line stays whole or goes.
// Nothing when nothing with a length is left.
std::optional<CutLineRecord> MovedCutLine(const CutLineRecord& line, int dx, int dy, int width, int height);

// Every live stitch of palette entry `from` takes entry `to`; with `swap`
// those of `to` take `from` at the same time. With `within` only stitches
// whose both squares lie in that rectangle change. Returns how many changed.
int32_t ReplaceColour(Pattern& pattern, uint8_t from, uint8_t to, bool swap,
                      const std::optional<BoxRect>& within = std::nullopt);

// How many live stitches ReplaceColour would change.
int32_t CountColourReplacements(const Pattern& pattern, uint8_t from, uint8_t to, bool swap,
                                const std::optional<BoxRect>& within = std::nullopt);

// The plural name of a stitch kind for messages ("tent stitches").
std::string StitchKindName(int16_t kind, int32_t count);

}  // namespace gemo
