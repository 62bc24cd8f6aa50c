/*
 * Pins down the behaviour of Random: equal seeds repeat a sequence, the numbers themselves are
 * fixed, and each kind of range keeps its bounds. Float ranges may return either bound, while int
 * ranges leave out the maximum. Each test uses a fixed seed, so the statistical checks give the
 * same result on each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

// One mixed draw sequence, so a change to any of the three derivations shows up.
std::vector<double> Draws(Random& random, int count) {
    // A double holds each float and each of these small ints exactly, so comparing two vectors
    // compares the draws bit for bit.
    std::vector<double> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.Value());
        draws.push_back(random.Range(-10.0f, 10.0f));
        draws.push_back(random.Range(0, 1000));
    }
    return draws;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    Random a(42);
    Random b(42);
    EXPECT_EQ(Draws(a, 100), Draws(b, 100));
}

TEST(RandomTest, SeedRestartsTheSequence) {
    Random random(7);
    const auto first = Draws(random, 20);
    Draws(random, 5);
    random.Seed(7);
    EXPECT_EQ(Draws(random, 20), first);
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
    Random a(1);
    Random b(2);
    EXPECT_NE(Draws(a, 20), Draws(b, 20));
}

// Replays and shared seeds depend on these exact numbers on every platform and compiler.
TEST(RandomTest, SequenceIsPinned) {
    Random random(12345);
    const float value = random.Value();
    const float ranged = random.Range(-1.0f, 1.0f);
    const int whole = random.Range(0, 100);
    // The hexadecimal literals name one exact float each, so these comparisons need no tolerance.
    EXPECT_EQ(value, 0x1.6e367ep-2f);    // 0.357629746
    EXPECT_EQ(ranged, -0x1.97c978p-3f);  // -0.19911474
    EXPECT_EQ(whole, 85);
}

TEST(RandomTest, FloatRangeStaysInsideBothBounds) {
    Random random(3);
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Range(-2.5f, 7.0f);
        ASSERT_GE(value, -2.5f);
        ASSERT_LE(value, 7.0f);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
}

TEST(RandomTest, IntRangeExcludesMaxAndReachesEveryOtherValue) {
    Random random(5);
    std::array<int, 5> hits{};
    for (int i = 0; i < 5000; ++i) {
        const int value = random.Range(3, 8);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 8);
        ++hits[static_cast<size_t>(value - 3)];
    }
    for (int count : hits) EXPECT_GT(count, 800);  // each of the 5 is about 1000
}

TEST(RandomTest, IntRangeIsEvenAcrossBuckets) {
    Random random(11);
    std::array<int, 10> hits{};
    constexpr int Draws = 100000;
    for (int i = 0; i < Draws; ++i) ++hits[static_cast<size_t>(random.Range(0, 10))];
    for (int count : hits) {
        // Worked left to right in ints: 100000 / 10 * 95 / 100 is 9500, and the upper bound is
        // 10500, so a bucket may stray 5% from its 10000.
        EXPECT_GT(count, Draws / 10 * 95 / 100);
        EXPECT_LT(count, Draws / 10 * 105 / 100);
    }
}

TEST(RandomTest, DegenerateRanges) {
    Random random(9);
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed int range yields its first argument; reversed float bounds, below,
    // still give a value between the two.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-3, -2), -3);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
    for (int i = 0; i < 1000; ++i) {
        const float swapped = random.Range(3.0f, 1.0f);
        ASSERT_GE(swapped, 1.0f);
        ASSERT_LE(swapped, 3.0f);
        // The width of this range does not fit in an int, and that of the float range below,
        // 6.8e38, exceeds the largest float.
        const int full = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(full, INT_MAX);
        const float wide = random.Range(-3.4e38f, 3.4e38f);
        ASSERT_GE(wide, -3.4e38f);
        ASSERT_LE(wide, 3.4e38f);
    }
}

}  // namespace
}  // namespace engine
