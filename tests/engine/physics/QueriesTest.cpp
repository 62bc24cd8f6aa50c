/*
 * Checks sphere overlap queries and raycasts against scenes with known positions. OverlapScene and
 * RayScene build their objects in the constructor, and the table tests run one query per row with
 * a different layer mask, buffer size or reach. The single tests cover objects moved since the
 * last step, long rays, bodies made of several parts, and rays that cannot hit anything.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using engine::Collider;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;
using physics_test::Lines;
using physics_test::PhysicsScene;

// Gives the mask bit of a layer: Layer(8) is 256, and Layer(8) | Layer(3) is 264.
constexpr int Layer(int n) {
    return 1 << n;
}

// Colliders of every kind around the origin, on layers 8, 0 and 3, and one far away.
class OverlapScene : public PhysicsScene {
public:
    // The order of creation matters, because the tests expect results in this order.
    OverlapScene() {
        Box(On(8, Object("Wall", {1, 0, 0})), {1, 1, 1});
        Box(On(8, Object("Sensor", {0, 1, 0})), {1, 1, 1}, true);
        auto* cart = Object("Cart", {-1, 0, 0});
        Body(cart, true);
        // The wheel's centre is at (-1, -0.5, 0), about 1.12 from the origin. Less its radius of
        // 0.3 that is about 0.82, so a unit sphere at the origin reaches it. The cart has no
        // collider and so is not found itself.
        Sphere(On(8, Object("Wheel", {0, -0.5f, 0}, &cart->transform())), 0.3f);
        Sphere(Object("Ball", {0, 0, 1}), 0.5f);
        Body(engine().Find("Ball"));
        Box(On(3, Object("Crate", {0, 0, -1})), {1, 1, 1});
        Box(On(8, Object("Faraway", {50, 0, 0})), {1, 1, 1});
    }
    engine::GameObject* On(int layer, engine::GameObject* go) {
        go->SetLayer(layer);
        return go;
    }
    // Reads the first count entries only, as the slots after them may be null.
    Lines Names(const std::vector<Collider*>& results, int count) {
        Lines names;
        for (int i = 0; i < count; ++i) names.push_back(results[i]->name());
        return names;
    }
};

struct Overlap {
    int mask;
    // Number of slots offered to the query, and so the most results it can return.
    std::size_t buffer;
    Lines found;
};

class OverlapTest : public ::testing::TestWithParam<Overlap> {};

TEST_P(OverlapTest, FindsTheCollidersOnTheMaskUpToTheBufferSize) {
    const Overlap& c = GetParam();
    OverlapScene s;
    std::vector<Collider*> results(c.buffer, nullptr);
    const int count = Physics::OverlapSphereNonAlloc(s.engine(), {0, 0, 0}, 1.0f, results, c.mask);
    EXPECT_EQ(s.Names(results, count), c.found);
    EXPECT_EQ(results.size(), c.buffer) << "the caller's buffer keeps its size";
    // Slots past the returned count must keep the null they were filled with.
    for (std::size_t i = count; i < results.size(); ++i) EXPECT_EQ(results[i], nullptr);
}

// The second row offers two slots for three matches and expects the first two. The last two rows
// check that an empty buffer and an empty mask both give zero results.
INSTANTIATE_TEST_SUITE_P(
    Physics, OverlapTest,
    ::testing::Values(Overlap{Layer(8), 10, {"Wall", "Sensor", "Wheel"}},
                      Overlap{Layer(8), 2, {"Wall", "Sensor"}},
                      Overlap{Layer(8) | Layer(3), 10, {"Wall", "Sensor", "Wheel", "Crate"}},
                      Overlap{Physics::AllLayers, 10, {"Wall", "Sensor", "Wheel", "Ball", "Crate"}},
                      Overlap{Physics::AllLayers, 0, {}}, Overlap{0, 10, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PhysicsQueries, QueriesSeeWhereCodeMovedThingsSinceTheLastStep) {
    OverlapScene s;
    // One step first, so the changes below come after the physics has already run with the old
    // positions.
    s.Steps(1);
    s.engine().Find("Wall")->transform().SetPosition({30, 0, 0});
    // The unit box grows to 100 wide around x = 50, so it now spans 0 to 100 and meets the query
    // sphere. The wall at x = 30 no longer does.
    s.engine().Find("Faraway")->transform().SetLocalScale(Vector3(100));  // reaches the origin
    std::vector<Collider*> results(10);
    const int count =
        Physics::OverlapSphereNonAlloc(s.engine(), {0, 0, 0}, 1.0f, results, Layer(8));
    EXPECT_EQ(s.Names(results, count), (Lines{"Sensor", "Wheel", "Faraway"}));
}

// A stack under a ray cast straight down: a trigger at y = 3, a box at y = 2 on layer 5 and
// the floor.
class RayScene : public PhysicsScene {
public:
    // The tops lie at y = 3.5 for the mist, 2.25 for the shelf and 0 for the floor. A ray from y =
    // 10 therefore meets them at distances 6.5, 7.75 and 10.
    RayScene() {
        Floor()->SetLayer(1);
        auto* mist = Object("Mist", {0, 3, 0});
        Box(mist, {1, 1, 1}, true);
        mist->SetLayer(2);
        auto* shelf = Object("Shelf", {0, 2, 0});
        Box(shelf, {2, 0.5f, 2});
        shelf->SetLayer(5);
    }
};

struct Ray {
    int mask;
    float maxDistance;
    // With null here, the distance and normal of the row are not looked at.
    const char* hit;  // null: nothing
    float distance;
    Vector3 normal;
};

class RaycastTest : public ::testing::TestWithParam<Ray> {};

TEST_P(RaycastTest, HitsTheNearestColliderOnTheMaskWithinReach) {
    const Ray& c = GetParam();
    RayScene s;
    RaycastHit hit;
    const bool found =
        Physics::Raycast(s.engine(), {0, 10, 0}, {0, -2, 0}, hit, c.maxDistance, c.mask);
    ASSERT_EQ(found, c.hit != nullptr);
    if (!found) return;
    EXPECT_EQ(hit.collider()->name(), c.hit);
    EXPECT_NEAR(hit.distance(), c.distance, 1e-4f);
    EXPECT_NEAR(hit.point().y, 10 - c.distance, 1e-4f);
    EXPECT_TRUE(engine::math::Approximately(hit.normal(), c.normal));
}

const float Unlimited = std::numeric_limits<float>::infinity();

// The first row shows that a ray stops at triggers too. The fourth has a reach of 9, one short of
// the floor at 10, and the last asks for a layer that holds nothing.
INSTANTIATE_TEST_SUITE_P(
    Physics, RaycastTest,
    ::testing::Values(Ray{Physics::AllLayers, Unlimited, "Mist", 6.5f, {0, 1, 0}},
                      Ray{~Layer(2), Unlimited, "Shelf", 7.75f, {0, 1, 0}},
                      Ray{Layer(1), Unlimited, "Floor", 10.0f, {0, 1, 0}},
                      Ray{Layer(1), 9.0f, nullptr, 0, {}},
                      Ray{Layer(7), Unlimited, nullptr, 0, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PhysicsQueries, ALongRayStillMeasuresItsHitPrecisely) {
    RayScene s;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(s.engine(), {0.3f, 2000, 0.2f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider()->name(), "Mist");
    // The hit lies 1996.5 away, where neighbouring float values are about 0.0001 apart, so the
    // tolerance is wider than in the table test.
    EXPECT_NEAR(hit.point().y, 3.5f, 1e-3f);
}

TEST(PhysicsQueries, ARayThatHitsAPartOfABodyNamesThePartAndTheBody) {
    PhysicsScene s;
    auto* cart = s.Object("Cart", {0, 0, 0});
    auto* body = s.Body(cart, true);
    s.Box(cart, {1, 1, 1});
    auto* flag = s.Object("Flag", {0, 2, 0}, &cart->transform());
    auto* flagCollider = s.Box(flag, {0.2f, 1, 0.2f});
    RaycastHit hit;
    // No step has run since the objects were created, so the query has to pick them up by itself.
    ASSERT_TRUE(Physics::Raycast(s.engine(), {0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider(), flagCollider);
    EXPECT_EQ(hit.rigidbody(), body);
    // The transform is that of the body's object, while the collider is the part that was struck.
    EXPECT_EQ(hit.transform(), &cart->transform());
    // The flag is 1 high around y = 2, so its top is at 2.5 and the distance is 10 - 2.5 = 7.5.
    EXPECT_NEAR(hit.distance(), 7.5f, 1e-4f);
}

TEST(PhysicsQueries, ARayWithoutDirectionOrReachFindsNothing) {
    RayScene s;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(s.engine(), {0, 10, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast(s.engine(), {0, 10, 0}, {0, -1, 0}, hit, 0.0f));
    // Neither miss may leave a collider in the result, though the stack lies right below the start
    // point.
    EXPECT_EQ(hit.collider(), nullptr);
}

}  // namespace
