#include "ImportColours.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>
#include <thread>

#include "catalogue/ColourDifference.h"
#include "model/LargePages.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

// x' = round(x * x / 255); x * x / 255 never ends in a half, so every
// distance is an exact integer.
const std::array<int16_t, 256>& scaledTable() {
    static const std::array<int16_t, 256> table = [] {
        std::array<int16_t, 256> t{};
        for (int x = 0; x < 256; ++x) t[x] = static_cast<int16_t>(roundHalfEven(x * (x / 255.0)));
        return t;
    }();
    return table;
}

// Near white is matched as the white it stands for.
int32_t matchColour(int32_t p) { return p == kNearWhite ? kEraseWhite : p; }

// The import's distance from one colour to a list of candidates at once.
class PlainMatcher {
public:
    PlainMatcher(const ImportCandidates& c, bool onlyUsed) {
        const auto& sq = scaledTable();
        for (int i = 1; i <= c.N(); ++i) {
            if (onlyUsed && !c.used[i]) continue;
            index_.push_back(static_cast<int16_t>(i));
            r_.push_back(sq[RedOf(c.colour[i])]);
            g_.push_back(sq[GreenOf(c.colour[i])]);
            b_.push_back(sq[BlueOf(c.colour[i])]);
        }
        d_.resize(index_.size());
    }

    int16_t nearest(int32_t p) {
        const auto& sq = scaledTable();
        const int16_t pr = sq[RedOf(p)], pg = sq[GreenOf(p)], pb = sq[BlueOf(p)];
        const size_t n = index_.size();
        if (n == 0) return 0;
        // Two plain loops the compiler turns into vector code, then the first
        // position holding the smallest distance.
        int16_t* d = d_.data();
        const int16_t *r = r_.data(), *g = g_.data(), *b = b_.data();
        for (size_t i = 0; i < n; ++i)
            d[i] = static_cast<int16_t>(std::abs(pr - r[i]) + std::abs(pg - g[i]) + std::abs(pb - b[i]));
        int16_t best = 768;
        for (size_t i = 0; i < n; ++i) best = std::min(best, d[i]);
        for (size_t i = 0;; ++i)
            if (d[i] == best) return index_[i];
    }

private:
    std::vector<int16_t> index_, r_, g_, b_, d_;
};

// CIEDE2000 nearest candidate, found without evaluating CIEDE2000 against
// every candidate yet exactly as if it had been: a candidate is skipped only
// when a lower bound of its difference is above the best one found, so every
// candidate that could win or tie is evaluated in full by the same
// DeltaE2000, and the earliest of equal differences wins.
//
// With the lightness, chroma and hue terms tl, tc, th and |RT| < 2:
//   dE00^2 = tl^2 + tc^2 + th^2 + RT tc th >= tl^2 + (1 - |RT| / 2)(tc^2 + th^2)
// and dC'^2 + dH'^2 = (1 + G)^2 da^2 + db^2 (the a'b' plane's own distance).
// |RT| = sin(2 dTheta) RC is below sin 60 degrees times RC, and all but
// nothing when the mean hue is far from blue (275 degrees): when both colours
// have b >= 0 it lies within 0 ... 180. SC, SH and RC grow with the mean
// chroma; SH <= 1 + 0.015 C' 1.93 and SL < 1.75. The bounds are tried from
// the cheapest; each keeps a margin for rounding far above the real error.
// Candidates are sorted by lightness and searched outward from the colour's
// own, so the lightness bound ends each direction.
class PerceptualMatcher {
public:
    PerceptualMatcher(const ImportCandidates& c, bool onlyUsed) {
        for (int i = 1; i <= c.N(); ++i) {
            if (onlyUsed && !c.used[i]) continue;
            const Lab lab = LabOf(c.colour[i]);
            items_.push_back({lab, std::sqrt(lab.a * lab.a + lab.b * lab.b), static_cast<int16_t>(i)});
        }
        std::stable_sort(items_.begin(), items_.end(), [](const Item& x, const Item& y) { return x.lab.L < y.lab.L; });
    }

