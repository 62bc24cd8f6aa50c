/*
 * Runs the character into a single barrier and checks whether the barrier is knocked loose or
 * holds. Size and invulnerability vary by case, and a knocked barrier is followed until it is
 * removed. A separate test without the sandbox runs the component's authoring command with and
 * without a body.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/level/obstacles/barrier/BarrierElement.h"
#include "tests/game/level/obstacles/ObstacleFixture.h"

namespace {

using Obstacles::Barrier::BarrierElement;

constexpr float BarrierZ = 6.0f;

struct BarrierCase {
    const char* name;
    float scale;
    bool invulnerable;
    bool knockedAway;
};

class BarrierElementTest : public support::ObstacleFixture,
                           public ::testing::WithParamInterface<BarrierCase> {};

TEST_P(BarrierElementTest, OnlyAnInvulnerableCharacterKnocksItAway) {
    auto* barrier = SpawnFor<BarrierElement>("BarrierElement", {0, 0, BarrierZ});
    ASSERT_NE(barrier, nullptr);
    if (GetParam().invulnerable) MakeInvulnerable();
    PinScale(GetParam().scale);
    Run();
    t.TickSeconds(2.0f);
    auto* body = barrier->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(barrier->IsPhysical(), GetParam().knockedAway);
    // A kinematic body is not moved by forces or collisions, so a barrier that holds must still be
    // kinematic and a knocked one must not be.
    EXPECT_EQ(!body->isKinematic(), GetParam().knockedAway);
    if (GetParam().knockedAway) {
        EXPECT_GT(PlayerZ(), BarrierZ);
        // Knocked about a second in: still about at 9 s, gone by 11.
        engine::Ref<engine::GameObject> element(&barrier->gameObject());
        // The weak reference turns false once the object is destroyed. The two checks fall 2 + 7 =
        // 9 and 9 + 2.5 = 11.5 seconds after the run began.
        t.TickSeconds(7.0f);
        EXPECT_TRUE(element);
        t.TickSeconds(2.5f);
        EXPECT_FALSE(element);
    } else {
        EXPECT_LT(PlayerZ(), BarrierZ);
    }
}

// The largest ordinary character is held while the small invulnerable one passes, which shows that
// size does not decide it.
INSTANTIATE_TEST_SUITE_P(Characters, BarrierElementTest,
                         ::testing::Values(BarrierCase{"SmallOrdinary", 0.6f, false, false},
                                           BarrierCase{"LargestOrdinary", 2.2f, false, false},
                                           BarrierCase{"SmallInvulnerable", 0.6f, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BarrierElementCommands, SetComponentsStoresTheElementsOwnBody) {
    support::TestEngine t;
    auto* object = t->CreateGameObject("Barrier");
    auto* barrier = object->AddComponent<BarrierElement>();
    engine::AuthoringCommandList commands;
    barrier->AuthoringCommands(commands);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].name, "SetComponents");
    // The command returns an error text, and an empty string means success; the same command
    // succeeds below once the object has a body.
    EXPECT_NE(commands[0].run({}), "") << "without a body the command says why it cannot run";
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    EXPECT_EQ(commands[0].run({}), "");
}

}  // namespace
