/*
 * Checks how a staircase is built by its authoring command and how it frees a character whose
 * height is pinned. The building tests take the command list from the component, run its single
 * entry and read the resulting steps, where an empty answer means success. The running tests pin
 * the character's height by hand, let the simulation run and watch the FreezePositionY flag clear
 * when a release zone is reached.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/obstacles/freeze/FreezeControl.h"
#include "game/level/obstacles/stairs/Stairs.h"
#include "tests/game/level/obstacles/ObstacleFixture.h"

namespace {

using Obstacles::FreezeControl;
using Obstacles::Stairs::Stairs;

class StairsTest : public support::ObstacleFixture {};

TEST_F(StairsTest, ThreeStepsAreLaidFromTheShortTopStepDownToTheLongBottomOne) {
    auto* stairs = SpawnFor<Stairs>("Stairs", {0, 0.25f, 6});
    ASSERT_NE(stairs, nullptr);
    stairs->SetLayout(3, 2.0f, 4.0f, 0.5f);
    engine::AuthoringCommandList commands;
    stairs->AuthoringCommands(commands);
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_EQ(commands[0].name, "CreateStairs");
    ASSERT_EQ(commands[0].run({}), "");

    ASSERT_EQ(stairs->gameObject().children().size(), 3u) << "the old steps are gone";
    ASSERT_EQ(stairs->Steps().size(), 3u);
    // With 3 steps of height 0.5, step i sits at (2 - i) * 0.5, giving 1.0, 0.5 and 0. Depth grows
    // by 2 a step, (i + 1) * 2, so the lowest step reaches 6.
    const float ys[] = {1.0f, 0.5f, 0.0f};
    const float depths[] = {2.0f, 4.0f, 6.0f};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* step = stairs->Steps()[i].Get();
        ASSERT_NE(step, nullptr);
        EXPECT_FLOAT_EQ(step->transform().localPosition().y, ys[i]) << "step " << i;
        EXPECT_FLOAT_EQ(step->transform().localScale().z, depths[i]) << "step " << i;
        EXPECT_FLOAT_EQ(step->transform().localScale().x, 4.0f);
        EXPECT_FLOAT_EQ(step->transform().localScale().y, 0.5f);
        EXPECT_EQ(step->GetComponent<FreezeControl>() != nullptr, i == 2) << "step " << i;
    }
    // The step holds two boxes and the checks go by index, so the trigger must stay the second
    // one.
    auto volumes = stairs->Steps()[2]->GetComponents<engine::BoxCollider>();
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_TRUE(volumes[1]->isTrigger());
    EXPECT_FLOAT_EQ(volumes[1]->size().x, 1.1f);
}

TEST_F(StairsTest, WithoutAStepToCopyTheCommandRefusesAndChangesNothing) {
    // A separate engine, not the fixture's t, so that there is no step to copy.
    support::TestEngine bare;
    auto* object = bare->CreateGameObject("Stairs");
    auto* stairs = object->AddComponent<Stairs>();
    engine::AuthoringCommandList commands;
    stairs->AuthoringCommands(commands);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_NE(commands[0].run({}), "");
    EXPECT_TRUE(object->children().empty());
}

TEST_F(StairsTest, TheBottomStepReleasesTheHeldHeightSoTheCharacterClimbs) {
    auto* stairs = SpawnFor<Stairs>("Stairs", {0, 0.1f, 8});
    ASSERT_NE(stairs, nullptr);
    Movement()->FreezePositionY(true, 0.0f);
    ASSERT_TRUE(
        engine::HasFlags(Body()->constraints(), engine::RigidbodyConstraints::FreezePositionY));
    Run();
    t.TickSeconds(1.5f);
    EXPECT_FALSE(
        engine::HasFlags(Body()->constraints(), engine::RigidbodyConstraints::FreezePositionY));
    EXPECT_GT(PlayerY(), 0.3f) << "the character is up the stairs";
}

TEST_F(StairsTest, AFreezeZoneReleasesTheHeldHeight) {
    ASSERT_NE(Spawn("FreezeControl", {0, 0, 5}), nullptr);
    Movement()->FreezePositionY(true, 0.0f);
    Run();
    t.TickSeconds(0.5f);
    // Still held after half a second, which shows that the start of the run does not release the
    // pin; the zone at z 5 does so within the next half second.
    EXPECT_TRUE(
        engine::HasFlags(Body()->constraints(), engine::RigidbodyConstraints::FreezePositionY));
    t.TickSeconds(0.5f);
    EXPECT_FALSE(
        engine::HasFlags(Body()->constraints(), engine::RigidbodyConstraints::FreezePositionY));
}

}  // namespace