    int16_t nearest(const Lab& lab) const {
        if (items_.empty()) return 0;
        const double chroma = std::sqrt(lab.a * lab.a + lab.b * lab.b);
        const auto begin = items_.begin(), end = items_.end();
        const auto mid = std::lower_bound(begin, end, lab.L, [](const Item& it, double l) { return it.lab.L < l; });
        // A close candidate first gives the bounds something to cut with: the
        // nearest in CIELAB's plain distance among a few of like lightness.
        auto seed = mid == end ? end - 1 : mid;
        double seedDistance = std::numeric_limits<double>::infinity();
        for (auto it = mid - std::min<std::ptrdiff_t>(mid - begin, kSeedSpan),
                  last = mid + std::min<std::ptrdiff_t>(end - mid, kSeedSpan);
             it != last; ++it) {
            const double d = squared(lab.L - it->lab.L) + squared(lab.a - it->lab.a) + squared(lab.b - it->lab.b);
            if (d < seedDistance) seedDistance = d, seed = it;
        }
        double best = DeltaE2000(lab, seed->lab);
        int16_t bestIndex = seed->index;
        auto consider = [&](const Item& it) {
            if (!mayWin(lab, chroma, it, squared(best) * (1 + kSlack))) return;
            const double d = DeltaE2000(lab, it.lab);
            if (d < best || (d == best && it.index < bestIndex)) best = d, bestIndex = it.index;
        };
        // Beyond this lightness gap nothing can win.
        auto tooFar = [&](const Item& it) { return std::fabs(it.lab.L - lab.L) > kMaxSL * best * (1 + kSlack); };
        for (auto it = mid; it != end && !tooFar(*it); ++it)
            if (it != seed) consider(*it);
        for (auto it = mid; it != begin;) {
            --it;
            if (tooFar(*it)) break;
            if (it != seed) consider(*it);
        }
        return bestIndex;
    }

private:
    static constexpr std::ptrdiff_t kSeedSpan = 12;
    static constexpr double kMaxSL = 1.75;             // SL = 1 + 0.015 l50 / sqrt(20 + l50) < 1.7472
    static constexpr double kMaxT = 1.93;              // 1 + 0.17 + 0.24 + 0.32 + 0.20
    static constexpr double kSin60 = 0.8660254037845;  // a hair above sin 60 degrees
    static constexpr double kWarmRtHalf = 1e-6;        // |RT| / 2 for a mean hue within 0 ... 180
    static constexpr double kPow25_7 = 6103515625.0;   // 25^7
    static constexpr double kSlack = 1e-9;
    static constexpr double kRound = 1e-12;  // relative rounding allowed for in a computed term
    static double squared(double x) { return x * x; }
    static double pow7(double x) {
        const double x2 = x * x;
        return x2 * x2 * x2 * x;
    }
    static double hueDegrees(double b, double a) {
        if (a == 0 && b == 0) return 0;
        const double h = std::atan2(b, a) * (180 / std::numbers::pi);
        return h < 0 ? h + 360 : h;
    }

    struct Item {
        Lab lab;
        double chroma;
        int16_t index;
    };

