#pragma once
// Finds the live stitch on a pair of squares in constant time: an open-address
// hash from the four square coordinates to the stitch's 1-based slot.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gemo {

class StitchIndex {
public:
    static uint64_t key(int16_t sx, int16_t sy, int16_t ex, int16_t ey) {
        return (static_cast<uint64_t>(static_cast<uint16_t>(sx)) << 48) |
               (static_cast<uint64_t>(static_cast<uint16_t>(sy)) << 32) |
               (static_cast<uint64_t>(static_cast<uint16_t>(ex)) << 16) |
               static_cast<uint64_t>(static_cast<uint16_t>(ey));
    }

    void clear();
    void reserve(size_t n);
    // 0 when no live stitch has these squares.
    int32_t find(uint64_t k) const;
    void insert(uint64_t k, int32_t slot) { exchange(k, slot); }
    // Makes `slot` the entry for k and returns the slot it named before (0: none).
    int32_t exchange(uint64_t k, int32_t slot);
    // Removes the entry only when it names this slot.
    void erase(uint64_t k, int32_t slot);
    size_t size() const { return used_; }

private:
    struct Cell {
        uint64_t key;
        int32_t slot;  // 0 empty, -1 removed
    };
    size_t probe(uint64_t k) const;
    void grow(size_t minCells);

    std::vector<Cell> cells_;
    size_t used_ = 0;
    size_t filled_ = 0;  // used plus removed cells
};

}  // namespace gemo
