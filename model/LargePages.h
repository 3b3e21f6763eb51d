#pragma once
// Large buffers that are filled at once from start to end (a file read whole,
// the bytes of a save, the stitch list and its index of a big design) are
// mapped in one request, on the system's large pages where it offers them,
// before they are written: faulting in four-kilobyte pages one by one costs
// more than reading the file itself.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace gemo {

// Prepares [data, data + bytes), about to be written whole: large pages for
// the whole ones it covers, and every page mapped at once. Does nothing for
// small buffers or where the system offers neither; the contents are
// unchanged either way.
void prepareLargeBuffer(const void* data, size_t bytes);

// Room for n elements in all; the storage up to the n-th element is prepared
// as above. A vector that must grow takes at least twice its capacity, so
// asking again and again for a little more stays linear.
template <typename T>
void reserveLarge(std::vector<T>& v, size_t n) {
    if (n <= v.capacity()) return;
    v.reserve(std::max(n, std::min(v.capacity() * 2, v.max_size())));
    prepareLargeBuffer(v.data(), n * sizeof(T));
}

}  // namespace gemo
