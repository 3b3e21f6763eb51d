#include "grid/StitchTiles.h"

#include <algorithm>
#include <bit>

#include "model/Pattern.h"

namespace gemo {

namespace {

struct Box {
    int32_t left, top, right, bottom;
};

Box boxOf(const StitchRecord& s) {
    return {std::min(s.StartX, s.EndX), std::min(s.StartY, s.EndY), std::max(s.StartX, s.EndX),
            std::max(s.StartY, s.EndY)};
}

bool meets(const Box& b, const SquareRect& r) {
    return b.left <= r.right && r.left <= b.right && b.top <= r.bottom && r.top <= b.bottom;
}

// Floor division, so squares left of or above the pattern land in tile 0.
int32_t tileIndex(int32_t square, int32_t count) {
    const int32_t zeroBased = square - 1;
    const int32_t t = zeroBased >= 0 ? zeroBased / StitchTiles::kTileSquares
                                     : -((-zeroBased + StitchTiles::kTileSquares - 1) / StitchTiles::kTileSquares);
    return std::clamp(t, 0, count - 1);
}

}  // namespace

bool StitchTiles::tileInside(int32_t tx, int32_t ty, const SquareRect& rect) const {
    // The last tile also holds every square past the pattern's edge.
    if (tx == tilesX_ - 1 || ty == tilesY_ - 1) return false;
    return tx * kTileSquares + 1 >= rect.left && (tx + 1) * kTileSquares <= rect.right &&
           ty * kTileSquares + 1 >= rect.top && (ty + 1) * kTileSquares <= rect.bottom;
}

int32_t StitchTiles::tileX(int32_t column) const { return tileIndex(column, tilesX_); }
int32_t StitchTiles::tileY(int32_t row) const { return tileIndex(row, tilesY_); }

bool StitchTiles::holds(const Pattern& p) const {
    return &p == pattern_ && p.StitchLayoutStampValue() == stamp_ && p.GetPatternWidth() == width_ &&
           p.GetPatternHeight() == height_ && p.StitchCount() >= indexed_;
}

void StitchTiles::sync(const Pattern& p) {
    if (!holds(p)) {
        rebuild(p);
        return;
    }
    // Appended slots are higher than every indexed one, so the buckets stay sorted.
    for (int32_t slot = indexed_ + 1; slot <= p.StitchCount(); ++slot) add(p, slot);
    indexed_ = p.StitchCount();
}

void StitchTiles::rebuild(const Pattern& p) {
    ++rebuilds_;
    pattern_ = &p;
    stamp_ = p.StitchLayoutStampValue();
    width_ = p.GetPatternWidth();
    height_ = p.GetPatternHeight();
    tilesX_ = std::max<int32_t>(1, (width_ + kTileSquares - 1) / kTileSquares);
    tilesY_ = std::max<int32_t>(1, (height_ + kTileSquares - 1) / kTileSquares);
    tiles_.assign(static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_), {});
    wide_.clear();
    for (int32_t slot = 1; slot <= p.StitchCount(); ++slot) add(p, slot);
    indexed_ = p.StitchCount();
}

void StitchTiles::add(const Pattern& p, int32_t slot) {
    const StitchRecord& s = p.stitch(slot);
    if (s.IsDeleted != 0) return;  // a flagged slot never comes back to life
    const Box b = boxOf(s);
    const int32_t x0 = tileX(b.left), x1 = tileX(b.right), y0 = tileY(b.top), y1 = tileY(b.bottom);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxTilesPerStitch) {
        wide_.push_back(slot);
        return;
    }
    for (int32_t ty = y0; ty <= y1; ++ty)
        for (int32_t tx = x0; tx <= x1; ++tx)
            tiles_[static_cast<size_t>(ty) * tilesX_ + tx].push_back(tx == x0 && ty == y0 ? slot : ~slot);
}

void StitchTiles::putInListOrder(int32_t stitchCount) {
    // Many slots are put in order through a bit per slot of the list rather
    // than compared with each other.
    if (result_.size() < 4096) {
        std::sort(result_.begin(), result_.end());
        return;
    }
    marks_.assign(static_cast<size_t>(stitchCount) / 64 + 1, 0);
    for (int32_t slot : result_) marks_[static_cast<size_t>(slot) / 64] |= uint64_t{1} << (slot % 64);
    result_.clear();
    for (size_t word = 0; word < marks_.size(); ++word)
        for (uint64_t bits = marks_[word]; bits != 0; bits &= bits - 1)
            result_.push_back(static_cast<int32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits))));
}

const std::vector<int32_t>& StitchTiles::touchingLazily(const Pattern& p, const SquareRect& rect) {
    if (!holds(p) && !(&p == walked_ && p.StitchLayoutStampValue() == walkedStamp_ &&
                       p.GetPatternWidth() == walkedWidth_ && p.GetPatternHeight() == walkedHeight_)) {
        // The first question about this list: one walk, already in order.
        walked_ = &p;
        walkedStamp_ = p.StitchLayoutStampValue();
        walkedWidth_ = p.GetPatternWidth();
        walkedHeight_ = p.GetPatternHeight();
        result_.clear();
        if (rect.left > rect.right || rect.top > rect.bottom) return result_;
        for (int32_t slot = 1; slot <= p.StitchCount(); ++slot) {
            const StitchRecord& s = p.stitch(slot);
            if (s.IsDeleted == 0 && meets(boxOf(s), rect)) result_.push_back(slot);
        }
        return result_;
    }
    return touching(p, rect);
}

const std::vector<int32_t>& StitchTiles::touching(const Pattern& p, const SquareRect& rect) {
    const auto accept = [&](int32_t slot) {
        const StitchRecord& s = p.stitch(slot);
        if (s.IsDeleted == 0 && meets(boxOf(s), rect)) result_.push_back(slot);
    };
    sync(p);
    result_.clear();
    const int32_t qx0 = tileX(rect.left), qx1 = tileX(rect.right);
    const int32_t qy0 = tileY(rect.top), qy1 = tileY(rect.bottom);
    // A query over most of the pattern reads the list itself: already in order.
    if (rect.left > rect.right || rect.top > rect.bottom) return result_;
    if (2 * static_cast<int64_t>(qx1 - qx0 + 1) * (qy1 - qy0 + 1) >= static_cast<int64_t>(tilesX_) * tilesY_) {
        for (int32_t slot = 1; slot <= p.StitchCount(); ++slot) accept(slot);
        return result_;
    }
    for (int32_t ty = qy0; ty <= qy1; ++ty) {
        for (int32_t tx = qx0; tx <= qx1; ++tx) {
            const std::vector<int32_t>& bucket = tiles_[static_cast<size_t>(ty) * tilesX_ + tx];
            // A tile wholly inside the query, not on its first row or column
            // of tiles: each of its stitches meets the query, and is taken
            // here when this is the stitch's first tile.
            if (tx > qx0 && ty > qy0 && tileInside(tx, ty, rect)) {
                for (int32_t entry : bucket)
                    if (entry > 0 && p.stitch(entry).IsDeleted == 0) result_.push_back(entry);
                continue;
            }
            for (int32_t entry : bucket) {
                const int32_t slot = entry > 0 ? entry : ~entry;
                // A stitch kept in several tiles is taken from the first of them
                // inside the query only.
                const Box b = boxOf(p.stitch(slot));
                if (tx != std::max(tileX(b.left), qx0) || ty != std::max(tileY(b.top), qy0)) continue;
                accept(slot);
            }
        }
    }
    for (int32_t slot : wide_) accept(slot);
    putInListOrder(p.StitchCount());
    return result_;
}

}  // namespace gemo
