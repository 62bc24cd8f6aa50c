/*
 * Checks which animation a character plays and how fast. Size changes set the animator's speed,
 * movement calls choose between running, balancing and idling, and the game-wide finish and fall
 * events put characters into end states. The tests raise those events directly instead of running
 * to the line or a beam. Once an end state is entered it outranks a stop, and the pace stays at 1
 * whatever the slider says.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "game/player/animation/PlayerAnimation.h"
#include "game/player/boss/ControlBoss.h"
#include "tests/game/player/SandboxFixture.h"

namespace {

using Player::TypeCharacter;

class PlayerAnimationTest : public support::SandboxFixture {
protected:
    // The animator sits on the child named "Model", so a character passed in must have that child.
    engine::Animator* AnimatorOf(engine::GameObject* character) const {
        return character->transform().Find("Model")->gameObject().GetComponent<engine::Animator>();
    }
    std::string StateOf(engine::GameObject* character) const {
        return AnimatorOf(character)->currentStateName();
    }
};

// The speed falls in a straight line, 2 - 1.5 * value: 0.2 gives 1.7 and 0.5 gives 1.25.
struct SpeedCase {
    float value;
    float speed;
};

class AnimationSpeedTest : public PlayerAnimationTest,
                           public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimationSpeedTest, ASmallCharacterAnimatesFastAndALargeOneSlowly) {
    control->ChangeValue(0.42f);  // away from every case's value, so the next one is a change
    control->ChangeValue(GetParam().value);
    // Read without a tick, since the speed follows the change at once.
    EXPECT_FLOAT_EQ(AnimatorOf(player)->speed(), GetParam().speed);
}

// The slider clamps what it is given, so values beyond the range are fed to the boss's own
// control, which does not.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationSpeedTest,
                         ::testing::Values(SpeedCase{0.0f, 2.0f}, SpeedCase{0.5f, 1.25f},
                                           SpeedCase{1.0f, 0.5f}, SpeedCase{0.2f, 1.7f}));

TEST_F(PlayerAnimationTest, ValuesBeyondTheRangeGiveTheEndSpeeds) {
    engine::GameObject* boss = Spawn("Boss", {1.2f, 0, 0});
    ASSERT_NE(boss, nullptr);
    auto* bossControl = boss->GetComponent<Boss::ControlBoss>();
    // The straight line would give 6.5 here and -8.5 for 7; the expected speeds stay at the ends,
    // 2 and 0.5.
    bossControl->ChangeValue(-3.0f);
    EXPECT_FLOAT_EQ(AnimatorOf(boss)->speed(), 2.0f);
    bossControl->ChangeValue(7.0f);
    EXPECT_FLOAT_EQ(AnimatorOf(boss)->speed(), 0.5f);
    EXPECT_FLOAT_EQ(Player::PlayerAnimation::SpeedFor(-1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Player::PlayerAnimation::SpeedFor(3.0f), 0.5f);
}

TEST_F(PlayerAnimationTest, TheRunRunsAndAStopIdles) {
    t.Tick();
    EXPECT_EQ(StateOf(player), "Idle");
    DragSlider(0.4f);
    t.Tick();
    EXPECT_EQ(StateOf(player), "Run");
    Movement()->StopBalance();
    t.Tick();
    EXPECT_EQ(StateOf(player), "Balance");
    // Running again first makes the Idle below come from a run and not from the balance.
    Movement()->MoveForward();
    t.Tick();
    Movement()->Stop();
    t.Tick();
    EXPECT_EQ(StateOf(player), "Idle");
}

TEST_F(PlayerAnimationTest,
       AtTheFinishTheCrosserCheersTheOthersLoseAndTheSliderNoLongerSetsThePace) {
    engine::GameObject* boss = Spawn("Boss", {1.2f, 0, 0});
    ASSERT_NE(boss, nullptr);
    DragSlider(0.4f);
    t.Tick();
    // The crossing stops everyone (an Idle in the same step), yet the end of the run wins.
    Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Player);
    t.Tick();
    EXPECT_EQ(StateOf(player), "Win");
    EXPECT_EQ(StateOf(boss), "Fall");
    // The drag to 0.4 would mean a speed of 1.4, so a 1 here shows that the finish has reset it.
    EXPECT_FLOAT_EQ(AnimatorOf(player)->speed(), 1.0f);
    control->ChangeValue(0.9f);
    EXPECT_FLOAT_EQ(AnimatorOf(player)->speed(), 1.0f);
    t.TickSeconds(1.0f);
    EXPECT_EQ(StateOf(player), "Win") << "the cheer goes on";
}

TEST_F(PlayerAnimationTest, ABossCrossingMakesThePlayerLose) {
    engine::GameObject* boss = Spawn("Boss", {1.2f, 0, 0});
    ASSERT_NE(boss, nullptr);
    Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Boss);
    t.Tick();
    EXPECT_EQ(StateOf(player), "Fall");
    EXPECT_EQ(StateOf(boss), "Win");
}

TEST_F(PlayerAnimationTest, AFallTumblesEveryCharacter) {
    engine::GameObject* boss = Spawn("Boss", {1.2f, 0, 0});
    ASSERT_NE(boss, nullptr);
    DragSlider(0.4f);
    t.Tick();
    Obstacles::Beam::Beam::CharacterFellInvoke();
    // Called after the fall event on purpose: the later stop must not replace the tumble with
    // Idle.
    Movement()->Stop();  // the beam stops the character in the same step
    t.Tick();
    EXPECT_EQ(StateOf(player), "FallBeam");
    EXPECT_EQ(StateOf(boss), "FallBeam");
    // Size 0 would normally double the speed; after a fall it has no effect.
    control->ChangeValue(0.0f);
    EXPECT_FLOAT_EQ(AnimatorOf(player)->speed(), 1.0f);
}

}  // namespace
