/*
 * Checks the rotation helpers and a few scalar functions against results worked out independently.
 * Euler is compared with three separate axis rotations, and ToEuler is tested twice: once by
 * rebuilding the rotation from its angles, once against exact expected angles. LookRotation is
 * judged by where it sends the basis vectors. Comparisons use small tolerances, since the results
 * are rounded floats.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

::testing::AssertionResult Close(const Vector3& actual, const Vector3& expected,
                                 float eps = 1e-3f) {
    // Returned as an AssertionResult so that a failed EXPECT_TRUE prints both vectors.
    if (math::Approximately(actual, expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Rotates `v` by `e` the long way: z first, then x, then y, about the world axes.
Vector3 ApplyZxy(const Vector3& e, Vector3 v) {
    // The order matters: with e = (0, 90, 90), Right turns to Up about z and then stays there
    // about y. Turning about y first would end at (0, 0, -1).
    v = glm::angleAxis(glm::radians(e.z), Vector3(0, 0, 1)) * v;
    v = glm::angleAxis(glm::radians(e.x), Vector3(1, 0, 0)) * v;
    return glm::angleAxis(glm::radians(e.y), Vector3(0, 1, 0)) * v;
}

class EulerTest : public ::testing::TestWithParam<Vector3> {};

TEST_P(EulerTest, AppliesZThenXThenY) {
    const Vector3 e = GetParam();
    const Quaternion q = math::Euler(e);
    // Where the three basis vectors land fixes a rotation completely, so no other vectors are
    // needed.
    for (const Vector3& axis : {math::Right, math::Up, math::Forward})
        EXPECT_TRUE(Close(q * axis, ApplyZxy(e, axis), 1e-4f));
}

TEST_P(EulerTest, AnglesReadBackAsTheSameRotation) {
    const Quaternion q = math::Euler(GetParam());
    const Vector3 back = math::ToEuler(q);
    for (float a : {back.x, back.y, back.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    // Compares rotations, not angles, because different triples can mean the same turn: (120, 0,
    // 0) equals (60, 180, 180).
    EXPECT_LT(math::Angle(math::Euler(back), q), 0.02f)
        << "read back as (" << back.x << ", " << back.y << ", " << back.z << ")";
}

// Many rows sit at or near an x of 90 or 270, where y and z turn about nearly the same axis and
// cannot be told apart reliably.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerTest,
    ::testing::Values(Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(0, 10, 0), Vector3(0, 0, 10),
                      Vector3(30, 45, 60), Vector3(-30, -45, -60), Vector3(120, 0, 0),
                      Vector3(0, 270, 0), Vector3(45, 180, 90), Vector3(90, 0, 0),
                      Vector3(90, 30, 40), Vector3(-90, 30, 40), Vector3(89.9f, 30, 40),
                      Vector3(89.999f, 30, 40), Vector3(90.01f, 200, 10), Vector3(89.5f, 120, 70),
                      Vector3(270.2f, 10, 80), Vector3(359, 359, 359)));

struct CanonicalCase {
    Vector3 in;
    Vector3 out;
};

class ToEulerTest : public ::testing::TestWithParam<CanonicalCase> {};

TEST_P(ToEulerTest, ReadsAnglesInTheRangeZeroTo360) {
    EXPECT_TRUE(Close(math::ToEuler(math::Euler(GetParam().in)), GetParam().out, 2e-3f));
}

// Angles are compared directly here, so the rows at x = 90 and -90 keep z at 0. A full turn must
// read as 0 and not 360, while -0.001 wraps to 359.999.
INSTANTIATE_TEST_SUITE_P(Angles, ToEulerTest,
                         ::testing::Values(CanonicalCase{{0, 0, 0}, {0, 0, 0}},
                                           CanonicalCase{{30, 45, 60}, {30, 45, 60}},
                                           CanonicalCase{{-30, -45, -60}, {330, 315, 300}},
                                           CanonicalCase{{0, 360, 0}, {0, 0, 0}},
                                           CanonicalCase{{0, -0.001f, 0}, {0, 359.999f, 0}},
                                           CanonicalCase{{80, 10, 20}, {80, 10, 20}},
                                           CanonicalCase{{90, 30, 0}, {90, 30, 0}},
                                           CanonicalCase{{-90, 30, 0}, {270, 30, 0}}));

TEST(LookRotation, PointsForwardAlongTheDirectionWithUpAsClose) {
    const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0.2f, -3, 0.1f}};
    for (const Vector3& d : directions) {
        const Quaternion q = math::LookRotation(d);
        EXPECT_TRUE(Close(q * math::Forward, glm::normalize(d), 1e-4f));
        // A level Right axis means no roll; the next check rules out the upside-down answer, which
        // would pass this one.
        EXPECT_NEAR(glm::dot(q * math::Right, math::Up), 0.0f, 1e-4f);
        EXPECT_GT(glm::dot(q * math::Up, math::Up), 0.0f);
    }
}

// Along the up axis there is no unique level Right, so only the facing and a unit-length Up are
// required. A zero direction must give the identity.
TEST(LookRotation, StraightUpOrDownStillFacesTheDirection) {
    for (const Vector3& d : {Vector3(0, 1, 0), Vector3(0, -2, 0)}) {
        const Quaternion q = math::LookRotation(d);
        EXPECT_TRUE(Close(q * math::Forward, glm::normalize(d), 1e-4f));
        EXPECT_NEAR(glm::length(q * math::Up), 1.0f, 1e-4f);
    }
    EXPECT_LT(math::Angle(math::LookRotation(Vector3(0, 0, 0)), math::Identity()), 1e-3f);
}

struct ScalarCase {
    // The meaning of a, b and c depends on the function; they are passed in that order.
    float (*f)(float, float, float);
    float a, b, c, expected;
};

class ScalarTest : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(ScalarTest, Computes) {
    const ScalarCase& c = GetParam();
    EXPECT_FLOAT_EQ(c.f(c.a, c.b, c.c), c.expected);
}

// Gives Lerp the plain three-float signature that the table's function pointer needs.
float LerpF(float a, float b, float t) {
    return math::Lerp(a, b, t);
}

// An empty range makes InverseLerp return 0 where (3 - 2) / (2 - 2) would divide by zero.
// MoveTowards takes an unsigned step: 0.25 from 1 towards 0 gives 0.75, and a step of 5 stops at
// the target.
INSTANTIATE_TEST_SUITE_P(Functions, ScalarTest,
                         ::testing::Values(ScalarCase{&LerpF, 2, 4, 0.5f, 3},
                                           ScalarCase{&LerpF, 2, 4, 2, 4},  // t is clamped
                                           ScalarCase{&math::InverseLerp, 2, 4, 3, 0.5f},
                                           ScalarCase{&math::InverseLerp, 2, 2, 3, 0},
                                           ScalarCase{&math::MoveTowards, 0, 1, 0.25f, 0.25f},
                                           ScalarCase{&math::MoveTowards, 0, 1, 5, 1},
                                           ScalarCase{&math::MoveTowards, 1, 0, 0.25f, 0.75f},
                                           ScalarCase{&math::Clamp, 5, 0, 1, 1}));

}  // namespace