    // False only when the pair's difference is surely above sqrt(limit2).
    static bool mayWin(const Lab& p, double pChroma, const Item& it, double limit2) {
        const Lab& q = it.lab;
        const double dL = q.L - p.L, da = q.a - p.a, db = q.b - p.b;
        const double cMean = (pChroma + it.chroma) / 2;
        const bool warm = p.b >= 0 && q.b >= 0;
        // Cheapest: G <= 0.5, so SC <= 1 + 0.0675 C.
        const double quickShare = warm ? 1 - kWarmRtHalf : 1 - kSin60;
        if (squared(dL / kMaxSL) + quickShare * (da * da + db * db) / squared(1 + 0.0675 * cMean) > limit2 * (1 + kSlack))
            return false;
        // This pair's G, C', SL, SC, SH and RC.
        const double c7 = pow7(cMean);
        const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + kPow25_7)));
        const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
        const double cp1 = std::sqrt(a1 * a1 + p.b * p.b), cp2 = std::sqrt(a2 * a2 + q.b * q.b);
        const double cpMean = (cp1 + cp2) / 2 * (1 + kRound);
        const double l50 = squared((p.L + q.L) / 2 - 50);
        const double tl2 = squared(dL / (1 + 0.015 * l50 / std::sqrt(20 + l50))) * (1 - kRound);
        const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * kMaxT;
        const double err = kRound * squared(cp1 + cp2 + 1);
        const double dC = std::max(0.0, std::fabs(cp2 - cp1) - kRound * (cp1 + cp2 + 1));
        const double dH2 = std::max(0.0, squared(a2 - a1) + db * db - squared(cp2 - cp1) - err);
        const double terms = squared(dC / sc) + dH2 / squared(sh);
        const double cp7 = pow7(cpMean);
        const double rcHalf = std::sqrt(cp7 / (cp7 + kPow25_7));
        if (tl2 + (1 - (warm ? kWarmRtHalf : kSin60 * rcHalf)) * terms > limit2) return false;
        if (warm) return true;
        // The mean hue as the formula takes it; near its branch points the
        // bound above stands.
        const double h1 = hueDegrees(p.b, a1), h2 = hueDegrees(q.b, a2);
        double hMean = h1 + h2;
        if (cp1 * cp2 != 0) {
            const double gap = std::fabs(h1 - h2);
            if (std::fabs(gap - 180) < 1e-6 || (gap > 180 && std::fabs(h1 + h2 - 360) < 1e-6)) return true;
            if (gap <= 180) hMean /= 2;
            else if (h1 + h2 < 360) hMean = (h1 + h2 + 360) / 2;
            else hMean = (h1 + h2 - 360) / 2;
        }
        const double dTheta = 30 * std::exp(-squared((hMean - 275) / 25));
        const double rtHalf = std::sin(std::min(60.0, 2 * dTheta + 1e-6) * (std::numbers::pi / 180)) * rcHalf;
        return tl2 + (1 - rtHalf * (1 + kRound)) * terms <= limit2;
    }

    std::vector<Item> items_;
};

// Distances between candidates for the closest-pair search, computed once
// per pair when first asked.
class PairDistances {
public:
    PairDistances(const ImportCandidates& c, bool perceptual) : c_(c), perceptual_(perceptual) {
        const size_t n = size_t(c.N()) + 1;
        cache_.assign(n * n, -1.0);
        if (perceptual)
            for (int i = 0; i <= c.N(); ++i) lab_.push_back(LabOf(c.colour[i]));
    }
    double operator()(int k, int j) {
        const size_t n = size_t(c_.N()) + 1;
        double& d = cache_[size_t(k) * n + j];
        if (d < 0)
            d = perceptual_ ? DeltaE2000(lab_[k], lab_[j]) : ImportColourDistance(c_.colour[k], c_.colour[j]);
        return d;
    }

private:
    const ImportCandidates& c_;
    bool perceptual_;
    std::vector<double> cache_;
    std::vector<Lab> lab_;
};

