#pragma once
// zlib compression of whole-design snapshots kept in memory by the undo history.
#include <vector>

namespace gemo {

using ByteBuffer = std::vector<unsigned char>;

// Fast deflate; the original size travels in front of the data.
ByteBuffer compressBytes(const ByteBuffer& plain);
// Throws std::runtime_error when the data is damaged.
ByteBuffer decompressBytes(const ByteBuffer& packed);

}  // namespace gemo
