#pragma once
// Colour mapping of the picture import: the import's colour distance, the
// candidate yarns, the nearest candidate, the reduction to a maximum number
// of colours and the recolouring of a picture. Plain C++; pictures are
// row-major lists of colours 0x00BBGGRR.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/Colour.h"

namespace gemo {

// Erased pixels become no stitch; real white is kept as near white so that
// only erased pixels are pure white.
inline constexpr int32_t kEraseWhite = RGB(255, 255, 255);
inline constexpr int32_t kNearWhite = RGB(247, 247, 247);

struct ImportImage {
    int width = 0, height = 0;
    std::vector<int32_t> pixels;  // row-major

    ImportImage() = default;
    ImportImage(int w, int h, int32_t fill = kEraseWhite) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    int32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    int32_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
};

// Sum over red, green and blue of |a'- b'| with x' = round(x * x / 255):
// 0 to 765, bright differences weigh more than dark ones.
int ImportColourDistance(int32_t a, int32_t b);

// The yarns a picture may be mapped to, 1-based (element 0 unused).
// Candidates 1 ... start are fixed: they stay used whatever the reduction does.
struct ImportCandidates {
    int16_t start = 0;
    std::vector<int32_t> colour{0};
    std::vector<uint8_t> used{0};
    std::vector<int32_t> count{0};

    int16_t N() const { return static_cast<int16_t>(colour.size() - 1); }
    void add(int32_t c, bool isUsed = false) {
        colour.push_back(c);
        used.push_back(isUsed ? 1 : 0);
        count.push_back(0);
    }
    int usedCount() const;
};

// The candidate nearest to `p` (first of equal distances), optionally among
// used candidates only; 0 when there is none to consider.
int16_t NearestCandidate(const ImportCandidates& c, int32_t p, bool onlyUsed);

// Removes exactly one candidate after start from the used set: one holding
// under one percent of the pixels (and fewer than 999) is dropped, else the
// closest pair is merged, the smaller count into the larger.
void ReduceColors(ImportCandidates& c);

struct RecolorOptions {
    int maxColors = 30;
    // Match by CIEDE2000 in CIELAB instead of the import's own distance.
    bool perceptual = false;
    // Lone stitches whose colour no neighbour shares take their neighbours'
    // most common colour.
    bool despeckle = false;
    // Error diffusion (Floyd-Steinberg) in CIELAB over the kept yarns, rows
    // taken in turn left to right and right to left: each stitch takes the
    // kept yarn nearest to its pixel plus the error carried to it (by
    // CIEDE2000 when perceptual, else by the plain CIELAB distance), and
    // passes on what that yarn misses. Areas then show the picture's colour
    // on average instead of its nearest yarn.
    bool dither = false;
};

struct RecolorResult {
    ImportImage preview;           // candidate colours, near white for white, erase white where erased
    std::vector<int16_t> index;    // candidate per pixel, 0 where erased
    std::vector<int32_t> stitches; // per candidate (1-based), the pixels it holds in the preview
};

// Called at most about a hundred times per pass with the status text and the
// percentage done.
using ImportProgress = std::function<void(const char* status, int percent)>;

// Maps every pixel to its nearest candidate, reduces the used candidates to
// `maxColors` and recolours the picture with the nearest used one. Marks the
// candidates' used flags and counts.
RecolorResult RecolorImage(const ImportImage& picture, ImportCandidates& c, const RecolorOptions& options,
                           const ImportProgress& progress = {});

// Whether `maxColors` may be asked for: an empty text, or the message.
std::string CheckMaximumColors(int maxColors, int fixedCount, bool useEditBox);

// Exposed for tests: the CIEDE2000 nearest candidate (first of equal
// distances), considering only used ones when asked.
int16_t NearestCandidatePerceptual(const ImportCandidates& c, int32_t p, bool onlyUsed);

}  // namespace gemo
