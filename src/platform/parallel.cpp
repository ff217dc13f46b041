/*
 * Runs independent indexed pieces on the calling thread and on helper threads, all taking indices
 * from one atomic counter until none is left. It then joins the helpers and rethrows the exception
 * recorded at the lowest index.
 */
#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace vantix::platform {

void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work, unsigned maxThreads) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // For example, count 10 with 8 cores and maxThreads 4 gives 4 threads, 3 helpers plus the
    // caller; count 0 gives 0 and nothing runs.
    const std::size_t threads = std::min({count, cores, static_cast<std::size_t>(std::max(1u, maxThreads))});
    // One slot per index, written only by the thread that took that index, so no lock is needed.
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next{0};
    auto drain = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(drain);
        } catch (const std::system_error&) {
            // Any helpers already started, together with the caller, finish every index.
            break;  // fewer threads, same work
        }
    }
    drain();
    // Joins every helper before the failures are read.
    helpers.clear();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace vantix::platform
