#pragma once
#include <cstdint>

namespace gemo {

// Stitch kinds. A tent stitch runs from its lower-left square to the
// upper-right one; back stitches run right or down; a Gobelin stitch starts
// at its left (or upper) end.
enum StitchType : int16_t {
    STITCH_TENT = 1,
    STITCH_RTENT = 2,
    STITCH_HORZ = 3,
    STITCH_VERT = 4,
    STITCH_LONG = 5,
    STITCH_FKNOT = 8,
    STITCH_CUSTOM = 13,  // selects the custom stitch tool; never stored
};

struct StitchRecord {
    int16_t StartX = 0;
    int16_t StartY = 0;
    int16_t StartGP = 0;
    int16_t EndX = 0;
    int16_t EndY = 0;
    int16_t EndGP = 0;
    uint8_t PalIndex = 0;
    int16_t IsDeleted = 0;  // -1 deleted (waits for the next purge), 0 live
    int16_t StitchType = 0;

    bool operator==(const StitchRecord&) const = default;
};

struct CutLineRecord {
    int16_t StartX = 0;
    int16_t StartY = 0;
    int16_t EndX = 0;
    int16_t EndY = 0;

    bool operator==(const CutLineRecord&) const = default;
};

// Where a removed stitch stood in the stitch list: its slot while the list
// keeps its arrangement (`stamp`), else after the live stitch on the squares
// `predecessor` (at the front when `first`). The order of the list is the
// order stitches are drawn in and saved, so undo puts a stitch back there.
struct StitchPlace {
    int32_t slot = 0;
    uint64_t stamp = 0;
    uint64_t predecessor = 0;
    bool first = true;
};

// Told about every stitch the pattern stores or removes (with its slot), so
// an undo step can take the change back.
struct StitchChangeRecorder {
    virtual ~StitchChangeRecorder() = default;
    virtual void RecordStitchChange(const StitchRecord& record, bool added, int32_t slot) = 0;
};

}  // namespace gemo
