/*
 * Checks the culling functions with hand-placed spheres, at rest and swept along a path, and with
 * fog. The sphere tests share one fixed view, whose planes are taken from a projection matrix
 * alone, so positions are in camera space.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Culling.h"

namespace engine::culling {
namespace {

// A camera at the origin looking along -z (glm's own convention), 90 degrees wide,
// seeing from 1 to 50 metres.
Planes View() {
    // With 90 degrees and a square picture the sides lie where |x| or |y| equals the depth: 10 m
    // out at z = -10.
    const Matrix4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 50.0f);
    return FrustumPlanes(projection);
}

TEST(Culling, SpheresAgainstTheViewVolume) {
    struct Case {
        const char* what;
        Vector3 centre;
        float radius;
        bool inside;
    } cases[] = {
        {"straight ahead", {0, 0, -10}, 0.5f, true},
        {"behind the eye", {0, 0, 10}, 0.5f, false},
        {"behind but overlapping the near plane", {0, 0, 0.2f}, 1.5f, true},
        {"beyond the far plane", {0, 0, -60}, 1.0f, false},
        {"straddling the far plane", {0, 0, -50.5f}, 1.0f, true},
        {"far off to the side", {30, 0, -10}, 1.0f, false},
        {"just touching the side", {10.5f, 0, -10}, 1.0f, true},
    };
    // The side planes slant at 45 degrees, so a centre at x = 10.5 is only 0.5 / sqrt(2) = 0.35
    // outside, well within its radius of 1.
    const Planes planes = View();
    for (const Case& c : cases)
        EXPECT_EQ(SphereInside(planes, c.centre, c.radius), c.inside) << c.what;
}

TEST(Culling, ASweptSphereCountsWhenItsPathCrossesTheView) {
    const Planes planes = View();
    const Vector3 down{0, -1, 0};
    struct Case {
        const char* what;
        Vector3 centre;
        Vector3 direction;
        float length;
        bool inside;
    } cases[] = {
        {"above the view, falling into it", {0, 30, -10}, down, 40, true},
        {"above the view, falling short of it", {0, 30, -10}, down, 5, false},
        {"above the view, travelling away", {0, 30, -10}, -down, 40, false},
        {"already in the view", {0, 0, -10}, down, 1, true},
        {"behind the eye, travelling into the view", {0, 0, 5}, Vector3(0, 0, -1), 20, true},
        {"behind the eye, travelling further back", {0, 0, 5}, Vector3(0, 0, 1), 20, false},
    };
    // At z = -10 the view's top is at y = 10. A fall of 40 from y = 30 crosses it, one of 5 ends
    // at 25.
    for (const Case& c : cases)
        EXPECT_EQ(SweptSphereInside(planes, c.centre, 0.5f, c.direction, c.length), c.inside)
            << c.what;
}

TEST(Culling, OnlyWhatLiesWhollyBeyondTheFogEndIsFogged) {
    const Vector3 eye{0, 0, 0};
    EXPECT_FALSE(FullyFogged(eye, {0, 0, 100}, 1.0f, 140));
    EXPECT_FALSE(FullyFogged(eye, {0, 0, 140.5f}, 1.0f, 140)) << "its near side is in range";
    EXPECT_TRUE(FullyFogged(eye, {0, 0, 142}, 1.0f, 140));
    // The distance is 141.4, less the radius 140.4, so the sphere is past 140 although its depth
    // is only 100.
    EXPECT_TRUE(FullyFogged(eye, {100, 0, 100}, 1.0f, 140)) << "distance, not depth";
}

}  // namespace
}  // namespace engine::culling
