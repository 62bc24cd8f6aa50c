/*
 * Pins the exact text that the four formatting functions produce for doubles, floats and integers.
 * Each floating-point table pairs an input with its full expected string, and one more test parses
 * the shortest form back to show that no precision was lost. Across the tables, a value that comes
 * out as zero carries no minus sign, and NaN and the infinities become words instead of digits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Format.h"

namespace engine {
namespace {

struct WholeCase {
    double Value;
    std::string Expected;
};

TEST(FormatTest, WholeRoundsHalvesAwayFromZero) {
    // 2.5 gives "3", so ties do not go to the even neighbour. 0.49999999999999994 + 0.5 rounds to
    // 1.0 in double arithmetic, so adding a half and truncating would fail that row. 1e20 lies
    // beyond the 64-bit integer range and must still print every digit.
    const std::vector<WholeCase> cases{
        {0.5, "1"},
        {-0.5, "-1"},
        {1.5, "2"},
        {2.5, "3"},
        {49.5, "50"},
        {-49.5, "-50"},
        {1.4, "1"},
        {-1.4, "-1"},
        {0.49999999999999994, "0"},  // just below a half: not rounded up by a + 0.5 slip
        {-0.4, "0"},
        {-0.0, "0"},
        {0.0, "0"},
        {123456789.5, "123456790"},
        {1e20, "100000000000000000000"},
        {static_cast<double>(2.5f), "3"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatWhole(c.Value), c.Expected) << c.Value;
}

struct FixedCase {
    double Value;
    // Digits after the point; zero or less prints neither digits nor point.
    int Decimals;
    std::string Expected;
};

TEST(FormatTest, FixedRoundsTheExactBinaryValueHalfAwayFromZero) {
    // The stored binary value decides the rounding, not the literal as written: 0.05 is held
    // slightly above a half and goes up to "0.1", while 0.15 is held slightly below and goes down
    // to "0.1".
    const std::vector<FixedCase> cases{
        {1.25, 1, "1.3"},  // exactly a half
        {-1.25, 1, "-1.3"},
        {0.125, 2, "0.13"},
        {static_cast<double>(2.675f), 2, "2.67"},  // 2.67499995...
        {2.675, 2, "2.67"},                        // 2.67499999999999982...
        {0.05, 1, "0.1"},                          // 0.05000000000000000277
        {0.15, 1, "0.1"},                          // 0.14999999999999999445
        {9.96, 1, "10.0"},                         // carry into a new digit
        {99.95, 1, "100.0"},
        {1.0, 1, "1.0"},
        {0.0, 2, "0.00"},
        {-0.04, 1, "0.0"},  // rounds to zero: no minus sign
        {-0.0, 1, "0.0"},
        {3.14159, 4, "3.1416"},
        {12.345, 0, "12"},
        {0.5, 0, "1"},
        {2.5, -1, "3"},  // negative decimals mean none
        {1e-300, 2, "0.00"},
        {5e-324, 3, "0.000"},
        {0.1, 20, "0.10000000000000000555"},
        {1.5, 5, "1.50000"},
        {static_cast<double>(0.1f), 1, "0.1"},
        {static_cast<double>(1234.5f), 1, "1234.5"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
        {-std::numeric_limits<double>::infinity(), 1, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.Value, c.Decimals), c.Expected) << c.Value << " to " << c.Decimals;
    }
}

struct ShortestCase {
    float Value;
    std::string Expected;
};

TEST(FormatTest, ShortestPrintsRoundTripDigitsTheCSharpWay) {
    // Small values turn to exponent form between 0.0001 and 0.00001. Large ones depend on the
    // digits needed: 16777216 stays plain, yet the smaller 1e7 becomes "1E+07". The exponent
    // carries a sign and at least two digits.
    const std::vector<ShortestCase> cases{
        {2.0f, "2"},
        {1.5f, "1.5"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {100.0f, "100"},
        {123456.7f, "123456.7"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},  // eight digits stay plain when all eight are needed
        {1e7f, "1E+07"},
        {1.5e8f, "1.5E+08"},
        {1e10f, "1E+10"},
        {3.4028235e38f, "3.4028235E+38"},
        {0.0001f, "0.0001"},
        {0.00012f, "0.00012"},
        {0.00001f, "1E-05"},
        {1e-7f, "1E-07"},
        {-1.25e-6f, "-1.25E-06"},
        {1e-45f, "1E-45"},
        {1.1754944e-38f, "1.1754944E-38"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    // Labelled with the expected text because a stream prints a float with six digits by default,
    // which would show 123456.7 as 123457.
    for (const auto& c : cases) EXPECT_EQ(FormatShortest(c.Value), c.Expected) << c.Expected;
}

TEST(FormatTest, ShortestTextReadsBackAsTheSameFloat) {
    // Compared with exact equality, not a tolerance. Denormals stay out of this list because
    // std::stof may throw out_of_range on them.
    for (float value : {0.1f, 1.0f / 3.0f, 2.675f, 123.456f, 9.999999e-5f, 7.0e20f, -5.5e-20f}) {
        EXPECT_EQ(std::stof(FormatShortest(value)), value) << FormatShortest(value);
    }
}

TEST(FormatTest, IntPrintsPlainDigits) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatInt(1234567), "1234567");
    EXPECT_EQ(FormatInt(LLONG_MAX), "9223372036854775807");
    // LLONG_MIN has no positive counterpart, so negating it before taking digits would overflow.
    EXPECT_EQ(FormatInt(LLONG_MIN), "-9223372036854775808");
}

}  // namespace
}  // namespace engine
