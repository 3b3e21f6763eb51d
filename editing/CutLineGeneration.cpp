#include "editing/CutLineGeneration.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <optional>
#include <span>
#include <unordered_map>

#include "model/Pattern.h"
#include "model/Rounding.h"

namespace gemo {

// ---------------------------------------------------------------- places

namespace {

// A place of the design and its ring of squares as one number, ordered by
// column, then row.
uint64_t placeKey(int x, int y) { return (static_cast<uint64_t>(x) << 32) | static_cast<uint32_t>(y); }
int keyColumn(uint64_t key) { return static_cast<int>(key >> 32); }
int keyRow(uint64_t key) { return static_cast<int>(key & 0xFFFFFFFFu); }

// A rectangle of places; empty while left > right.
struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool empty() const { return left > right; }
    void add(int x0, int y0, int x1, int y1) {
        left = std::min(left, x0), top = std::min(top, y0), right = std::max(right, x1), bottom = std::max(bottom, y1);
    }
    int64_t area() const { return empty() ? 0 : int64_t{right - left + 1} * (bottom - top + 1); }
};

// Tells `take(x, y)` the holes of the design and its ring (0..W+1, 0..H+1)
// that a live stitch takes, back stitches aside: tent, reverse tent and
// knots their two squares, a Gobelin stitch every square on its path. A hole
// may be told more than once.
template <class Take>
void forEachHoleOf(const StitchRecord& s, int W, int H, Take take) {
    auto mark = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x <= W + 1 && y <= H + 1) take(x, y);
    };
    if (s.StitchType == STITCH_HORZ || s.StitchType == STITCH_VERT) return;
    if (s.StitchType != STITCH_LONG) {
        mark(s.StartX, s.StartY);
        mark(s.EndX, s.EndY);
        return;
    }
    const int sx = s.StartX, sy = s.StartY, ex = s.EndX, ey = s.EndY;
    if (sx == ex) {
        for (int y = std::max(sy, 0); y <= std::min(ey, H + 1); ++y) mark(sx, y);
        return;
    }
    if (sy == ey) {
        for (int x = std::max(sx, 0); x <= std::min(ex, W + 1); ++x) mark(x, sy);
        return;
    }
    // A diagonal takes one square per column (gentle slopes) or per row
    // (steep ones), found by the rounding the path test uses.
    if (ex < sx) return;  // no column lies between its ends
    const int lo = std::min(sy, ey), hi = std::max(sy, ey);
    const double k = static_cast<double>(sy - ey) / (ex - sx);
    if (std::fabs(k) <= 1) {
        for (int x = std::max(sx, 0); x <= std::min(ex, W + 1); ++x) {
            const double y = roundHalfEven(k * (sx - x) + sy);
            if (y >= lo && y <= hi) mark(x, static_cast<int>(y));
        }
    } else {
        for (int y = std::max(lo, 0); y <= std::min(hi, H + 1); ++y) {
            const double x = roundHalfEven(static_cast<double>(sy - y) * (ex - sx) / (sy - ey) + sx);
            if (x >= sx && x <= ex) mark(static_cast<int>(x), y);
        }
    }
}

// Adds to `box` the part of the design and its ring that a live stitch's
// holes lie in and returns at most how many they are, without walking a
// Gobelin stitch's path: it takes at most one square per column or one per
// row of that part of its box.
int64_t boundHolesOf(const StitchRecord& s, int W, int H, Box& box) {
    if (s.StitchType == STITCH_HORZ || s.StitchType == STITCH_VERT) return 0;
    auto cover = [&](int x0, int y0, int x1, int y1) -> int64_t {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, W + 1), y1 = std::min(y1, H + 1);
        if (x0 > x1 || y0 > y1) return 0;
        box.add(x0, y0, x1, y1);
        return std::max(x1 - x0, y1 - y0) + 1;
    };
    const int sx = s.StartX, sy = s.StartY, ex = s.EndX, ey = s.EndY;
    if (s.StitchType != STITCH_LONG) return cover(sx, sy, sx, sy) + cover(ex, ey, ex, ey);
    if (sx == ex) return cover(sx, sy, sx, ey);               // nothing when it runs upwards
    return cover(sx, std::min(sy, ey), ex, std::max(sy, ey));  // nothing when it runs leftwards
}

