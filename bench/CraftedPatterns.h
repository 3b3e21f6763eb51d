#pragma once
// Designs made to be slow to load: every stitch starting on one square, and
// squares chosen so that their keys meet in one cell of an unseeded square
// hash. Shared by the load benchmark and the tests that check such files
// still load exactly. Also the million-stitch design the export benchmark
// draws.
#include <cstdint>
#include <string>
#include <vector>

#include "model/Pattern.h"
#include "model/StitchIndex.h"

namespace crafted {

// `count` Gobelin stitches from square (1, 1) to distinct squares of a
// 1000-column design.
inline gemo::Pattern oneStartSquare(int32_t count) {
    gemo::Pattern p;
    const int16_t height = static_cast<int16_t>(count / 1000 + 2);
    p.Initialize(1000, height, 7, 7);
    for (int32_t i = 0; i < count; ++i) {
        const auto x = static_cast<int16_t>(1 + i % 1000), y = static_cast<int16_t>(2 + i / 1000);
        p.SetStitch(1, 1, 1, x, y, 1, 1, gemo::STITCH_LONG);
    }
    return p;
}

// A tent stitch or a French knot starting on every square of a 1000 x 1000
// design on 7-mesh canvas, in 20 colours: one million stitches.
inline gemo::Pattern millionStitches() {
    gemo::Pattern d;
    d.Initialize(1000, 1000, 7, 7);
    for (int16_t y = 1; y <= 1000; ++y)
        for (int16_t x = 1; x <= 1000; ++x) {
            const auto colour = static_cast<uint8_t>(1 + (x + y) % 20);
            if ((x + y) % 2 == 0 && x < 1000 && y > 1)
                d.SetStitch(x, y, 12, static_cast<int16_t>(x + 1), static_cast<int16_t>(y - 1), 15, colour,
                            gemo::STITCH_TENT);
            else
                d.SetStitch(x, y, 5, x, y, 0, colour, gemo::STITCH_FKNOT);
        }
    d.Title = "Benchmark";
    return d;
}

namespace detail {
inline uint64_t inverseOf(uint64_t m) {
    uint64_t inv = m;  // Newton's iteration doubles the correct low bits each step
    for (int i = 0; i < 6; ++i) inv *= 2 - m * inv;
    return inv;
}
// The inverse of the usual 64-bit finaliser (xor-shift by 33, multiply, ...).
inline uint64_t unmix(uint64_t h) {
    h ^= h >> 33;
    h *= inverseOf(0xc4ceb9fe1a85ec53ULL);
    h ^= h >> 33;
    h *= inverseOf(0xff51afd7ed558ccdULL);
    h ^= h >> 33;
    return h;
}
}  // namespace detail

// The squares of `count` stitches whose keys an unseeded hash would put in
// one cell of any table up to 2^32 cells; nearly all lie outside the design.
inline std::vector<uint64_t> collidingKeys(int32_t count) {
    std::vector<uint64_t> keys;
    keys.reserve(static_cast<size_t>(count));
    for (uint64_t i = 1; keys.size() < static_cast<size_t>(count); ++i) keys.push_back(detail::unmix(i << 32));
    return keys;
}

inline gemo::Pattern collidingSquares(int32_t count) {
    gemo::Pattern p;
    p.Initialize(10, 10, 7, 7);
    for (uint64_t k : collidingKeys(count))
        p.SetStitch(static_cast<int16_t>(k >> 48), static_cast<int16_t>(k >> 32), 1, static_cast<int16_t>(k >> 16),
                    static_cast<int16_t>(k), 1, 1, gemo::STITCH_LONG);
    return p;
}

}  // namespace crafted
