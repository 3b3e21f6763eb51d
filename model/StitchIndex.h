#pragma once
// Finds the live stitch on a pair of squares in constant time. Stitches that
// start inside the design are chained from their start square in a dense
// table, which a design loaded or drawn row by row fills and reads in memory
// order. A chain holds at most kMaxChain stitches (more than a square's own
// stitch kinds need); further Gobelin stitches from the same square, and any
// stitch on squares outside the table (a hostile file, a move past the edge),
// go to a hash of both squares.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/SquaresHash.h"

namespace gemo {

class StitchIndex {
public:
    static uint64_t key(int16_t sx, int16_t sy, int16_t ex, int16_t ey) {
        return (static_cast<uint64_t>(static_cast<uint16_t>(sx)) << 48) |
               (static_cast<uint64_t>(static_cast<uint16_t>(sy)) << 32) |
               (static_cast<uint64_t>(static_cast<uint16_t>(ex)) << 16) |
               static_cast<uint64_t>(static_cast<uint16_t>(ey));
    }

    StitchIndex() = default;
    // A copy maps its large tables at once (a whole design's index is copied
    // with the design and by the edit box's Select All).
    StitchIndex(const StitchIndex& other);
    StitchIndex& operator=(const StitchIndex& other);
    StitchIndex(StitchIndex&&) noexcept = default;
    StitchIndex& operator=(StitchIndex&&) noexcept = default;

    // Empties the index and sizes the dense table for a design of this size.
    void setExtent(int32_t width, int32_t height);
    void clear();
    void reserve(size_t n);
    // 0 when no live stitch has these squares.
    int32_t find(uint64_t k) const;
    void insert(uint64_t k, int32_t slot) { exchange(k, slot); }
    // Makes `slot` the entry for k and returns the slot it named before (0: none).
    int32_t exchange(uint64_t k, int32_t slot);
    // Removes the entry only when it names this slot.
    void erase(uint64_t k, int32_t slot);
    size_t size() const { return used_ + outside_.size(); }

private:
    struct Node {
        uint32_t end;  // the end square's two coordinates
        int32_t slot;  // 0: removed
        int32_t next;  // -1: last in its chain
    };
    // The chain head of the key's start square, or null outside the table.
    int32_t* headFor(uint64_t k);
    const int32_t* headFor(uint64_t k) const;

    static constexpr int kMaxChain = 16;
    static constexpr int32_t kMargin = 1;             // start squares from -1 are in the table
    static constexpr size_t kMaxTableCells = 1 << 24;  // beyond this, a design uses the hash alone
    int32_t columns_ = 0, rows_ = 0;
    std::vector<int32_t> heads_;
    std::vector<Node> nodes_;
    size_t used_ = 0;
    SquaresHash outside_;
};

}  // namespace gemo
