// Work spread over threads: every piece runs once, and a failing piece is reported after the others.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/parallel.h"

namespace vantix::platform {
namespace {

TEST(ForEachInParallel, RunsEveryPieceOnce) {
    for (std::size_t count : {0u, 1u, 7u, 1000u}) {
        std::vector<std::atomic<int>> runs(count);
        ForEachInParallel(count, [&](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i], 1) << "piece " << i << " of " << count;
    }
}

TEST(ForEachInParallel, TheLowestFailingPieceIsRethrownAfterAllRan) {
    std::atomic<int> ran{0};
    try {
        ForEachInParallel(100, [&](std::size_t i) {
            ++ran;
            if (i == 90 || i == 40) throw std::runtime_error("piece " + std::to_string(i));
        });
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "piece 40");
    }
    EXPECT_EQ(ran, 100);
}

}  // namespace
}  // namespace vantix::platform