// The scan's columns or rows (1..max, max at most 32768) whose 16-bit value,
// as the stitch-between test receives it, is v.
int placesOf(int16_t v, int max, int out[2]) {
    int n = 0;
    if (v >= 1 && v <= max) out[n++] = v;
    if (v + 65536 <= max) out[n++] = v + 65536;
    return n;
}

// Tells `f(x, y)` the places of the scan where a live stitch lies between
// the hole before the place and the hole at it: the hole left of it for the
// vertical segment, the hole above it for the horizontal one.
// Such a stitch has exactly one coordinate differing between its squares.
bool mayLieAcross(const StitchRecord& s) { return (s.StartX == s.EndX) != (s.StartY == s.EndY); }
template <class F>
void forEachPlaceAcross(const StitchRecord& s, int W, int H, F f) {
    int xs[2], ys[2];
    const int nx = placesOf(s.EndX, W + 1, xs), ny = placesOf(s.EndY, H + 1, ys);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const int x = xs[i], y = ys[j];
            const bool across = s.StartX == static_cast<int16_t>(x - 1) && s.StartY == s.EndY;
            const bool down = s.StartX == s.EndX && s.StartY == static_cast<int16_t>(y - 1);
            if (across || down) f(x, y);
        }
}

// The taken holes: bits over a box of the design and its ring (each
// column's rows in whole words), or a sorted list. A design whose grid and
// ring hold at most kDirectCells holes is marked at once; a larger one is
// measured first, so its bits cover only the stitched box, and holes spread
// thinly over that box are listed at eight bytes each. So the memory follows
// the stitches, never the declared grid beyond kDirectCells bits.
class TakenHoles {
public:
    static constexpr int64_t kDirectCells = int64_t{1} << 24;

    // `eachLive` is told every live stitch once.
    template <class EachLive>
    TakenHoles(const Pattern& pattern, int W, int H, EachLive eachLive) {
        auto markAll = [&] {
            uint64_t* bits = bits_.data();
            const size_t stride = stride_;
            const int left = bitsBox_.left, top = bitsBox_.top;
            for (const StitchRecord& s : pattern.stitches()) {
                if (s.IsDeleted != 0) continue;
                forEachHoleOf(s, W, H, [=](int x, int y) {
                    const int row = y - top;
                    bits[static_cast<size_t>(x - left) * stride + static_cast<size_t>(row >> 6)] |= uint64_t{1}
                                                                                                   << (row & 63);
                });
            }
        };
        if (int64_t{W + 2} * (H + 2) <= kDirectCells) {
            allocateBits({0, 0, W + 1, H + 1});
            uint64_t* bits = bits_.data();
            const size_t stride = stride_;
            for (const StitchRecord& s : pattern.stitches()) {
                if (s.IsDeleted != 0) continue;
                eachLive(s);
                forEachHoleOf(s, W, H, [=](int x, int y) {
                    bits[static_cast<size_t>(x) * stride + static_cast<size_t>(y >> 6)] |= uint64_t{1} << (y & 63);
                });
            }
        } else {
            Box bound;
            int64_t marks = 0;
            for (const StitchRecord& s : pattern.stitches()) {
                if (s.IsDeleted != 0) continue;
                eachLive(s);
                marks += boundHolesOf(s, W, H, bound);
            }
            if (marks == 0) return;
            if (marks < bound.area() / 64) {
                keys_.reserve(static_cast<size_t>(marks));
                for (const StitchRecord& s : pattern.stitches())
                    if (s.IsDeleted == 0) forEachHoleOf(s, W, H, [&](int x, int y) { keys_.push_back(placeKey(x, y)); });
                std::sort(keys_.begin(), keys_.end());
                keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
                for (uint64_t key : keys_) box_.add(keyColumn(key), keyRow(key), keyColumn(key), keyRow(key));
                listed_ = true;
                return;
            }
            allocateBits(bound);
            markAll();
        }
        for (int x = bitsBox_.left; x <= bitsBox_.right; ++x)
            forEachBit(x, [&](int y) {
                ++count_;
                box_.add(x, y, x, y);
            });
    }