template <typename Distance>
bool reduceOnce(ImportCandidates& c, Distance&& distance) {
    const int start = c.start, n = c.N();
    int64_t total = 0;
    int smallest = 0;
    for (int i = start + 1; i <= n; ++i) {
        if (!c.used[i]) continue;
        total += c.count[i];
        if (c.count[i] < 999 && (smallest == 0 || c.count[i] < c.count[smallest])) smallest = i;
    }
    // S / 100 > count, in integers.
    if (smallest != 0 && total > int64_t(100) * c.count[smallest]) {
        c.used[smallest] = 0;
        return true;
    }
    std::vector<int> usedList;
    for (int i = 1; i <= n; ++i)
        if (c.used[i]) usedList.push_back(i);
    double best = 768;
    int bj = 0, bk = 0;
    for (int j : usedList) {
        if (j <= start) continue;
        for (int k : usedList) {
            if (k == j) continue;
            const double d = distance(k, j);
            if (d < best) best = d, bj = j, bk = k;
        }
    }
    if (bj == 0) return false;
    if (c.count[bk] < c.count[bj] && bk > start) {
        c.used[bk] = 0;
        c.count[bj] += c.count[bk];
        c.count[bk] = 0;
    } else {
        c.used[bj] = 0;
        c.count[bk] += c.count[bj];
        c.count[bj] = 0;
    }
    return true;
}

// The distinct colours of a picture (near white counted as white, erased
// pixels left out), each with its pixel count, and each pixel's colour slot.
struct DistinctColours {
    std::vector<int32_t> colour;
    std::vector<int64_t> pixels;
    std::vector<int32_t> slotOfPixel;  // -1 where erased

    explicit DistinctColours(const ImportImage& picture) {
        reserveLarge(slotOfPixel, picture.pixels.size());
        slotOfPixel.resize(picture.pixels.size());
        size_t capacity = 1 << 12;
        std::vector<uint32_t> keys(capacity, 0);  // colour + 1, 0 = free
        std::vector<int32_t> slots(capacity, 0);
        auto hash = [](uint32_t k) { return static_cast<size_t>((k * 0x9E3779B1u) >> 8); };
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            const int32_t p = picture.pixels[i];
            if (p == kEraseWhite) {
                slotOfPixel[i] = -1;
                continue;
            }
            const uint32_t key = static_cast<uint32_t>(matchColour(p) & 0xFFFFFF) + 1;
            size_t h = hash(key) & (capacity - 1);
            while (keys[h] != 0 && keys[h] != key) h = (h + 1) & (capacity - 1);
            if (keys[h] == 0) {
                keys[h] = key;
                slots[h] = static_cast<int32_t>(colour.size());
                colour.push_back(static_cast<int32_t>(key - 1));
                pixels.push_back(0);
                if (colour.size() * 2 > capacity) {
                    // Grow and re-insert every colour.
                    capacity *= 2;
                    keys.assign(capacity, 0);
                    slots.assign(capacity, 0);
                    for (size_t s = 0; s < colour.size(); ++s) {
                        const uint32_t k = static_cast<uint32_t>(colour[s]) + 1;
                        size_t g = hash(k) & (capacity - 1);
                        while (keys[g] != 0) g = (g + 1) & (capacity - 1);
                        keys[g] = k;
                        slots[g] = static_cast<int32_t>(s);
                    }
                    h = hash(key) & (capacity - 1);
                    while (keys[h] != key) h = (h + 1) & (capacity - 1);
                }
            }
            slotOfPixel[i] = slots[h];
            ++pixels[slots[h]];
        }
    }
};

// Reports a pass's progress by the share of pixels done, once per percent.
class PassProgress {
public:
    PassProgress(const ImportProgress& progress, const char* status, int64_t total)
        : progress_(progress), status_(status), total_(std::max<int64_t>(total, 1)) {
        if (progress_) progress_(status_, 0);
    }
    void advance(int64_t pixels) {
        done_ += pixels;
        const int percent = static_cast<int>(done_ * 100 / total_);
        if (progress_ && percent != last_) progress_(status_, last_ = percent);
    }

private:
    const ImportProgress& progress_;
    const char* status_;
    int64_t total_, done_ = 0;
    int last_ = 0;
};

