#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/engine/physics/PhysicsScene.h"

namespace {

using physics_test::Lines;
using physics_test::PhysicsScene;

int Count(const Lines& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// A kinematic brick of a wall, parented like the game's, inside a trigger zone.
struct Wall {
    PhysicsScene s;
    engine::GameObject* wall = nullptr;
    engine::GameObject* brick = nullptr;
    engine::Rigidbody* body = nullptr;

    Wall() {
        auto* zone = s.Object("Zone", {0, 1, 0});
        s.Box(zone, {4, 2, 4}, true);
        s.Probe(zone);
        wall = s.Object("Wall", {0, 0, 0});
        brick = s.Object("Brick", {0, 1, 0}, &wall->transform());
        s.Box(brick, {0.5f, 0.5f, 0.5f});
        body = s.Body(brick, true);
    }
};

TEST(RestingKinematic, ABrickAtRestSleepsAfterItsFirstStepAndStillReportsItsEnter) {
    Wall w;
    w.s.Steps(1);
    EXPECT_EQ(Count(w.s.Take(), "Zone TriggerEnter Brick"), 1);
    w.s.Steps(2);
    EXPECT_TRUE(w.body->IsSleeping());
    // Resting in the zone is neither an exit nor a new enter.
    w.s.Steps(10);
    const Lines quiet = w.s.Take();
    EXPECT_EQ(Count(quiet, "Zone TriggerExit Brick"), 0);
    EXPECT_EQ(Count(quiet, "Zone TriggerEnter Brick"), 0);
}

TEST(RestingKinematic, AMoveWakesTheBrickWhoeverMovesIt) {
    struct Case {
        const char* name;
        void (*move)(Wall&);
    };
    const Case cases[] = {
        {"its own transform",
         [](Wall& w) {
             w.brick->transform().SetLocalPosition({0, 1, 9});
         }},
        {"its parent",
         [](Wall& w) {
             w.wall->transform().SetLocalPosition({0, 0, 9});
         }},
        {"a new parent",
         [](Wall& w) {
             auto* far = w.s.Object("Far", {0, 0, 9});
             w.brick->transform().SetParent(&far->transform(), false);
         }},
    };
    for (const Case& c : cases) {
        Wall w;
        w.s.Steps(3);
        ASSERT_TRUE(w.body->IsSleeping()) << c.name;
        w.s.Take();
        c.move(w);
        w.s.Steps(1);
        EXPECT_FALSE(w.body->IsSleeping()) << c.name;
        EXPECT_EQ(Count(w.s.Take(), "Zone TriggerExit Brick"), 1) << c.name;
        w.s.Steps(2);
        EXPECT_TRUE(w.body->IsSleeping()) << c.name << ": at rest again";
    }
}

TEST(RestingKinematic, ABallDroppedOnASleepingBrickRestsOnItAndABrickMadePhysicalFalls) {
    PhysicsScene s;
    auto* brick = s.Object("Brick", {0, 0, 0});
    s.Box(brick, {2, 0.5f, 2});
    auto* body = s.Body(brick, true);
    s.Steps(3);
    ASSERT_TRUE(body->IsSleeping());
    auto* ball = s.Object("Ball", {0, 1.5f, 0});
    s.Sphere(ball, 0.25f);
    s.Body(ball);
    s.Steps(100);
    // The brick stood still throughout: it pushed nothing with a speed it no longer has.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ball->transform().position().x, 0.0f, 0.01f);
    body->SetIsKinematic(false);
    s.Steps(50);
    EXPECT_LT(brick->transform().position().y, -1.0f);
}

}  // namespace
