/*
 * Checks how a level's frame durations are reduced to a count, a median, a nearest-rank 95th
 * percentile and a maximum, and how those figures are printed. Of feeds the frames in as seconds,
 * while the results are compared in milliseconds. The first test runs a table of sets through
 * Summarize; the second goes through Line, before and after Clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/autoplay/LevelFrameTimes.h"

namespace {

using Player::Autoplay::LevelFrameTimes;

LevelFrameTimes Of(const std::vector<double>& milliseconds) {
    LevelFrameTimes times;
    // Add takes seconds, so 16.0 ms goes in as 0.016 and comes back from Summarize as 16.
    for (double ms : milliseconds) times.Add(ms / 1000.0);
    return times;
}

std::vector<double> SteadyWithOneHitch() {
    std::vector<double> ms(100, 16.0);
    ms.push_back(250.0);
    return ms;
}

TEST(LevelFrameTimesTest, MedianNearestRankPercentileAndLongestOfKnownSets) {
    struct Case {
        const char* what;
        std::vector<double> ms;
        double median, p95, max;
    };
    // An even count averages the two middle frames: 10 and 11 give 10.5. With three frames
    // ceil(0.95 * 3) = 3, so the percentile is the longest frame.
    const Case cases[] = {
        // 1..20: ceil(0.95 * 20) = 19, the 19th smallest.
        {"twenty frames, given out of order",
         {20, 1, 19, 2, 18, 3, 17, 4, 16, 5, 15, 6, 14, 7, 13, 8, 12, 9, 11, 10},
         10.5,
         19,
         20},
        {"an odd count has a middle frame", {16, 17, 40}, 17, 40, 40},
        {"one frame is all three", {33.3}, 33.3, 33.3, 33.3},
        // ceil(0.95 * 101) = 96: the percentile is still a 16 ms frame.
        {"a single hitch shows only in the longest", SteadyWithOneHitch(), 16, 16, 250},
        // ceil(0.95 * 40) = 38: the two slowest frames are the 5 % left out.
        {"the slowest twentieth is left out",
         [] {
             std::vector<double> ms(38, 16.0);
             ms.insert(ms.end(), {100.0, 120.0});
             return ms;
         }(),
         16, 16, 120},
    };
    for (const Case& c : cases) {
        const LevelFrameTimes::Summary s = Of(c.ms).Summarize();
        EXPECT_EQ(s.frames, c.ms.size()) << c.what;
        EXPECT_NEAR(s.medianMs, c.median, 1e-9) << c.what;
        EXPECT_NEAR(s.p95Ms, c.p95, 1e-9) << c.what;
        EXPECT_NEAR(s.maxMs, c.max, 1e-9) << c.what;
    }
}

TEST(LevelFrameTimesTest, TheLineNamesTheLevelAndAnEmptyLevelReadsZero) {
    LevelFrameTimes times = Of({16.0, 17.0, 18.0, 50.0});
    // The median is (17 + 18) / 2 = 17.5, and ceil(0.95 * 4) = 4 makes the 50 ms frame both
    // percentile and maximum.
    EXPECT_EQ(times.Line("Level 3"),
              "FRAMES level=\"Level 3\" frames=4 median_ms=17.5 p95_ms=50.0 max_ms=50.0");
    // The same object is reused for the next level; with no frames left, each figure must print as
    // zero.
    times.Clear();
    EXPECT_EQ(times.Line("Level 4"),
              "FRAMES level=\"Level 4\" frames=0 median_ms=0.0 p95_ms=0.0 max_ms=0.0");
}

}  // namespace
