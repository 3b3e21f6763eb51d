#pragma once
// An open-address hash from the four square coordinates of a stitch to its
// 1-based slot: the stitch index's place for squares outside the design and
// for the stitches of a start square beyond its chain's length. The
// hash is seeded per run, so its order of cells differs from run to run;
// nothing may depend on it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gemo {

class SquaresHash {
public:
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