// Runs `match` for every entry of `asked`, in chunks taken in turn by this
// thread and, for long lists, one more; progress is told from this thread
// only. Each entry is written by exactly one thread.
template <typename Match, typename Pixels>
void matchOnCores(const std::vector<size_t>& asked, const Match& match, const Pixels& pixelsOf, PassProgress& pass) {
    constexpr size_t kChunk = 64;
    std::atomic<size_t> next{0};
    std::atomic<int64_t> helperPixels{0};
    auto work = [&](bool tellProgress) {
        int64_t reported = 0;
        for (;;) {
            const size_t from = next.fetch_add(kChunk);
            if (from >= asked.size()) break;
            int64_t pixels = 0;
            for (size_t i = from; i < std::min(asked.size(), from + kChunk); ++i) {
                match(asked[i]);
                pixels += pixelsOf(asked[i]);
            }
            if (tellProgress) {
                const int64_t helper = helperPixels.load();
                pass.advance(pixels + helper - reported);
                reported = helper;
            } else {
                helperPixels += pixels;
            }
        }
        return reported;
    };
    const bool twoCores = asked.size() >= 4 * kChunk && std::thread::hardware_concurrency() >= 2;
    if (!twoCores) {
        work(true);
        return;
    }
    std::thread helper([&] { work(false); });
    const int64_t reported = work(true);
    helper.join();
    pass.advance(helperPixels.load() - reported);
}

void despeckle(RecolorResult& r, const ImportCandidates& c) {
    const int w = r.preview.width, h = r.preview.height;
    const std::vector<int16_t> before = r.index;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int16_t own = before[size_t(y) * w + x];
            if (own == 0) continue;
            int16_t seen[8];
            int votes[8];
            int kinds = 0;
            bool shared = false;
            for (int dy = -1; dy <= 1 && !shared; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const int16_t k = before[size_t(ny) * w + nx];
                    if (k == 0) continue;
                    if (k == own) {
                        shared = true;
                        break;
                    }
                    int s = 0;
                    while (s < kinds && seen[s] != k) ++s;
                    if (s == kinds) seen[kinds] = k, votes[kinds++] = 0;
                    ++votes[s];
                }
            }
            if (shared || kinds == 0) continue;
            // The most common neighbour colour; the first met in reading order on ties.
            int pick = 0;
            for (int s = 1; s < kinds; ++s)
                if (votes[s] > votes[pick]) pick = s;
            r.index[size_t(y) * w + x] = seen[pick];
            const int32_t colour = c.colour[seen[pick]];
            r.preview.at(x, y) = colour == kEraseWhite ? kNearWhite : colour;
        }
    }
}

