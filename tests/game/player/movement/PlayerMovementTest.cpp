/*
 * Checks how the player's movement drives its physics body: the steady run, boosts and slowdowns,
 * upward pushes, throws, a pinned height and the different ways of stopping. The helpers build
 * each situation without the slider, by starting the run directly, lifting the body to rest in the
 * air or putting a block on the road. Effects that act over a physics step are read after a tick,
 * while an impulse or a cleared velocity is read at once. Event counters show which stops announce
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "game/shop/PlayerStaticData.h"
#include "tests/game/player/SandboxFixture.h"

namespace {

using engine::RigidbodyConstraints;

class PlayerMovementTest : public support::SandboxFixture {
protected:
    // Tolerance for a forward speed read after a physics step, when friction has already acted on
    // it.
    static constexpr float StepFriction = 0.15f;

    // A run with the slider untouched: the movement is started directly.
    void Run() {
        Movement()->MoveForward();
        t.TickSeconds(0.3f);
    }
    // Up in the air, at rest.
    void Lift(float y) {
        player->transform().SetPosition({0, y, 2});
        // Moving the transform does not stop the body. Without this a second Lift would begin with
        // the falling speed gained after the first.
        Body()->SetVelocity({0, 0, 0});
    }
    // A solid block across the road ahead of the character.
    void Wall(float z) {
        auto* wall = t->CreateGameObject("Wall");
        wall->transform().SetPosition({0, 1, z});
        // For a box of size one this gives x from -2 to 2 and, centred at height 1, y from 0 to 2;
        // the near face lies at z - 0.25.
        wall->transform().SetLocalScale({4, 2, 0.5f});
        wall->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(PlayerMovementTest, BeforeTheFirstTouchNobodyRunsButGravityActs) {
    Lift(2.0f);
    // Under a gravity of 9.81 a fall of 2 units takes about 0.64 s, so one second is enough to
    // land.
    t.TickSeconds(1.0f);
    EXPECT_NEAR(player->transform().position().z, 2.0f, 0.01f);
    EXPECT_LT(player->transform().position().y, 0.2f);
    EXPECT_FALSE(Movement()->CanMove());
}

TEST_F(PlayerMovementTest, TheRunHoldsTheSpeedForwardAndCancelsSidewaysDrift) {
    int ran = 0;
    Movement()->CharacterRan.Subscribe(*player, [&] { ++ran; });
    Run();
    EXPECT_EQ(ran, 1);
    // Puts the forward speed at 0 and adds a drift of 3 to the side; within three ticks the
    // movement has to restore the one and remove the other.
    Body()->SetVelocity({3, 0, 0});
    t.Tick(3);
    const engine::Vector3 v = Body()->velocity();
    // Read after the step: the road's friction has taken a little of the speed set before it.
    EXPECT_NEAR(v.z, Movement()->GetDefaultSpeed(), StepFriction);
    EXPECT_NEAR(v.x, 0.0f, 0.01f);
}

TEST_F(PlayerMovementTest, ABoostLastsUntilTheCharacterIsHeldUp) {
    Run();
    const float normal = Movement()->GetDefaultSpeed();
    // ChangeSpeed takes the new speed itself, not a difference, and leaves the default speed as
    // the value to fall back to.
    Movement()->ChangeSpeed(normal + 3);
    t.TickSeconds(0.5f);
    EXPECT_FLOAT_EQ(Movement()->GetCurrentSpeed(), normal + 3) << "running freely keeps it";
    EXPECT_NEAR(Body()->velocity().z, normal + 3, StepFriction);

    // Above 3 units a second the block is reached within the second that follows, which leaves
    // time to be held up and lose the boost.
    Wall(player->transform().position().z + 3.0f);
    t.TickSeconds(1.0f);
    EXPECT_FLOAT_EQ(Movement()->GetCurrentSpeed(), normal);
}

TEST_F(PlayerMovementTest, ASlowDownStaysUntilTheNextChange) {
    Run();
    const float normal = Movement()->GetDefaultSpeed();
    Movement()->ChangeSpeed(normal / 3);
    // An obstacle again, but the fallback to normal speed applies to a boost only: a third of the
    // normal speed is not raised by it.
    Wall(player->transform().position().z + 2.0f);
    t.TickSeconds(2.0f);
    EXPECT_FLOAT_EQ(Movement()->GetCurrentSpeed(), normal / 3);
}

struct PushCase {
    const char* name;
    float control;
    float share;  // of the force that acts
};

class AddForceUpTest : public PlayerMovementTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(AddForceUpTest, ThePushIsStrongerForASmallerRequest) {
    const PushCase& c = GetParam();
    control->ChangeValue(c.control);
    Lift(10.0f);
    // A flight without a push measures what gravity alone does. The frame lasts exactly one fixed
    // step, so gravity acts once here and once in the second flight, and the subtraction leaves
    // the push.
    t.Tick(1, engine::Time::FixedDeltaTime);
    const float falling = Body()->velocity().y;

    // Lifted again so that both flights start from the same height and at rest.
    Lift(10.0f);
    const float force = 30.0f;
    Movement()->AddForceUp(force);
    t.Tick(1, engine::Time::FixedDeltaTime);
    // As an acceleration: the body's mass plays no part.
    EXPECT_NEAR(Body()->velocity().y - falling, force * c.share * engine::Time::FixedDeltaTime,
                0.02f);
}

// The share is 1 - control: of a force of 30 a request of 0 gets all 30, a request of 0.5 gets 15
// and a request of 1 gets nothing.
INSTANTIATE_TEST_SUITE_P(Cases, AddForceUpTest,
                         ::testing::Values(PushCase{"SmallestRequest", 0.0f, 1.0f},
                                           PushCase{"LargestRequest", 1.0f, 0.0f},
                                           PushCase{"HalfRequest", 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMovementTest, FreezePositionYPinsTheHeightUntilReleased) {
    std::vector<bool> freezes;
    Movement()->CharacterFreezedY.Subscribe(*player, [&](bool f) { freezes.push_back(f); });
    Run();
    Movement()->FreezePositionY(true, 3.0f);
    EXPECT_FLOAT_EQ(player->transform().position().y, 3.0f) << "at once";
    // A strong upward impulse, so that the height is shown to be held by the freeze and not merely
    // by the lack of a push.
    Body()->AddForce({0, 500, 0}, engine::ForceMode::Impulse);
    t.TickSeconds(1.0f);
    EXPECT_FLOAT_EQ(player->transform().position().y, 3.0f)
        << "neither gravity nor a push moves it";
    EXPECT_GT(player->transform().position().z, 5.0f) << "it keeps running";

    // The height counts only when freezing. Here 100 is passed and ignored: the character falls
    // from 3 to below 2.5.
    Movement()->FreezePositionY(false, 100.0f);
    t.TickSeconds(0.5f);
    EXPECT_LT(player->transform().position().y, 2.5f);
    EXPECT_EQ(freezes, (std::vector<bool>{true, false}));
}

TEST_F(PlayerMovementTest, AfterUnfreezingNothingHoldsTheCharacterUpright) {
    EXPECT_TRUE(engine::HasFlags(Body()->constraints(), RigidbodyConstraints::FreezeRotation));
    Movement()->UnfreezeRestrictions();
    EXPECT_EQ(Body()->constraints(), RigidbodyConstraints::None);
    Lift(5.0f);
    Movement()->AddForce({0, 0, 1}, 2.0f);
    Body()->AddTorque({20, 0, 0}, engine::ForceMode::Impulse);
    t.TickSeconds(0.3f);
    // The y part of the up vector is the cosine of the tilt, so less than 0.95 means more than
    // about 18 degrees.
    EXPECT_LT(player->transform().up().y, 0.95f);
}

TEST_F(PlayerMovementTest, AThrowIsAnImpulseThatTheMassWeighs) {
    Movement()->UnfreezeRestrictions();
    Lift(5.0f);
    Body()->SetUseGravity(false);
    // The body is at rest and no step follows, so the velocity is the impulse over the mass: 4 on
    // a mass of 2 would give 2.
    Movement()->AddForce({0, 0, 1}, 4.0f);
    EXPECT_NEAR(Body()->velocity().z, 4.0f / Body()->mass(), 1e-3f);
}

TEST_F(PlayerMovementTest, AFinishCrossedByTheBossStopsThePlayerWhereItIs) {
    int stops = 0;
    Movement()->CharacterStopped.Subscribe(*player, [&] { ++stops; });
    Run();
    Level::Finish::FinishHasBeenCrossedInvoke(Player::TypeCharacter::Boss);
    EXPECT_FALSE(Movement()->CanMove());
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(engine::HasFlags(Body()->constraints(), RigidbodyConstraints::FreezePositionZ));
    // Position and facing are taken after the stop, so the next second shows any drift or turn.
    const float z = player->transform().position().z;
    const engine::Quaternion facing = player->transform().rotation();
    t.TickSeconds(1.0f);
    EXPECT_NEAR(player->transform().position().z, z, 1e-3f);
    EXPECT_LT(engine::math::Angle(facing, player->transform().rotation()), 0.5f)
        << "only the character that crossed turns round";
}

TEST_F(PlayerMovementTest, TheStopsOfTheBeamAnnounceThemselves) {
    int stops = 0, balances = 0;
    Movement()->CharacterStopped.Subscribe(*player, [&] { ++stops; });
    Movement()->CharacterBalances().Subscribe(*player, [&] { ++balances; });
    Run();
    Movement()->StopBalance();
    EXPECT_EQ(balances, 1);
    EXPECT_EQ(stops, 0);
    EXPECT_FALSE(Movement()->CanMove());
    // Each stop needs a running character, hence the restart before the next one. The count of
    // CharacterStopped goes 0 after StopBalance, 1 after Stop and still 1 after StopMove.
    Movement()->MoveForward();
    Movement()->Stop();
    EXPECT_EQ(stops, 1);
    Movement()->MoveForward();
    Movement()->StopMove();
    EXPECT_EQ(stops, 1) << "StopMove stops silently";
    // Compared exactly and without a tick, because StopMove clears the velocity at once.
    EXPECT_EQ(Body()->velocity(), engine::Vector3(0, 0, 0));
}

}  // namespace
