#include "platform/heap_tuning.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#endif

namespace vantix::platform {

#if defined(__linux__) && defined(__GLIBC__)

void PrepareHeapForLargeModels(std::size_t bytes) {
    constexpr std::size_t kHugePage = 2 * 1024 * 1024;
    constexpr std::size_t kDefaultMmapThreshold = 128 * 1024;
    // Grow the heap once by `bytes` and keep the room: the block is taken from the heap proper
    // (not a separate mapping) and freeing it must not give it back to the system.
    if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes + kHugePage)) == 0) return;
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes + kHugePage));
    void* block = std::malloc(bytes);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kDefaultMmapThreshold));
    if (!block) return;
    auto start = (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
    auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kHugePage - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    std::free(block);
}

#else

void PrepareHeapForLargeModels(std::size_t) {}

#endif

}  // namespace vantix::platform