// Floyd-Steinberg error diffusion in CIELAB over the used candidates: rows
// top to bottom, even rows left to right and odd rows right to left, so the
// carried error does not pile up on one side. Erased pixels take no part:
// error carried to one is dropped.
void ditherInLab(const ImportImage& picture, const ImportCandidates& c, bool perceptual, RecolorResult& r,
                 PassProgress& pass) {
    const int w = picture.width, h = picture.height;
    std::vector<int16_t> usedIndex;
    std::vector<Lab> labOf(size_t(c.N()) + 1);
    for (int i = 1; i <= c.N(); ++i) {
        labOf[i] = LabOf(c.colour[i]);
        if (c.used[i]) usedIndex.push_back(static_cast<int16_t>(i));
    }
    if (usedIndex.empty() || w <= 0) return;
    std::optional<PerceptualMatcher> perceptualMatcher;
    if (perceptual) perceptualMatcher.emplace(c, true);
    auto nearest = [&](const Lab& want) -> int16_t {
        if (perceptualMatcher) return perceptualMatcher->nearest(want);
        double best = std::numeric_limits<double>::infinity();
        int16_t bestIndex = usedIndex.front();
        for (int16_t k : usedIndex) {
            const Lab& q = labOf[k];
            const double d = (q.L - want.L) * (q.L - want.L) + (q.a - want.a) * (q.a - want.a) +
                             (q.b - want.b) * (q.b - want.b);
            if (d < best) best = d, bestIndex = k;
        }
        return bestIndex;
    };
    // The error carried to this row and to the next, with a column of room
    // at either end for what falls off the picture.
    std::vector<Lab> here(size_t(w) + 2), below(size_t(w) + 2);
    auto carry = [](Lab& to, const Lab& error, double share) {
        to.L += error.L * share, to.a += error.a * share, to.b += error.b * share;
    };
    // Pictures repeat their colours: each one's CIELAB is worked out once.
    int32_t lastColour = -1;
    Lab lastLab;
    for (int y = 0; y < h; ++y) {
        std::fill(below.begin(), below.end(), Lab{});
        const bool leftToRight = y % 2 == 0;
        const int ahead = leftToRight ? 1 : -1;
        int64_t rowPixels = 0;
        for (int step = 0; step < w; ++step) {
            const int x = leftToRight ? step : w - 1 - step;
            const size_t i = size_t(y) * w + x;
            const int32_t p = picture.pixels[i];
            if (p == kEraseWhite) continue;
            ++rowPixels;
            if (p != lastColour) lastColour = p, lastLab = LabOf(matchColour(p));
            const Lab& carried = here[size_t(x) + 1];
            const Lab want{std::clamp(lastLab.L + carried.L, 0.0, 100.0), std::clamp(lastLab.a + carried.a, -128.0, 128.0),
                           std::clamp(lastLab.b + carried.b, -128.0, 128.0)};
            const int16_t k = nearest(want);
            r.index[i] = k;
            r.preview.pixels[i] = c.colour[k] == kEraseWhite ? kNearWhite : c.colour[k];
            const Lab error{want.L - labOf[k].L, want.a - labOf[k].a, want.b - labOf[k].b};
            const size_t at = size_t(x) + 1;
            carry(here[at + ahead], error, 7.0 / 16);
            carry(below[at - ahead], error, 3.0 / 16);
            carry(below[at], error, 5.0 / 16);
            carry(below[at + ahead], error, 1.0 / 16);
        }
        std::swap(here, below);
        pass.advance(rowPixels);
    }
}

}  // namespace

int ImportColourDistance(int32_t a, int32_t b) {
    const auto& sq = scaledTable();
    return std::abs(sq[RedOf(a)] - sq[RedOf(b)]) + std::abs(sq[GreenOf(a)] - sq[GreenOf(b)]) +
           std::abs(sq[BlueOf(a)] - sq[BlueOf(b)]);
}

int ImportCandidates::usedCount() const {
    int u = 0;
    for (int i = 1; i <= N(); ++i) u += used[i] ? 1 : 0;
    return u;
}

int16_t NearestCandidate(const ImportCandidates& c, int32_t p, bool onlyUsed) {
    int best = 768;
    int16_t bestIndex = 0;
    for (int i = 1; i <= c.N(); ++i) {
        if (onlyUsed && !c.used[i]) continue;
        const int d = ImportColourDistance(c.colour[i], p);
        if (d < best) best = d, bestIndex = static_cast<int16_t>(i);
    }
    return bestIndex;
}

int16_t NearestCandidatePerceptual(const ImportCandidates& c, int32_t p, bool onlyUsed) {
    return PerceptualMatcher(c, onlyUsed).nearest(LabOf(p));
}

void ReduceColors(ImportCandidates& c) {
    reduceOnce(c, [&](int k, int j) { return double(ImportColourDistance(c.colour[k], c.colour[j])); });
}

std::string CheckMaximumColors(int maxColors, int fixedCount, bool useEditBox) {
    if (maxColors <= 0) return "Pattern must contain at least one color";
    if (maxColors > 100) return "Pattern can contain no more than 100 colors";
    if (useEditBox && maxColors < fixedCount)
        return "You must import to at least the " + std::to_string(fixedCount) + " colors in your current palette";
    return {};
}

