#include "editing/BlockTransform.h"

#include <cstdlib>
#include <utility>

#include "model/Rounding.h"

namespace gemo {

BoxRect TransformedBox(const BoxRect& box, int16_t kind) {
    if (kind != ROTATE_90 && kind != ROTATE_270) return box;
    const int w0 = box.width(), h0 = box.height();
    const int W = h0, H = w0;
    const auto top = static_cast<int16_t>(roundHalfEven(box.Top - (H - W) / 2.0));
    const auto left = static_cast<int16_t>(roundHalfEven(box.Left - (W - H) / 2.0));
    return {left, top, static_cast<int16_t>(left + W - 1), static_cast<int16_t>(top + H - 1)};
}

void TransformSquare(int16_t kind, int16_t W, int16_t H, int16_t& x, int16_t& y) {
    const int ox = x, oy = y;
    int nx = ox, ny = oy;
    switch (kind) {
    case ROTATE_90: nx = W - oy + 1, ny = ox; break;
    case ROTATE_180: nx = W - ox + 1, ny = H - oy + 1; break;
    case ROTATE_270: nx = oy, ny = H - ox + 1; break;
    case FLIP_VERTICAL: ny = H - oy + 1; break;
    case FLIP_HORIZONTAL: nx = W - ox + 1; break;
    default: break;
    }
    x = static_cast<int16_t>(nx), y = static_cast<int16_t>(ny);
}

namespace {

// A knot lies midway between its two squares: on one square its centre, on
// two neighbours the bar between them, on two diagonal neighbours the crossing.
// The record names it as a click on the start square would (GP 5, 6, 8, 9 or 3).
bool knotFromSquares(StitchRecord& r) {
    if (std::abs(r.EndX - r.StartX) > 1 || std::abs(r.EndY - r.StartY) > 1) return false;
    if (r.EndX < r.StartX || (r.EndX == r.StartX && r.EndY < r.StartY)) {
        std::swap(r.StartX, r.EndX);
        std::swap(r.StartY, r.EndY);
    }
    if (r.StartX == r.EndX && r.StartY == r.EndY) r.StartGP = 5;
    else if (r.StartY == r.EndY) r.StartGP = 6;
    else if (r.StartX == r.EndX) r.StartGP = 8;
    else r.StartGP = r.EndY > r.StartY ? 9 : 3;
    r.EndGP = 0;
    return true;
}

}  // namespace

std::shared_ptr<Pattern> TransformBlock(const Pattern& block, int16_t kind, int16_t W, int16_t H,
                                        const Pattern& current) {
    auto result = std::make_shared<Pattern>();
    result->Initialize(W, H, current.GetPatternClothCountX(), current.GetPatternClothCountY());
    CopyPalette(current.Pal, result->Pal);
    for (const StitchRecord& s : block.stitches()) {
        if (s.IsDeleted != 0) continue;
        StitchRecord r = s;
        TransformSquare(kind, W, H, r.StartX, r.StartY);
        TransformSquare(kind, W, H, r.EndX, r.EndY);
        if (s.StitchType == STITCH_FKNOT) {
            // A knot whose squares are not neighbours came from elsewhere; it
            // keeps its GP code on the mapped squares.
            knotFromSquares(r);
            result->SetStitch(r.StartX, r.StartY, r.StartGP, r.EndX, r.EndY, r.EndGP, r.PalIndex, STITCH_FKNOT);
        } else {
            result->SetLongStitch(r.StartX, r.StartY, r.EndX, r.EndY, r.PalIndex);
        }
    }
    result->SetChanged(false);
    return result;
}

}  // namespace gemo
