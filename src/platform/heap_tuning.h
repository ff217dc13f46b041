#pragma once
// Process-wide heap preparation for short-lived runs that build a whole project model at once.

#include <cstddef>

namespace vantix::platform {

// Lets the next `bytes` of heap growth come in huge pages where the system offers them on request
// (transparent huge pages in "madvise" mode), so that building a large model does not take one
// page fault per 4 KiB. Does nothing where that is not available. Call it once, early.
void PrepareHeapForLargeModels(std::size_t bytes);

// Room for a run over a project of a few million lines.
inline constexpr std::size_t kLargeModelHeapBytes = std::size_t{512} << 20;

}  // namespace vantix::platform