RecolorResult RecolorImage(const ImportImage& picture, ImportCandidates& c, const RecolorOptions& options,
                           const ImportProgress& progress) {
    for (int i = c.start + 1; i <= c.N(); ++i) c.used[i] = 0, c.count[i] = 0;
    RecolorResult result;
    result.preview.width = picture.width, result.preview.height = picture.height;
    reserveLarge(result.preview.pixels, picture.pixels.size());
    result.preview.pixels.assign(picture.pixels.size(), kEraseWhite);
    reserveLarge(result.index, picture.pixels.size());
    result.index.assign(picture.pixels.size(), 0);

    // Every answer depends only on the colour, so each distinct colour is
    // matched once.
    const DistinctColours distinct(picture);
    int64_t live = 0;
    for (int64_t n : distinct.pixels) live += n;
    std::vector<Lab> labs;
    if (options.perceptual) {
        labs.reserve(distinct.colour.size());
        for (int32_t colour : distinct.colour) labs.push_back(LabOf(colour));
    }
    // `earlier` holds the first pass's answers, or is empty in the first pass.
    auto nearestOf = [&](bool onlyUsed, const std::vector<int16_t>& earlier) {
        std::vector<int16_t> answer(distinct.colour.size(), 0);
        PassProgress pass(progress, onlyUsed ? "Reducing colors" : "Applying Floss Palette", live);
        if (options.perceptual) {
            const PerceptualMatcher m(c, onlyUsed);
            // The earliest nearest of all candidates, when still used, is
            // also the earliest nearest of the used ones.
            std::vector<size_t> asked;
            for (size_t s = 0; s < distinct.colour.size(); ++s) {
                if (!earlier.empty() && earlier[s] != 0 && c.used[earlier[s]]) answer[s] = earlier[s];
                else asked.push_back(s);
            }
            int64_t kept = live;
            for (size_t s : asked) kept -= distinct.pixels[s];
            pass.advance(kept);
            matchOnCores(asked, [&](size_t s) { answer[s] = m.nearest(labs[s]); },
                         [&](size_t s) { return distinct.pixels[s]; }, pass);
        } else {
            PlainMatcher m(c, onlyUsed);
            for (size_t s = 0; s < distinct.colour.size(); ++s) {
                answer[s] = m.nearest(distinct.colour[s]);
                pass.advance(distinct.pixels[s]);
            }
        }
        return answer;
    };

    const std::vector<int16_t> first = nearestOf(false, {});
    for (size_t s = 0; s < first.size(); ++s) {
        if (first[s] == 0) continue;
        c.used[first[s]] = 1;
        c.count[first[s]] += static_cast<int32_t>(distinct.pixels[s]);
    }

    PairDistances pairs(c, options.perceptual);
    for (int u = c.usedCount(); u > options.maxColors; --u)
        if (!reduceOnce(c, pairs)) break;

    if (options.dither) {
        PassProgress pass(progress, "Reducing colors", live);
        ditherInLab(picture, c, options.perceptual, result, pass);
    } else {
        const std::vector<int16_t> second = nearestOf(true, first);
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            const int32_t slot = distinct.slotOfPixel[i];
            if (slot < 0) continue;
            const int16_t k = second[slot];
            if (k == 0) continue;
            result.index[i] = k;
            result.preview.pixels[i] = c.colour[k] == kEraseWhite ? kNearWhite : c.colour[k];
        }
    }

    if (options.despeckle) despeckle(result, c);
    result.stitches.assign(size_t(c.N()) + 1, 0);
    for (int16_t k : result.index) ++result.stitches[k];
    result.stitches[0] = 0;
    if (options.despeckle || options.dither) {
        // A colour no stitch keeps leaves the used set.
        for (int i = c.start + 1; i <= c.N(); ++i)
            if (c.used[i] && result.stitches[i] == 0) c.used[i] = 0;
    }
    if (progress) progress("", 100);
    return result;
}

}  // namespace gemo
