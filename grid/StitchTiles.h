#pragma once
// Finds the stitches that touch a rectangle of squares without walking the
// whole stitch list: the pattern is cut into tiles of squares, and each tile
// keeps the slots of the stitches whose squares' bounding box meets it.
// Answers come in list order, exactly as a walk over the list would meet them.
#include <cstdint>
#include <vector>

#include "grid/DrawTarget.h"

namespace gemo {

class Pattern;

class StitchTiles {
public:
    static constexpr int32_t kTileSquares = 16;
    // A stitch spread over more tiles than this is kept in one list that every
    // query reads (long Gobelin stitches), so no stitch fills many buckets.
    static constexpr int32_t kMaxTilesPerStitch = 16;

    // Brings the tiles up to date: stitches appended since the last call are
    // added; any other change to the list rebuilds everything.
    void sync(const Pattern& pattern);

    // 1-based slots of the live stitches whose squares' bounding box meets
    // the rectangle (left <= max(StartX, EndX) and min(StartX, EndX) <= right,
    // the same for rows), ascending.
    const std::vector<int32_t>& touching(const Pattern& pattern, const SquareRect& rect);
    // The same answer; the first question about a list the tiles do not hold
    // yet is answered by reading the list, and the tiles are built for the
    // second (a floating block flipped again and again is drawn once per
    // flip, and a walk costs less than building the tiles).
    const std::vector<int32_t>& touchingLazily(const Pattern& pattern, const SquareRect& rect);

    int64_t rebuildCount() const { return rebuilds_; }

private:
    void rebuild(const Pattern& pattern);
    // The tiles hold this list (perhaps without its newest slots).
    bool holds(const Pattern& pattern) const;
    void add(const Pattern& pattern, int32_t slot);
    void putInListOrder(int32_t stitchCount);
    bool tileInside(int32_t tx, int32_t ty, const SquareRect& rect) const;
    int32_t tileX(int32_t column) const;
    int32_t tileY(int32_t row) const;

    const Pattern* pattern_ = nullptr;
    uint64_t stamp_ = 0;
    int32_t indexed_ = 0;  // slots 1..indexed_ are in the tiles
    int32_t width_ = -1, height_ = -1;
    int32_t tilesX_ = 0, tilesY_ = 0;
    // A bucket holds a stitch's slot in the first (top-left) tile it meets
    // and the slot's complement (~slot) in the others.
    std::vector<std::vector<int32_t>> tiles_;
    std::vector<int32_t> wide_;
    std::vector<int32_t> result_;
    std::vector<uint64_t> marks_;
    int64_t rebuilds_ = 0;
    // The list last answered by a walk instead of the tiles.
    const Pattern* walked_ = nullptr;
    uint64_t walkedStamp_ = 0;
    int32_t walkedWidth_ = -1, walkedHeight_ = -1;
};

}  // namespace gemo
