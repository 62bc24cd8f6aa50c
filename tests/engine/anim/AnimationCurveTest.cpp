/*
 * Checks the values AnimationCurve::Evaluate gives between, on and beyond its keys, for linear and
 * smooth interpolation. A table of cases feeds one parameterised test that compares y, and a
 * separate test covers a curve with a single key.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::KeyInterpolation;

AnimationCurve Curve(KeyInterpolation mode, std::vector<engine::Keyframe> keys) {
    AnimationCurve c;
    c.Interpolation = mode;
    c.Keys = std::move(keys);
    return c;
}

struct CurveCase {
    const char* name;
    KeyInterpolation mode;
    std::vector<engine::Keyframe> keys;
    float time;
    float expectedY;
    float tolerance = 1e-4f;
};

class CurveValues : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValues, Evaluate) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(Curve(c.mode, c.keys).Evaluate(c.time).y, c.expectedY, c.tolerance) << c.name;
}

// Both key sets climb at 4 per second, so the straight line through them is y = 4 * time and the
// inner key of the second set lies on it.
const std::vector<engine::Keyframe> TwoKeys = {{0, {0, 0, 0}}, {2, {0, 8, 0}}};
const std::vector<engine::Keyframe> ThreeKeys = {{0, {0, 0, 0}}, {1, {0, 4, 0}}, {2, {0, 8, 0}}};

// Smoothstep is 3u² - 2u³. Time 0.5 of 2 is u = 0.25, which gives 0.1875 - 0.03125 = 0.15625 of
// the full height 8, or 1.25.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurveValues,
    ::testing::Values(CurveCase{"linear midpoint", KeyInterpolation::Linear, TwoKeys, 1.0f, 4.0f},
                      CurveCase{"linear quarter", KeyInterpolation::Linear, TwoKeys, 0.5f, 2.0f},
                      CurveCase{"before the first key", KeyInterpolation::Linear, TwoKeys, -1, 0},
                      CurveCase{"after the last key", KeyInterpolation::Smooth, TwoKeys, 5, 8},
                      // Flat at both ends: a smoothstep between two keys.
                      CurveCase{"smooth midpoint", KeyInterpolation::Smooth, TwoKeys, 1.0f, 4.0f},
                      CurveCase{"smooth quarter eases in", KeyInterpolation::Smooth, TwoKeys, 0.5f,
                                8.0f * 0.15625f},
                      CurveCase{"smooth passes through an inner key", KeyInterpolation::Smooth,
                                ThreeKeys, 1.0f, 4.0f},
                      // The inner key's slope is that of its neighbours (4 per second), so
                      // the curve keeps moving through it instead of pausing there.
                      CurveCase{"smooth keeps moving through an inner key",
                                KeyInterpolation::Smooth, ThreeKeys, 1.05f, 4.0f + 0.05f * 4.0f,
                                0.02f},
                      // A NaN time fails every comparison; it must not search past the keys.
                      CurveCase{"NaN time takes the first key", KeyInterpolation::Smooth, ThreeKeys,
                                std::numeric_limits<float>::quiet_NaN(), 0.0f}));

// With one key there is no span to interpolate, so times on either side of 0.3 both return it.
TEST(AnimationCurve, SingleKeyHoldsItsValue) {
    auto c = Curve(KeyInterpolation::Smooth, {{0.3f, {1, 2, 3}}});
    EXPECT_EQ(c.Evaluate(0).z, 3.0f);
    EXPECT_EQ(c.Evaluate(9).x, 1.0f);
}

}  // namespace
