/*
 * Packs a buffer with zlib at level 1 behind an 8-byte little-endian copy of its plain size;
 * unpacking allocates exactly that size and refuses data that does not fill it.
 */
#include "model/Compress.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace gemo {

ByteBuffer compressBytes(const ByteBuffer& plain) {
    const uint64_t size = plain.size();
    // compressBound is the worst case; the buffer is cut to the real size afterwards.
    uLongf bound = compressBound(static_cast<uLong>(plain.size()));
    ByteBuffer out(8 + bound);
    for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(size >> (8 * i));
    // Level 1: a million-stitch design packs in a fraction of a second and
    // still shrinks several times over.
    if (compress2(out.data() + 8, &bound, plain.data(), static_cast<uLong>(plain.size()), 1) != Z_OK)
        throw std::runtime_error("compression failed");
    out.resize(8 + bound);
    out.shrink_to_fit();
    return out;
}

ByteBuffer decompressBytes(const ByteBuffer& packed) {
    if (packed.size() < 8) throw std::runtime_error("damaged snapshot");
    uint64_t size = 0;
    for (int i = 0; i < 8; ++i) size |= static_cast<uint64_t>(packed[i]) << (8 * i);
    ByteBuffer out(size);
    uLongf length = static_cast<uLongf>(size);
    // A stream that decodes to fewer bytes than its header announced counts as damaged too.
    if (uncompress(out.data(), &length, packed.data() + 8, static_cast<uLong>(packed.size() - 8)) != Z_OK ||
        length != size)
        throw std::runtime_error("damaged snapshot");
    return out;
}

}  // namespace gemo
