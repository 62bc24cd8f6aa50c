/*
 * Checks the easing curves in two ways. A loop over the enum tests that every curve gives exactly
 * 0 and 1 at its ends and holds them outside the range, and a table of points pins down the shapes
 * in between with a small tolerance.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::Easing::Evaluate;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on InOutBounce being the last enumerator and on the values running from 0 without
    // gaps. A curve added after it is not tested until this bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(engine::EnumNames<Ease>::Name(ease)));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // Out of range times hold the ends instead of running off the curve.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    }
}

struct Point {
    Ease ease;
    float t;
    float expected;
};

class EasePoints : public ::testing::TestWithParam<Point> {};

TEST_P(EasePoints, MatchesTheCurve) {
    const Point& p = GetParam();
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f)
        << engine::EnumNames<Ease>::Name(p.ease) << " at " << p.t;
}

// Expected values follow from the formulas: InQuad at 0.5 is 0.5 * 0.5 = 0.25, and OutQuad mirrors
// it as 1 - 0.25 = 0.75. In every family the In and Out values at 0.5 add up to 1. Back and
// Elastic go below 0 and above 1 on purpose.
INSTANTIATE_TEST_SUITE_P(
    Midpoints, EasePoints,
    ::testing::Values(Point{Ease::Linear, 0.5f, 0.5f}, Point{Ease::Linear, 0.25f, 0.25f},
                      Point{Ease::InQuad, 0.5f, 0.25f}, Point{Ease::OutQuad, 0.5f, 0.75f},
                      Point{Ease::InOutQuad, 0.25f, 0.125f}, Point{Ease::InOutQuad, 0.5f, 0.5f},
                      Point{Ease::InCubic, 0.5f, 0.125f}, Point{Ease::OutCubic, 0.5f, 0.875f},
                      Point{Ease::InOutCubic, 0.25f, 0.0625f}, Point{Ease::InSine, 0.5f, 0.292893f},
                      Point{Ease::OutSine, 0.5f, 0.707107f}, Point{Ease::InOutSine, 0.5f, 0.5f},
                      Point{Ease::InExpo, 0.5f, 0.03125f}, Point{Ease::OutExpo, 0.5f, 0.96875f},
                      Point{Ease::InOutExpo, 0.5f, 0.5f}, Point{Ease::InBack, 0.5f, -0.0876975f},
                      Point{Ease::OutBack, 0.5f, 1.0876975f}, Point{Ease::InOutBack, 0.5f, 0.5f},
                      Point{Ease::InElastic, 0.5f, -0.015625f},
                      Point{Ease::OutElastic, 0.5f, 1.015625f},
                      Point{Ease::InOutElastic, 0.5f, 0.5f}, Point{Ease::InBounce, 0.5f, 0.234375f},
                      Point{Ease::OutBounce, 0.5f, 0.765625f},
                      Point{Ease::InOutBounce, 0.5f, 0.5f}));

}  // namespace
