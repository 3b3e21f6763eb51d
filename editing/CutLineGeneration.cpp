#include "editing/CutLineGeneration.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "model/Pattern.h"
#include "model/Rounding.h"

namespace gemo {

// ---------------------------------------------------------------- holes

HoleOccupancy::HoleOccupancy(const Pattern& pattern)
    : width_(std::max<int>(pattern.GetPatternWidth(), 0)), height_(std::max<int>(pattern.GetPatternHeight(), 0)),
      cells_(static_cast<size_t>(width_ + 2) * static_cast<size_t>(height_ + 2), 0) {
    for (const StitchRecord& s : pattern.stitches()) {
        if (s.IsDeleted != 0 || s.StitchType == STITCH_HORZ || s.StitchType == STITCH_VERT) continue;
        if (s.StitchType == STITCH_LONG) {
            markGobelin(s);
        } else {
            mark(s.StartX, s.StartY);
            mark(s.EndX, s.EndY);
        }
    }
}

void HoleOccupancy::mark(int x, int y) {
    if (x < 0 || y < 0 || x > width_ + 1 || y > height_ + 1) return;
    cells_[static_cast<size_t>(y) * static_cast<size_t>(width_ + 2) + static_cast<size_t>(x)] = 1;
}

void HoleOccupancy::markGobelin(const StitchRecord& s) {
    const int sx = s.StartX, sy = s.StartY, ex = s.EndX, ey = s.EndY;
    if (sx == ex) {
        for (int y = std::max(sy, -1); y <= std::min(ey, height_ + 2); ++y) mark(sx, y);
        return;
    }
    if (sy == ey) {
        for (int x = std::max(sx, -1); x <= std::min(ex, width_ + 2); ++x) mark(x, sy);
        return;
    }
    // A diagonal takes one square per column (gentle slopes) or per row
    // (steep ones), found by the rounding the path test uses.
    if (ex < sx) return;  // no column lies between its ends
    const int lo = std::min(sy, ey), hi = std::max(sy, ey);
    const double k = static_cast<double>(sy - ey) / (ex - sx);
    if (std::fabs(k) <= 1) {
        for (int x = std::max(sx, -1); x <= std::min(ex, width_ + 2); ++x) {
            const double y = roundHalfEven(k * (sx - x) + sy);
            if (y >= lo && y <= hi) mark(x, static_cast<int>(y));
        }
    } else {
        for (int y = std::max(lo, -1); y <= std::min(hi, height_ + 2); ++y) {
            const double x = roundHalfEven(static_cast<double>(sy - y) * (ex - sx) / (sy - ey) + sx);
            if (x >= sx && x <= ex) mark(static_cast<int>(x), y);
        }
    }
}

// ---------------------------------------------------------------- scan

std::vector<CutLineRecord> ScanCutLines(const Pattern& pattern, const std::function<void(int)>& column) {
    const HoleOccupancy holes(pattern);
    const int W = pattern.GetPatternWidth(), H = pattern.GetPatternHeight();
    auto between = [&pattern](int x1, int y1, int x2, int y2) {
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
    for (int x = 1; x <= W + 1; ++x) {
        for (int y = 1; y <= H + 1; ++y) {
            const auto sx = static_cast<int16_t>(x), sy = static_cast<int16_t>(y);
            if (decide(holes.taken(x, y), holes.taken(x - 1, y), [&] { return between(x - 1, y, x, y); },
                       [&] { return between(x - 2, y, x - 1, y); }, [&] { return between(x, y, x + 1, y); }))
                out.push_back({sx, sy, sx, static_cast<int16_t>(y + 1)});
            if (decide(holes.taken(x, y), holes.taken(x, y - 1), [&] { return between(x, y - 1, x, y); },
                       [&] { return between(x, y - 2, x, y - 1); }, [&] { return between(x, y, x, y + 1); }))
                out.push_back({sx, sy, static_cast<int16_t>(x + 1), sy});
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
