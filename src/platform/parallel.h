#pragma once
// Independent pieces of one job spread over the machine's cores.

#include <cstddef>
#include <functional>

namespace vantix::platform {

// Calls work(i) for every i below count, on the calling thread and up to maxThreads - 1 more (never
// more than the cores), and returns when all are done. Pieces must not depend on one another. An
// exception from a piece stops no other; the one from the lowest index is rethrown at the end.
void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work, unsigned maxThreads = 4);

}  // namespace vantix::platform
