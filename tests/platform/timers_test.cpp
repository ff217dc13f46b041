/*
 * Tests the headless timers on a manual clock. Advance moves time and runs the callbacks that fall
 * due, Fire runs one timer at once, and KillTimer can remove a timer even from inside its own
 * callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/timers.h"

namespace vantix::platform {
namespace {

TEST(HeadlessTimers, FireOncePerElapsedIntervalInTimeOrder) {
    HeadlessTimers timers;
    std::vector<std::string> fired;
    const int fast = timers.SetTimer(75, [&] { fired.push_back("fast@" + std::to_string(timers.Now())); });
    const int slow = timers.SetTimer(250, [&] { fired.push_back("slow@" + std::to_string(timers.Now())); });
    ASSERT_NE(fast, 0);
    ASSERT_NE(slow, fast);
    // 74 stops one short of the first 75 interval.
    timers.Advance(74);
    EXPECT_TRUE(fired.empty());
    // Now reaches 299. The fast timer fires at 75, 150 and 225 and the slow one at 250, in time
    // order, and Now reads each due time while that callback runs.
    timers.Advance(225);
    EXPECT_EQ(fired, (std::vector<std::string>{"fast@75", "fast@150", "fast@225", "slow@250"}));
    EXPECT_EQ(timers.Now(), 299);
}

TEST(HeadlessTimers, CallbackMayKillItsOwnTimer) {
    HeadlessTimers timers;
    int count = 0;
    int id = 0;
    // The callback captures id by reference, so it sees the value assigned here and can kill its
    // own timer.
    id = timers.SetTimer(250, [&] {
        ++count;
        EXPECT_TRUE(timers.KillTimer(id));
    });
    // 1000 would cover four intervals, but the kill in the first run leaves one.
    timers.Advance(1000);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(timers.RunningCount(), 0u);
    EXPECT_FALSE(timers.KillTimer(id));
    EXPECT_FALSE(timers.Fire(id));
}

TEST(HeadlessTimers, FireRunsOneTimerAtOnce) {
    HeadlessTimers timers;
    int count = 0;
    const int id = timers.SetTimer(1000, [&] { ++count; });
    EXPECT_TRUE(timers.Fire(id));
    EXPECT_EQ(count, 1);
    // A null callback gets 0, the value the first test rules out as a real timer id.
    EXPECT_EQ(timers.SetTimer(10, nullptr), 0);
}

}  // namespace
}  // namespace vantix::platform
