/*
 * Checks that a layout edit resizes the rotating obstacle's parts and sets its mass, and that its
 * arms turn without any outside push. Each test spawns its own obstacle and reads the parts by
 * their path under it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "game/level/obstacles/moving/MovingObstacle.h"
#include "tests/game/level/obstacles/ObstacleFixture.h"

namespace {

using Obstacles::MovingObstacle;

class MovingObstacleTest : public support::ObstacleFixture {
protected:
    // Needs `obstacle` to be set and the path to exist, since the result of Find is dereferenced
    // unchecked.
    engine::Transform& Part(const char* path) { return *obstacle->transform().Find(path); }
    MovingObstacle* obstacle = nullptr;
};

TEST_F(MovingObstacleTest, EditingTheLayoutSizesTheArmsTheColumnAndTheWeight) {
    obstacle = SpawnFor<MovingObstacle>("MovingObstacle", {-2.6f, 0, 30});
    ASSERT_NE(obstacle, nullptr);
    const float columnWidth = Part("Rotor/Column").localScale().x;
    obstacle->SetLayout(500.0f, 2.0f, 1.5f);
    obstacle->OnValidate();
    for (const char* oar : {"Rotor/OarRight", "Rotor/OarLeft"}) {
        EXPECT_FLOAT_EQ(Part(oar).localScale().x, 1.5f) << oar;
        EXPECT_FLOAT_EQ(Part(oar).localScale().y, 2.0f) << oar;
        EXPECT_FLOAT_EQ(Part(oar).localScale().z, 0.3f) << oar;
    }
    // An arm is placed by its centre: 0.4 from the hub plus half its length of 1.5 gives 1.15, so
    // its inner end stays at 0.4.
    EXPECT_FLOAT_EQ(Part("Rotor/OarRight").localPosition().x, 0.4f + 0.75f);
    EXPECT_FLOAT_EQ(Part("Rotor/OarLeft").localPosition().x, -(0.4f + 0.75f));
    EXPECT_FLOAT_EQ(Part("Rotor/Column").localScale().y, 2.0f);
    EXPECT_FLOAT_EQ(Part("Rotor/Column").localScale().x, columnWidth) << "only its height changes";
    auto* body = obstacle->gameObject().GetComponentInChildren<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 500.0f);
}

TEST_F(MovingObstacleTest, TheArmsTurnOnTheirOwn) {
    obstacle = SpawnFor<MovingObstacle>("MovingObstacle", {-2.6f, 0, 30});
    ASSERT_NE(obstacle, nullptr);
    const engine::Vector3 before = Part("Rotor/OarRight").position();
    t.TickSeconds(1.0f);
    const engine::Vector3 after = Part("Rotor/OarRight").position();
    // This is the straight distance between two moments, not the path travelled, so an arm back at
    // its starting point would measure zero.
    EXPECT_GT(glm::length(after - before), 0.5f);
    EXPECT_NEAR(Part("Rotor").position().y, before.y, 0.01f) << "the hub stays on its column";
}

}  // namespace
