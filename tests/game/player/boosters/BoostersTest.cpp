/*
 * Runs characters through pick-ups on a road and checks who gets the effect, for how long, and
 * what becomes of the pick-up. SetUp puts the player at x -1 and a boss at x 1, so the x a pick-up
 * is spawned at decides which of them meets it. RunBoth starts both, and the character left out
 * serves as the control. The last test covers placing a pick-up on the road while editing a level.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/AuthoringCommand.h"
#include "engine/physics/Collider.h"
#include "game/player/boosters/InvincibilityBooster.h"
#include "game/player/boosters/SpeedBooster.h"
#include "tests/game/player/SandboxFixture.h"

namespace {

using Boosters::InvincibilityBooster;
using Boosters::SpeedBooster;

// The real pick-up templates on the sandbox's road; the player runs in the left lane and a
// boss beside it in the right one.
class BoostersTest : public support::SandboxFixture {
protected:
    // The base SetUp has to run first, since the player moved here comes from it. The closing tick
    // lets the new boss take part in a frame before a test starts.
    void SetUp() override {
        SandboxFixture::SetUp();
        player->transform().SetPosition({-1.0f, 0, 0});
        boss = Spawn("Boss", {1.0f, 0, 0});
        ASSERT_NE(boss, nullptr);
        t.Tick();
    }
    void RunBoth() {
        Movement()->MoveForward();
        boss->GetComponent<Player::PlayerMovement>()->MoveForward();
    }
    float SpeedOf(engine::GameObject& character) const {
        return character.GetComponent<Player::PlayerMovement>()->GetCurrentSpeed();
    }
    engine::GameObject* boss = nullptr;
};

TEST_F(BoostersTest, TheInvincibilityPickUpGrantsTheDefaultFiftySecondsOnceAndIsGone) {
    engine::GameObject* pickUp = Spawn("InvincibilityBooster", {-1.0f, 0, 3});
    ASSERT_FLOAT_EQ(pickUp->GetComponent<InvincibilityBooster>()->TimeBoost(), 50.0f);
    RunBoth();
    // Ticks frame by frame so that the 50 seconds are counted from the frame of the pick-up. The
    // limit of 60 frames makes a missed pick-up fail the next assertion instead of looping
    // forever.
    for (int i = 0; i < 60 && Scaler()->Status() == Player::PlayerStatus::Ordinary; ++i) t.Tick();
    ASSERT_EQ(Scaler()->Status(), Player::PlayerStatus::Invulnerable);
    EXPECT_FALSE(pickUp->activeSelf()) << "taken once";
    EXPECT_EQ(boss->GetComponent<Player::PlayerScaler>()->Status(), Player::PlayerStatus::Ordinary);

    // 49.9 and then 0.2 more seconds bracket the end of the 50 second effect.
    t.TickSeconds(49.9f);
    EXPECT_EQ(Scaler()->Status(), Player::PlayerStatus::Invulnerable);
    t.TickSeconds(0.2f);
    EXPECT_EQ(Scaler()->Status(), Player::PlayerStatus::Ordinary);
}

TEST_F(BoostersTest, ASpeedPickUpSpeedsUpWhoeverRunsThroughItAndRepeatedOnesAddUp) {
    const float normal = Movement()->GetDefaultSpeed();
    const float adding = 5.0f;
    engine::GameObject* first = Spawn("SpeedBooster", {1.0f, -0.05f, 3});
    engine::GameObject* second = Spawn("SpeedBooster", {1.0f, -0.05f, 7});
    ASSERT_FLOAT_EQ(first->GetComponent<SpeedBooster>()->AddingSpeed(), adding);
    RunBoth();
    // By now the boss must have passed the pad at z 3 but not the one at z 7, so one boost shows.
    t.TickSeconds(0.55f);
    EXPECT_FLOAT_EQ(SpeedOf(*boss), normal + adding) << "the boss took it";
    EXPECT_FLOAT_EQ(SpeedOf(*player), normal) << "not the player beside it";
    EXPECT_TRUE(first->activeSelf()) << "the pad stays in view";
    // Switching off the collider is what stops a second boost from the same pad, as the object
    // itself stays active.
    EXPECT_FALSE(first->GetComponent<engine::Collider>()->enabled()) << "but is spent";

    t.TickSeconds(0.4f);
    // The second boost lands on top of the first: the speed is normal + 10, not normal + 5.
    EXPECT_FLOAT_EQ(SpeedOf(*boss), normal + 2 * adding);
    EXPECT_FALSE(second->GetComponent<engine::Collider>()->enabled());
}

TEST_F(BoostersTest, SetPositionSinksThePickUpIntoTheRoadUnderItOrSaysWhyNot) {
    engine::GameObject* pad = Spawn("SpeedBooster", {0, 3.0f, 9});
    auto* booster = pad->GetComponent<SpeedBooster>();
    engine::AuthoringCommandList commands;
    booster->AuthoringCommands(commands);
    // The edit command and the direct SetPosition call report the same way: an empty string means
    // success, other text gives the reason for failure.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].name, "SetPosition");

    // The road's pieces hang under "Road" at height 0.
    EXPECT_EQ(commands[0].run({}), "");
    EXPECT_NEAR(pad->transform().position().y, 0.0f - SpeedBooster::_offset, 1e-5f);
    EXPECT_NEAR(pad->transform().position().z, 9.0f, 1e-5f);
    EXPECT_TRUE(pad->GetComponent<engine::Collider>()->enabled());

    // At x 30 there is no road underneath, so the pad must keep its height of 3 and the reason
    // must be returned.
    pad->transform().SetPosition({30.0f, 3.0f, 9});
    const std::string why = booster->SetPosition();
    EXPECT_NE(why.find("nothing below"), std::string::npos) << why;
    EXPECT_NEAR(pad->transform().position().y, 3.0f, 1e-5f) << "left where it was";
}

}  // namespace
