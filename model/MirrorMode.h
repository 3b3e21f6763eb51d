#pragma once
// Mirror mode: every stitch the stitch tools place is placed a second time,
// reflected about a vertical (kind 1) or horizontal (kind 2) axis through a
// chosen square. Tent and reverse tent swap; back stitches keep their
// direction; French knots move to the mirrored point.
#include <cstdint>

#include "model/StitchRecord.h"

namespace gemo {

class Pattern;

enum MirrorKind : int16_t { MIRROR_VERTICAL = 1, MIRROR_HORIZONTAL = 2 };

class MirrorMode {
public:
    // Turning the mode on always clears the axis, so the first stitch placed
    // (or a right click) fixes it.
    void MirrorOn(int16_t kind);
    void MirrorOff() { active_ = false; }
    void SetMirrorAxis(int32_t column, int32_t row) { x0_ = column, y0_ = row; }

    bool isActive() const { return active_; }
    int16_t kind() const { return kind_; }
    int32_t axisColumn() const { return x0_; }
    int32_t axisRow() const { return y0_; }

    StitchRecord MirrorRecord(const StitchRecord& r);
    // Places the mirror image of stitch `index`; returns its index, or 0 when
    // the image falls outside the design.
    int32_t PlaceMirrorStitch(Pattern& pattern, int32_t index);

private:
    bool active_ = false;
    int16_t kind_ = MIRROR_VERTICAL;
    int32_t x0_ = 0, y0_ = 0;
};

}  // namespace gemo