    bool taken(int x, int y) const {
        if (x < box_.left || x > box_.right || y < box_.top || y > box_.bottom) return false;
        if (bits_.empty()) return std::binary_search(keys_.begin(), keys_.end(), placeKey(x, y));
        const int row = y - bitsBox_.top;
        return (bits_[static_cast<size_t>(x - bitsBox_.left) * stride_ + static_cast<size_t>(row >> 6)] >>
                    (row & 63) &
                1) != 0;
    }

    // The box of the taken holes, and how many they are.
    const Box& box() const { return box_; }
    int64_t count() const { return listed_ ? static_cast<int64_t>(keys_.size()) : count_; }

    // Lists the holes for rowsNextToHoles.
    void list() {
        if (listed_) return;
        keys_.reserve(static_cast<size_t>(count_));
        for (int x = box_.left; x <= box_.right; ++x) forEachBit(x, [&](int y) { keys_.push_back(placeKey(x, y)); });
        listed_ = true;
    }
    // Appends the rows of column x where a segment may border a listed hole:
    // the hole's own place and the places right of it and below it. They
    // come in two sorted runs; the first one's end is returned.
    size_t rowsNextToHoles(int x, std::vector<int>& rows) const {
        size_t firstRun = rows.size();
        for (const int column : {x, x - 1}) {
            auto it = std::lower_bound(keys_.begin(), keys_.end(), placeKey(column, 0));
            for (; it != keys_.end() && keyColumn(*it) == column; ++it) {
                rows.push_back(keyRow(*it));
                if (column == x) rows.push_back(keyRow(*it) + 1);
            }
            if (column == x) firstRun = rows.size();
        }
        return firstRun;
    }

private:
    void allocateBits(const Box& box) {
        bitsBox_ = box;
        stride_ = (static_cast<size_t>(box.bottom - box.top) >> 6) + 1;
        bits_.assign(static_cast<size_t>(box.right - box.left + 1) * stride_, 0);
    }
    // Tells `f(y)` the taken rows of column x, in order.
    template <class F>
    void forEachBit(int x, F f) const {
        const uint64_t* words = bits_.data() + static_cast<size_t>(x - bitsBox_.left) * stride_;
        for (size_t w = 0; w < stride_; ++w)
            for (uint64_t word = words[w]; word != 0; word &= word - 1)
                f(bitsBox_.top + static_cast<int>(w * 64) + std::countr_zero(word));
    }

    Box box_;
    int64_t count_ = 0;
    bool listed_ = false;
    std::vector<uint64_t> keys_;
    // Column x's rows are the bits from word (x - bitsBox_.left) * stride_.
    Box bitsBox_;
    size_t stride_ = 0;
    std::vector<uint64_t> bits_;
};

