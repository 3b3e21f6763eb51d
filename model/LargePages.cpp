#include "model/LargePages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace gemo {

void prepareLargeBuffer(const void* data, size_t bytes) {
    constexpr size_t kWorthIt = size_t{256} << 10;
    if (!data || bytes < kWorthIt) return;
    const auto begin = reinterpret_cast<uintptr_t>(data);
#ifdef MADV_HUGEPAGE
    // Only whole large pages inside the buffer: a page shared with other
    // allocations is left as it is.
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    const uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    // Maps the pages as a write to each would, without writing: one request
    // instead of a fault per page. A refusal (an older system) leaves the
    // pages to be mapped as they are first written.
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t from = begin & ~(page - 1);
    ::madvise(reinterpret_cast<void*>(from), begin + bytes - from, MADV_POPULATE_WRITE);
#endif
}

}  // namespace gemo
