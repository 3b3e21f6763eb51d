/*
 * Reflects stitches about an axis that MirrorOn clears and that SetMirrorAxis or the first
 * mirrored stitch sets, then places the reflected copy in the pattern.
 */
#include "model/MirrorMode.h"

#include "model/Pattern.h"

namespace gemo {

void MirrorMode::MirrorOn(int16_t kind) {
    MirrorOff();
    x0_ = y0_ = 0;
    kind_ = kind;
    active_ = true;
}

StitchRecord MirrorMode::MirrorRecord(const StitchRecord& r) {
    // An axis column of 0 counts as unset, so the first stitch mirrored after MirrorOn fixes
    // column and row at its start square. A coordinate reflects to 2 × axis − coordinate: with
    // axis row 10, row 7 becomes 13.
    if (x0_ == 0) x0_ = r.StartX, y0_ = r.StartY;
    StitchRecord m = r;
    const bool knot = r.StitchType == STITCH_FKNOT;
    if (kind_ == MIRROR_HORIZONTAL) {
        m.StartY = static_cast<int16_t>(2 * y0_ - r.StartY);
        m.EndY = static_cast<int16_t>(2 * y0_ - r.EndY);
        // Knot positions 1–3 and 7–9 trade places; positions 4–6 stay.
        if (knot && (r.StartGP <= 3 || r.StartGP >= 7) && r.StartGP >= 1 && r.StartGP <= 9)
            m.StartGP = static_cast<int16_t>(r.StartGP <= 3 ? r.StartGP + 6 : r.StartGP - 6);
    } else if (kind_ == MIRROR_VERTICAL) {
        m.StartX = static_cast<int16_t>(2 * x0_ - r.StartX);
        m.EndX = static_cast<int16_t>(2 * x0_ - r.EndX);
        // Positions 1, 4, 7 and 3, 6, 9 trade places; 2, 5, 8 stay.
        if (knot && (r.StartGP == 1 || r.StartGP == 4 || r.StartGP == 7))
            m.StartGP = static_cast<int16_t>(r.StartGP + 2);
        else if (knot && (r.StartGP == 3 || r.StartGP == 6 || r.StartGP == 9))
            m.StartGP = static_cast<int16_t>(r.StartGP - 2);
    }
    return m;
}

int32_t MirrorMode::PlaceMirrorStitch(Pattern& pattern, int32_t index) {
    const StitchRecord m = MirrorRecord(pattern.stitch(index));
    if (m.StitchType == STITCH_FKNOT) return pattern.SetStitchByType(STITCH_FKNOT, m.StartX, m.StartY, m.StartGP, m.PalIndex);
    int16_t sx = m.StartX, sy = m.StartY, ex = m.EndX, ey = m.EndY;
    return pattern.SetLongStitch(sx, sy, ex, ey, m.PalIndex);
}

}  // namespace gemo