// The places with a stitch across the bar before them, by column: rows(x)
// lists column x's rows in order.
class PlacesAcross {
public:
    PlacesAcross(const Pattern& pattern, int W, int H) : first_(static_cast<size_t>(std::max(W, 0)) + 3, 0) {
        std::vector<uint64_t> places;
        for (const StitchRecord& s : pattern.stitches())
            if (s.IsDeleted == 0 && mayLieAcross(s))
                forEachPlaceAcross(s, W, H, [&](int x, int y) { places.push_back(placeKey(x, y)); });
        for (uint64_t key : places) ++first_[static_cast<size_t>(keyColumn(key)) + 1];
        for (size_t i = 1; i < first_.size(); ++i) first_[i] += first_[i - 1];
        rows_.resize(places.size());
        std::vector<size_t> fill(first_.begin(), first_.end() - 1);
        for (uint64_t key : places) rows_[fill[static_cast<size_t>(keyColumn(key))]++] = keyRow(key);
        for (size_t x = 0; x + 1 < first_.size(); ++x)
            std::sort(rows_.begin() + static_cast<std::ptrdiff_t>(first_[x]),
                      rows_.begin() + static_cast<std::ptrdiff_t>(first_[x + 1]));
    }
    // Column x's rows (1 <= x <= W + 1), in order; a row may be told twice.
    std::span<const int> rows(int x) const {
        return {rows_.data() + first_[static_cast<size_t>(x)], rows_.data() + first_[static_cast<size_t>(x) + 1]};
    }

private:
    std::vector<size_t> first_;  // column x's rows start at rows_[first_[x]]
    std::vector<int> rows_;
};

}  // namespace

// ---------------------------------------------------------------- scan

std::vector<CutLineRecord> ScanCutLines(const Pattern& pattern, const std::function<void(int)>& column) {
    const int W = pattern.GetPatternWidth(), H = pattern.GetPatternHeight();
    // A segment needs a taken hole on one of its sides or a stitch across
    // it: the places of the taken holes and those right of and below them,
    // and the places with a stitch across the bar before them. Only those
    // are decided; the others give none.
    Box walk;
    int64_t crossings = 0;
    TakenHoles holes(pattern, std::max(W, 0), std::max(H, 0), [&](const StitchRecord& s) {
        if (!mayLieAcross(s)) return;
        forEachPlaceAcross(s, W, H, [&](int x, int y) {
            walk.add(x, y, x, y);
            ++crossings;
        });
    });
    if (const Box& b = holes.box(); !b.empty()) walk.add(b.left, b.top, b.right + 1, b.bottom + 1);
    walk.top = std::max(walk.top, 1), walk.bottom = std::min(walk.bottom, H + 1);
    // Where they lie thick, their box is walked whole; otherwise they are listed.
    const bool whole = holes.count() + crossings >= walk.area() / 64;
    std::optional<PlacesAcross> across;
    if (!whole) {
        holes.list();
        across.emplace(pattern, W, H);
    }

    auto stitchBetween = [&pattern](int x1, int y1, int x2, int y2) {
        return pattern.IsLongStitchAt(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                                      static_cast<int16_t>(y2));
    };
    // The two decision tables share their form: `near` is the hole on the
    // segment's far side (right or below), `far` the one before it; b the
    // back stitch across the segment, bp the one before it, bn the one after.
    auto decide = [](bool nearTaken, bool farTaken, auto b, auto bp, auto bn) {
        if (nearTaken) return !farTaken;
        if (!b()) return farTaken;
        if (farTaken) return !bn();
        return !bp() || !bn();
    };
    std::vector<CutLineRecord> out;
    // Decides the places of column x that `nextRow` gives, in order, until INT_MAX.
    auto decideColumn = [&](int x, auto nextRow) {
        for (int y = nextRow(); y != INT_MAX; y = nextRow()) {
            const auto sx = static_cast<int16_t>(x), sy = static_cast<int16_t>(y);
            if (decide(holes.taken(x, y), holes.taken(x - 1, y), [&] { return stitchBetween(x - 1, y, x, y); },
                       [&] { return stitchBetween(x - 2, y, x - 1, y); }, [&] { return stitchBetween(x, y, x + 1, y); }))
                out.push_back({sx, sy, sx, static_cast<int16_t>(y + 1)});
            if (decide(holes.taken(x, y), holes.taken(x, y - 1), [&] { return stitchBetween(x, y - 1, x, y); },
                       [&] { return stitchBetween(x, y - 2, x, y - 1); }, [&] { return stitchBetween(x, y, x, y + 1); }))
                out.push_back({sx, sy, static_cast<int16_t>(x + 1), sy});
        }
    };
    std::vector<int> rows;
    for (int x = 1; x <= W + 1; ++x) {
        if (whole) {
            // The walked box's rows whole.
            int y = walk.top;
            const int end = x >= walk.left && x <= walk.right ? walk.bottom : 0;
            decideColumn(x, [&] { return y <= end ? y++ : INT_MAX; });
        } else {
            // The listed rows merged in order (each list sorted; a row may
            // come more than once), within the scan.
            rows.clear();
            const size_t firstRun = holes.rowsNextToHoles(x, rows);
            std::inplace_merge(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(firstRun), rows.end());
            const std::span<const int> crossed = across->rows(x);
            auto listed = rows.cbegin();
            auto next = crossed.begin();
            int last = 0;
            decideColumn(x, [&] {
                for (;;) {
                    const int a = listed != rows.cend() ? *listed : INT_MAX;
                    const int b = next != crossed.end() ? *next : INT_MAX;
                    const int y = std::min(a, b);
                    if (y == INT_MAX || y > H + 1) return INT_MAX;
                    if (a == y) ++listed;
                    if (b == y) ++next;
                    if (y > last) return last = y;
                }
            });
        }
        if (column) column(x);
    }
    return out;
}

