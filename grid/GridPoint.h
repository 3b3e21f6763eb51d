#pragma once
// Square edges and the named points (GP codes) of a square, in twips. Every
// surface converts squares to positions through these, so adjacent squares
// share their edges exactly.
#include <cstdint>

namespace gemo {

struct TwipsPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const TwipsPoint&) const = default;
};

// One square's extent along one axis.
struct AxisEdges {
    int32_t lo = 0;   // left or top edge
    int32_t hi = 0;   // right or bottom edge
    int32_t mid = 0;  // centre
    bool operator==(const AxisEdges&) const = default;
};

// GP codes 1-17: corners, edge midpoints, centre and quarter points.
enum GridPointCode : int16_t {
    GP_TOPLEFT = 1, GP_TOP = 2, GP_TOPRIGHT = 3,
    GP_LEFT = 4, GP_CENTRE = 5, GP_RIGHT = 6,
    GP_BOTTOMLEFT = 7, GP_BOTTOM = 8, GP_BOTTOMRIGHT = 9,
    GP_QUARTER_UL = 10, GP_QUARTER_U = 11, GP_QUARTER_UR = 12,
    GP_QUARTER_L = 13, GP_QUARTER_R = 14,
    GP_QUARTER_LL = 15, GP_QUARTER_D = 16, GP_QUARTER_LR = 17,
};

// Twips to device pixels, rounded half to even.
int32_t TwipsToPixels(double twips, double twipsPerPixel);

// Moves a twips position down to a whole pixel boundary.
int32_t SnapToPixel(int32_t v, double twipsPerPixel);

// Edges of square `index` (1-based) whose exact size is `size` twips.
AxisEdges SquareEdges(int32_t index, double size, int32_t offset, double twipsPerPixel);

// The point of a square for a GP code; (0, 0) for an unknown code.
TwipsPoint PointOfGP(const AxisEdges& horizontal, const AxisEdges& vertical, int gp);

// Remembers the last square edges per axis. The key holds every input, so a
// hit is always the value a fresh computation would give.
class GridPointMemo {
public:
    AxisEdges edges(int axis, int32_t index, double size, int32_t offset, double twipsPerPixel);
    void clear();

private:
    struct Entry {
        bool valid = false;
        int32_t index = 0, offset = 0;
        double size = 0, tpp = 0;
        AxisEdges edges;
    };
    Entry entries_[2];
};

}  // namespace gemo
