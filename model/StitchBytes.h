#pragma once
// The stitch records of a design's bytes as a save writes them: the stitch
// list (a count, then 17-byte records) stands just before the cut-line list
// (a count, then 8-byte records), which ends the file.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "model/BinaryIO.h"
#include "model/Pattern.h"

namespace gemo {

inline StitchRecord loadStitchRecord(const unsigned char* at) {
    StitchRecord r;
    r.StartX = loadI16(at);
    r.StartY = loadI16(at + 2);
    r.StartGP = loadI16(at + 4);
    r.EndX = loadI16(at + 6);
    r.EndY = loadI16(at + 8);
    r.EndGP = loadI16(at + 10);
    r.PalIndex = at[12];
    r.IsDeleted = loadI16(at + 13);
    r.StitchType = loadI16(at + 15);
    return r;
}

inline void storeStitchRecord(unsigned char* at, const StitchRecord& r) {
    storeI16(at, r.StartX);
    storeI16(at + 2, r.StartY);
    storeI16(at + 4, r.StartGP);
    storeI16(at + 6, r.EndX);
    storeI16(at + 8, r.EndY);
    storeI16(at + 10, r.EndGP);
    at[12] = r.PalIndex;
    storeI16(at + 13, r.IsDeleted);
    storeI16(at + 15, r.StitchType);
}

// Where the stitch count stands in the bytes of a design holding `live`
// stitches and `cuts` cut lines; the records follow it. Throws when the bytes
// are too short or the count there is another.
inline size_t stitchCountOffset(const std::vector<unsigned char>& bytes, size_t live, size_t cuts) {
    const size_t tail = 4 + cuts * Pattern::kCutLineRecordSize + live * Pattern::kStitchRecordSize + 4;
    if (bytes.size() < tail) throw std::runtime_error("damaged design");
    const size_t at = bytes.size() - tail;
    const uint32_t count = static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    if (count != live) throw std::runtime_error("damaged design");
    return at;
}

}  // namespace gemo