// ---------------------------------------------------------------- merge

namespace {

bool joinable(const CutLineRecord& a, const CutLineRecord& b) {
    if (a.StartY == a.EndY && a.StartY == b.StartY && a.StartY == b.EndY &&
        (a.StartX == b.StartX || a.StartX == b.EndX || a.EndX == b.StartX || a.EndX == b.EndX))
        return true;
    return a.StartX == a.EndX && a.StartX == b.StartX && a.StartX == b.EndX &&
           (a.StartY == b.StartY || a.StartY == b.EndY || a.EndY == b.StartY || a.EndY == b.EndY);
}

CutLineRecord joined(const CutLineRecord& a, const CutLineRecord& b) {
    return {std::max({a.StartX, a.EndX, b.StartX, b.EndX}), std::max({a.StartY, a.EndY, b.StartY, b.EndY}),
            std::min({a.StartX, a.EndX, b.StartX, b.EndX}), std::min({a.StartY, a.EndY, b.StartY, b.EndY})};
}

// Every pair in turn; for lists holding records that are single points,
// which may join lines of both directions.
void mergePairwise(std::vector<CutLineRecord>& v) {
    if (v.size() < 2) return;
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        size_t j = i + 1;
        while (j < v.size()) {
            if (joinable(v[i], v[j])) {
                v[j] = joined(v[i], v[j]);
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++j;
            }
        }
    }
}

// Records in a list that only ever loses records or has one replaced in
// place, so each keeps its first position as its order. Records that could
// join are found through keys (direction, line, end value).
class MergeIndex {
public:
    explicit MergeIndex(std::vector<CutLineRecord>& v) : v_(v) {
        const auto n = static_cast<int32_t>(v.size());
        next_.resize(static_cast<size_t>(n));
        prev_.resize(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            next_[static_cast<size_t>(i)] = i + 1 < n ? i + 1 : -1;
            prev_[static_cast<size_t>(i)] = i - 1;
            add(i);
        }
    }

