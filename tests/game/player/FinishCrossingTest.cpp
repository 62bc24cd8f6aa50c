/*
 * Checks what happens when a body goes through the finish line, with the event log as the witness.
 * A character that crosses raises one event with its own type, has its control reset to 0.18 and
 * brings the characters to a stop. The tests vary who arrives first, and one sends a body that is
 * no character.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/boss/ControlBoss.h"
#include "tests/game/player/SandboxFixture.h"

namespace {

using Player::TypeCharacter;

// The sandbox's finish line: the minimal finish that the character needs.
class FinishCrossingTest : public support::SandboxFixture {
protected:
    Level::Finish* Line() { return t->FindObjectOfType<Level::Finish>(); }
    // Runs until the character has gone through the line (or a time-out).
    void RunThrough() {
        control->ChangeValue(1.0f);  // grown, so it spans the crack
        while (log.Crossings.empty() && t->time().time < 20.0) t.Tick();
        // A few more steps let the reactions to the crossing settle before they are checked.
        t.Tick(3);
    }
    // Destroyed before the fixture's own members, so it unsubscribes while the engine still
    // exists.
    support::LevelEventLog log;
};

TEST_F(FinishCrossingTest, ThePlayerCrossesOnceShrinksBackAndEveryoneStops) {
    engine::GameObject* boss = Spawn("Boss", {1.3f, 0, -6});
    ASSERT_NE(boss, nullptr);
    RunThrough();
    ASSERT_EQ(log.Crossings, std::vector<TypeCharacter>{TypeCharacter::Player});
    EXPECT_FLOAT_EQ(control->GetValue(), 0.18f) << "the crossing character's control is reset";
    // The outer Line() finds the Finish component; the second is that component's own accessor,
    // whose result is switched off.
    EXPECT_FALSE(Line()->Line()->enabled()) << "the line switches itself off";
    EXPECT_FALSE(Movement()->CanMove());
    EXPECT_FALSE(boss->GetComponent<Player::PlayerMovement>()->CanMove())
        << "every character stops";

    // Another character walking into the line later raises nothing.
    boss->GetComponent<Player::PlayerMovement>()->MoveForward();
    t.TickSeconds(8.0f);
    EXPECT_EQ(log.Crossings.size(), 1u);
}

TEST_F(FinishCrossingTest, ABossCrossingResetsTheBossesControlAndCarriesBoss) {
    engine::GameObject* boss = Spawn("Boss", {1.3f, 0, 30});
    ASSERT_NE(boss, nullptr);
    auto* bossControl = boss->GetComponent<Boss::ControlBoss>();
    // The two controls get different values, 0.9 and 0.6, so a reset of the wrong one shows.
    bossControl->ChangeValue(0.9f);
    control->ChangeValue(0.6f);
    while (log.Crossings.empty() && t->time().time < 20.0) t.Tick();
    ASSERT_EQ(log.Crossings, std::vector<TypeCharacter>{TypeCharacter::Boss});
    EXPECT_FLOAT_EQ(bossControl->GetValue(), 0.18f);
    EXPECT_FLOAT_EQ(control->GetValue(), 0.6f) << "the player's slider is left as it was";
    EXPECT_FALSE(Movement()->CanMove());
}

TEST_F(FinishCrossingTest, ABodyWithoutAScalerChangesNothing) {
    auto* ball = t->CreateGameObject("Ball");
    ball->transform().SetPosition({0, 4, 40});
    // It has a body and a collider but no PlayerScaler, which is the one thing under test.
    ball->AddComponent<engine::Rigidbody>();
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    t.TickSeconds(2.0f);
    EXPECT_TRUE(log.Crossings.empty());
    EXPECT_TRUE(Line()->Line()->enabled());
}

}  // namespace
