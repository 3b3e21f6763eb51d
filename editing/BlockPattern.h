#pragma once
// Block patterns: the stitches of a rectangle of squares held as a small
// pattern of their own (the floating block of the edit box and the
// clipboard), and the operations that take them out of a design, write them
// back and erase an area.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/Pattern.h"

namespace gemo {

// A rectangle of squares, inclusive on every side.
struct BoxRect {
    int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    int16_t width() const { return static_cast<int16_t>(Right - Left + 1); }
    int16_t height() const { return static_cast<int16_t>(Bottom - Top + 1); }
    bool contains(int x, int y) const { return Left <= x && x <= Right && Top <= y && y <= Bottom; }
    bool operator==(const BoxRect&) const = default;
};

// A new block of the rectangle's size on `current`'s mesh with a copy of its
// palette, holding the live stitches of `source` whose both squares lie in the
// rectangle, shifted so that its top-left square is (1, 1). With `colour` every
// lifted stitch takes that palette entry. The source is not changed.
std::shared_ptr<Pattern> LiftBlock(const Pattern& source, const BoxRect& rect, const Pattern& current,
                                   std::optional<uint8_t> colour = std::nullopt);

// Writes every stitch of the block into `target` with the block's top-left
// square at (left, top), replacing a stitch on the same squares. Stitches that
// would have a square outside the target are not stored. Returns how many were.
int32_t DropBlock(const Pattern& block, Pattern& target, int16_t left, int16_t top);

// The bytes a save of `target` would write after DropBlock(block, target,
// left, top), without changing `target` or making a copy of it: its live
// stitches less those a block stitch replaces, then the block's stitches
// that land inside it.
std::vector<unsigned char> BytesWithBlockDropped(const Pattern& block, const Pattern& target, int16_t left,
                                                 int16_t top);
// The same bytes handed to `sink` in pieces, in order, without holding them
// all at once (the unsaved mark hashes them as they come); `begin`, when
// given, is told their number first.
void WriteWithBlockDropped(const Pattern& block, const Pattern& target, int16_t left, int16_t top,
                           const std::function<void(size_t)>& begin,
                           const std::function<void(const unsigned char*, size_t)>& sink);

// Deletes every live stitch of the pattern whose both squares lie in the
// rectangle (a stitch with one end outside stays). Returns the squares to
// repaint: the rectangle grown by one square on each side not at the edge.
BoxRect EraseArea(Pattern& pattern, const BoxRect& rect);

// Gives the block's colours entries of `current`'s palette: an equal colour
// when there is one, else a new entry, else (the palette holding 100 entries)
// the closest colour. The block's stitches are mapped and its palette becomes
// a copy of `current`'s.
void MergeBlockPalette(Pattern& block, Pattern& current);

// Palettes filled by the edit box and the palette dialog stop at this many entries.
inline constexpr int kMaxPaletteEntries = 100;

}  // namespace gemo