    void run() {
        int32_t cur = v_.empty() ? -1 : 0;
        while (cur != -1 && next_[idx(cur)] != -1) {
            int32_t j = next_[idx(cur)];
            while (j != -1) {
                const int32_t found = firstJoinable(cur, j);
                if (found == -1) break;
                remove(found);
                v_[idx(found)] = joined(v_[idx(cur)], v_[idx(found)]);
                add(found);
                const int32_t after = next_[idx(cur)];
                unlink(cur);
                cur = after;
                j = next_[idx(found)];
            }
            cur = next_[idx(cur)];
        }
        std::vector<CutLineRecord> out;
        out.reserve(v_.size());
        for (int32_t i = head_; i != -1; i = next_[idx(i)]) out.push_back(v_[idx(i)]);
        v_.swap(out);
    }

private:
    static size_t idx(int32_t i) { return static_cast<size_t>(i); }
    static uint64_t key(int dir, int16_t line, int16_t end) {
        return (static_cast<uint64_t>(dir) << 32) | (static_cast<uint64_t>(static_cast<uint16_t>(line)) << 16) |
               static_cast<uint16_t>(end);
    }
    // The keys under which a record is found: none for a slanted one.
    int keysOf(const CutLineRecord& r, uint64_t out[2]) const {
        if (r.StartY == r.EndY) {
            out[0] = key(1, r.StartY, r.StartX), out[1] = key(1, r.StartY, r.EndX);
            return r.StartX == r.EndX ? 1 : 2;
        }
        if (r.StartX == r.EndX) {
            out[0] = key(2, r.StartX, r.StartY), out[1] = key(2, r.StartX, r.EndY);
            return 2;
        }
        return 0;
    }
    void add(int32_t i) {
        uint64_t k[2];
        const int n = keysOf(v_[idx(i)], k);
        for (int a = 0; a < n; ++a) {
            std::vector<int32_t>& list = byKey_[k[a]];
            list.insert(std::lower_bound(list.begin(), list.end(), i), i);
        }
    }
    void remove(int32_t i) {
        uint64_t k[2];
        const int n = keysOf(v_[idx(i)], k);
        for (int a = 0; a < n; ++a) {
            std::vector<int32_t>& list = byKey_[k[a]];
            const auto it = std::lower_bound(list.begin(), list.end(), i);
            if (it != list.end() && *it == i) list.erase(it);
        }
    }
    void unlink(int32_t i) {
        remove(i);
        const int32_t p = prev_[idx(i)], n = next_[idx(i)];
        if (p != -1) next_[idx(p)] = n; else head_ = n;
        if (n != -1) prev_[idx(n)] = p;
    }
    // The first record at or after `from` (in list order) that joins `cur`.
    int32_t firstJoinable(int32_t cur, int32_t from) const {
        uint64_t k[2];
        const int n = keysOf(v_[idx(cur)], k);
        int32_t best = -1;
        for (int a = 0; a < n; ++a) {
            const auto it = byKey_.find(k[a]);
            if (it == byKey_.end()) continue;
            const std::vector<int32_t>& list = it->second;
            const auto pos = std::lower_bound(list.begin(), list.end(), from);
            if (pos != list.end() && (best == -1 || *pos < best)) best = *pos;
        }
        return best;
    }

    std::vector<CutLineRecord>& v_;
    std::vector<int32_t> next_, prev_;
    int32_t head_ = 0;
    std::unordered_map<uint64_t, std::vector<int32_t>> byKey_;
};

}  // namespace

void MergeCutLines(std::vector<CutLineRecord>& lines) {
    if (lines.size() < 2) return;
    // A single point lies on lines of both directions; such lists keep the
    // plain pairwise walk.
    for (const CutLineRecord& r : lines)
        if (r.StartX == r.EndX && r.StartY == r.EndY) {
            mergePairwise(lines);
            return;
        }
    MergeIndex(lines).run();
}

void MergeCutLines(Pattern& pattern) {
    std::vector<CutLineRecord> lines;
    lines.reserve(static_cast<size_t>(pattern.GetAutoOutlineCount()));
    for (int32_t i = 1; i <= pattern.GetAutoOutlineCount(); ++i) lines.push_back(pattern.cutLine(i));
    MergeCutLines(lines);
    pattern.InitializeAutoOutlines();
    for (const CutLineRecord& r : lines) pattern.logAutoOutlines(r.StartX, r.StartY, r.EndX, r.EndY);
}

void GenerateCutLines(Pattern& pattern, const std::function<void(int)>& column) {
    pattern.InitializeAutoOutlines();
    std::vector<CutLineRecord> lines = ScanCutLines(pattern, column);
    MergeCutLines(lines);
    for (const CutLineRecord& r : lines) pattern.logAutoOutlines(r.StartX, r.StartY, r.EndX, r.EndY);
    pattern.SetChanged(true);
}

}  // namespace gemo
