#include <gtest/gtest.h>

#include <thread>

#include "game/toolkit/helpers/WallClock.h"
#include "tests/game/toolkit/ToolkitFixture.h"

namespace toolkittest {
namespace {

using Runtime::WallClock;

class WallClockTest : public ToolkitTest {};

// A replayed run must see the same pacing and level times however fast the machine plays it.
TEST_F(WallClockTest, FollowingGameTimeCountsThePlayedSecondsNotTheWallsOnes) {
    WallClock::FollowGameTime();
    const WallClock::TimePoint start = WallClock::Now();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(WallClock::Now(), start);  // no frame, no time
    TickSeconds(90.0f);
    const std::chrono::duration<double> played = WallClock::Now() - start;
    EXPECT_NEAR(played.count(), 90.0, 1e-3);
}

}  // namespace
}  // namespace toolkittest
