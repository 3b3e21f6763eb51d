#include "model/SquaresHash.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <random>

namespace gemo {

namespace {

// Chosen afresh for every run, so no file can be made whose squares all land
// on one place of the table.
uint64_t runSeed() {
    static const uint64_t seed = [] {
        uint64_t s = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        s ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&s));
        try {
            std::random_device rd;
            s ^= (static_cast<uint64_t>(rd()) << 32) ^ rd();
        } catch (const std::exception&) {
            // No random source: the time and the address still vary per run.
        }
        return s;
    }();
    return seed;
}

size_t mix(uint64_t k) {
    k ^= runSeed();
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return static_cast<size_t>(k);
}

}  // namespace

void SquaresHash::clear() {
    cells_.clear();
    used_ = filled_ = 0;
}

void SquaresHash::reserve(size_t n) {
    if ((n + 1) * 2 > cells_.size()) grow((n + 1) * 2);
}

size_t SquaresHash::probe(uint64_t k) const {
    size_t mask = cells_.size() - 1;
    size_t i = mix(k) & mask;
    while (cells_[i].slot != 0 && !(cells_[i].slot > 0 && cells_[i].key == k)) i = (i + 1) & mask;
    return i;
}

int32_t SquaresHash::find(uint64_t k) const {
    if (used_ == 0) return 0;
    return cells_[probe(k)].slot;
}

int32_t SquaresHash::exchange(uint64_t k, int32_t slot) {
    if ((filled_ + 1) * 2 > cells_.size()) grow((used_ + 1) * 4);
    // Reuse the first removed cell on the way, so replacing a stitch again and
    // again does not lengthen the probe sequence.
    const size_t mask = cells_.size() - 1;
    size_t i = mix(k) & mask;
    size_t reuse = SIZE_MAX;
    for (; cells_[i].slot != 0; i = (i + 1) & mask) {
        if (cells_[i].slot > 0 && cells_[i].key == k) {
            const int32_t previous = cells_[i].slot;
            cells_[i].slot = slot;
            return previous;
        }
        if (cells_[i].slot < 0 && reuse == SIZE_MAX) reuse = i;
    }
    if (reuse != SIZE_MAX) {
        cells_[reuse] = {k, slot};
    } else {
        cells_[i] = {k, slot};
        ++filled_;
    }
    ++used_;
    return 0;
}

void SquaresHash::erase(uint64_t k, int32_t slot) {
    if (used_ == 0) return;
    size_t i = probe(k);
    if (cells_[i].slot == slot && slot > 0) {
        cells_[i].slot = -1;
        --used_;
    }
}

void SquaresHash::grow(size_t minCells) {
    size_t n = 16;
    while (n < minCells) n *= 2;
    std::vector<Cell> old;
    old.swap(cells_);
    cells_.assign(n, Cell{0, 0});
    used_ = filled_ = 0;
    for (const Cell& c : old)
        if (c.slot > 0) insert(c.key, c.slot);
}

}  // namespace gemo
