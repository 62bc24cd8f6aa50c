/*
 * Checks how a rigid body answers to constraints, kinematic switching, forces, gravity and drag.
 * Each test builds its own PhysicsScene, sets up bodies, advances by a fixed number of steps and
 * compares positions and speeds with values worked out by hand. Two parameterized suites run one
 * test body over a table of cases, one for the constraint flags and one for the force modes. Exact
 * comparisons are used where a value must not change at all, and tolerances where it is the result
 * of integration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/ConstantForce.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using engine::ForceMode;
using engine::RigidbodyConstraints;
using engine::Vector3;
using physics_test::PhysicsScene;

// Seconds per step, used to work out expected speeds. It must equal the step the scene advances
// by, or the force and drag figures below no longer match.
constexpr float Step = 0.02f;

float AngleDegrees(const engine::Quaternion& a, const engine::Quaternion& b) {
    return engine::math::Angle(a, b);
}

// --- Constraints --------------------------------------------------------------------------

struct Frozen {
    // Printed with failures, since the generated test names carry just an index.
    const char* name;
    RigidbodyConstraints constraints;
    bool x, y, z;   // position axes that must not move
    bool rotation;  // whether the rotation must not change
};

class ConstraintTest : public ::testing::TestWithParam<Frozen> {};

TEST_P(ConstraintTest, FrozenAxesHoldUnderImpulsesAndTorques) {
    const Frozen& c = GetParam();
    PhysicsScene s;
    auto* block = s.Object("Block", {1, 2, 3});
    s.Box(block, {1, 1, 1});
    auto* body = s.Body(block);  // gravity pulls on y as well
    body->SetConstraints(c.constraints);
    // The start is read after a first step, so what is measured is the movement from the pushes
    // and gravity that follow.
    s.Steps(1);
    const Vector3 start = block->transform().position();
    const engine::Quaternion turn = block->transform().rotation();

    for (int i = 0; i < 10; ++i) {
        // The pushes act on all three axes at once, so a frozen axis is tested while others are
        // free to move. For a mass of 1 without drag, x would cover 0.02 * (2 + 4 + ... + 20) =
        // 2.2, well over the 0.5 asked of a free axis.
        body->AddForce({2, 3, -2}, ForceMode::Impulse);
        body->AddTorque({1, 2, 3}, ForceMode::Impulse);
        s.Steps(1);
    }
    const Vector3 end = block->transform().position();
    const bool frozen[3] = {c.x, c.y, c.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (frozen[axis]) {
            // Compared exactly: a frozen axis may not drift even by rounding, and its speed must
            // read zero too.
            EXPECT_EQ(end[axis], start[axis]) << c.name << ", axis " << axis;
            EXPECT_EQ(body->velocity()[axis], 0.0f) << c.name << ", axis " << axis;
        } else {
            // The absolute value is needed because the push along z is negative.
            EXPECT_GT(std::fabs(end[axis] - start[axis]), 0.5f) << c.name << ", axis " << axis;
        }
    }
    if (c.rotation) {
        EXPECT_EQ(block->transform().rotation(), turn) << c.name;
        EXPECT_EQ(body->angularVelocity(), Vector3(0)) << c.name;
    } else {
        EXPECT_GT(AngleDegrees(block->transform().rotation(), turn), 10.0f) << c.name;
    }
}

// The last argument names cases by index because texts such as "position x and z" contain spaces,
// which gtest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Physics, ConstraintTest,
    ::testing::Values(
        Frozen{"none", RigidbodyConstraints::None, false, false, false, false},
        Frozen{"position y", RigidbodyConstraints::FreezePositionY, false, true, false, false},
        Frozen{"position x and z",
               RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ, true,
               false, true, false},
        Frozen{"all positions", RigidbodyConstraints::FreezePosition, true, true, true, false},
        Frozen{"all rotations", RigidbodyConstraints::FreezeRotation, false, false, false, true},
        Frozen{"everything", RigidbodyConstraints::FreezeAll, true, true, true, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PhysicsBody, FreezingYPinsTheHeightCodeSetsUntilReleased) {
    PhysicsScene s;
    auto* runner = s.Object("Runner", {0, 5, 0});
    s.Sphere(runner, 0.5f);
    auto* body = s.Body(runner);
    s.Steps(10);  // falling
    // Ten steps of gravity give about -1.96, so the body has real downward speed when the flag is
    // added.
    ASSERT_LT(body->velocity().y, -1.0f);

    // Pin it the way the road does: add the flag, then put it at the height.
    body->SetConstraints(body->constraints() | RigidbodyConstraints::FreezePositionY);
    Vector3 p = runner->transform().position();
    runner->transform().SetPosition({p.x, 3.0f, p.z});
    for (int i = 0; i < 30; ++i) {
        // Passes the y speed back unchanged so that the constraint, not this call, is what holds
        // the height. At 4 units a second, 30 steps cover 2.4, hence the check for more than 2.
        body->SetVelocity({0, body->velocity().y, 4});
        // An upward 50 outweighs gravity's 9.81, so without the constraint the runner would climb.
        body->AddForce({0, 50, 0}, ForceMode::Acceleration);
        s.Steps(1);
        ASSERT_EQ(runner->transform().position().y, 3.0f) << "step " << i;
    }
    EXPECT_GT(runner->transform().position().z, 2.0f) << "it still runs forward";

    // Clears the one flag and leaves other constraints as they were.
    body->SetConstraints(body->constraints() & ~RigidbodyConstraints::FreezePositionY);
    s.Steps(10);
    EXPECT_LT(runner->transform().position().y, 3.0f) << "released, it falls again";
}

// --- Kinematic and dynamic ----------------------------------------------------------------

TEST(PhysicsBody, AKinematicBrickMadeDynamicFallsOffTheLedgeAndTumbles) {
    PhysicsScene s;
    auto* ledge = s.Object("Ledge", {-2, -0.5f, 0});
    s.Box(ledge, {4, 1, 4});                            // top at y = 0, edge at x = 0
    auto* brick = s.Object("Brick", {0.3f, 0.25f, 0});  // more than half over the edge
    // One unit wide at x = 0.3, the brick spans -0.2 to 0.8. Its centre lies beyond the edge, so
    // it must tip once it is dynamic.
    s.Box(brick, {1, 0.5f, 0.5f});
    auto* body = s.Body(brick, true);
    s.Steps(50);
    EXPECT_EQ(brick->transform().position(), Vector3(0.3f, 0.25f, 0)) << "kinematic: it hangs";

    const engine::Quaternion before = brick->transform().rotation();
    body->SetIsKinematic(false);
    s.Steps(60);
    EXPECT_LT(brick->transform().position().y, -1.0f);
    EXPECT_GT(AngleDegrees(brick->transform().rotation(), before), 30.0f);
}

TEST(PhysicsBody, AKinematicBodyMovedByCodePushesDynamicBodies) {
    PhysicsScene s;
    s.Floor();
    auto* ball = s.Object("Ball", {0, 0.5f, 0});
    s.Sphere(ball, 0.5f);
    s.Body(ball);
    auto* paddle = s.Object("Paddle", {-2, 0.5f, 0});
    s.Box(paddle, {0.5f, 1, 2});
    s.Body(paddle, true);
    for (int i = 0; i < 60; ++i) {
        // Moves 0.05 a step, 3 units in all. The paddle's front face starts at -1.75, meets the
        // ball at -0.5 after about 25 steps and ends at 1.25, so a ball that is pushed along ends
        // well past 0.8.
        paddle->transform().Translate({0.05f, 0, 0});
        s.Steps(1);
    }
    EXPECT_GT(ball->transform().position().x, 0.8f);
}

TEST(PhysicsBody, KinematicBodiesTakeNoForces) {
    PhysicsScene s;
    auto* crate = s.Object("Crate", {0, 0, 0});
    s.Box(crate, {1, 1, 1});
    auto* body = s.Body(crate, true);
    // VelocityChange ignores mass, so a body that took it would be 10 units up after five steps.
    // Gravity is not switched off either, and the crate must still not move.
    body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    body->AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    s.Steps(5);
    EXPECT_EQ(crate->transform().position(), Vector3(0));
    EXPECT_EQ(crate->transform().rotation(), engine::math::Identity());
}

TEST(PhysicsBody, MovePositionTakesAKinematicBodyThereAtTheNextStep) {
    PhysicsScene s;
    auto* lift = s.Object("Lift", {0, 0, 0});
    s.Box(lift, {1, 1, 1});
    auto* body = s.Body(lift, true);
    s.Steps(1);
    // The call just records a target; the next step carries it out, after which the transform and
    // the body must agree on the position.
    body->MovePosition({0, 1, 0});
    EXPECT_EQ(lift->transform().position(), Vector3(0)) << "nothing moves before the step";
    s.Steps(1);
    EXPECT_EQ(lift->transform().position(), Vector3(0, 1, 0));
    EXPECT_EQ(body->position(), Vector3(0, 1, 0));
}

TEST(PhysicsBody, ABodyDeactivatedAndActivatedAgainCarriesOnAtItsSpeed) {
    PhysicsScene s;
    auto* puck = s.Object("Puck", {0, 0, 0});
    s.Sphere(puck, 0.5f);
    // Neither kinematic nor under gravity, so nothing but the given speed moves the puck.
    auto* body = s.Body(puck, false, false);
    body->SetVelocity({2, 0, 0});
    s.Steps(10);
    const Vector3 where = puck->transform().position();
    puck->SetActive(false);
    s.Steps(10);
    EXPECT_EQ(puck->transform().position(), where) << "out of the simulation, it stays put";
    puck->SetActive(true);
    s.Steps(10);
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
    // The speed from before the pause must survive it: 2 units a second over ten steps of 0.02
    // seconds is 0.4.
    EXPECT_NEAR(puck->transform().position().x, where.x + 0.4f, 1e-3f);
}

// --- Forces -------------------------------------------------------------------------------

struct Push {
    ForceMode mode;
    // Zero for Force and Acceleration, which build up over the coming step; Impulse and
    // VelocityChange show in the speed at once.
    float now;        // speed right after the call
    float afterStep;  // speed after one step
    float spinNow;    // the same for the turn
    float spinAfterStep;
};

class ForceModeTest : public ::testing::TestWithParam<Push> {};

TEST_P(ForceModeTest, ModesReadTheVectorWithOrWithoutTheMass) {
    const Push& c = GetParam();
    PhysicsScene s;
    auto* crate = s.Object("Crate", {0, 0, 0});
    s.Sphere(crate, 0.5f);  // inertia 0.4 m r^2 = 0.2 with mass 2
    auto* body = s.Body(crate, false, false);
    body->SetMass(2);
    // Angular drag would eat into the spin and spoil the exact figures.
    body->SetAngularDrag(0);
    s.Steps(1);

    body->AddForce({4, 0, 0}, c.mode);
    body->AddTorque({0, 4, 0}, c.mode);
    // With mass 2, a push of 4 reads 4 / 2 = 2 at once as an impulse, but 0 as a force, which
    // reaches 4 / 2 * 0.02 = 0.04 after the step. The torque of 4 divides by the inertia: 4 / 0.2
    // = 20, or 0.4 after a step.
    EXPECT_NEAR(body->velocity().x, c.now, 1e-5f);
    EXPECT_NEAR(body->angularVelocity().y, c.spinNow, 1e-4f);
    s.Steps(1);
    EXPECT_NEAR(body->velocity().x, c.afterStep, 1e-5f);
    EXPECT_NEAR(body->angularVelocity().y, c.spinAfterStep, 1e-4f);
    // A second step without a new call shows that the push was used up and not applied again.
    s.Steps(1);
    EXPECT_NEAR(body->velocity().x, c.afterStep, 1e-5f) << "a force acts for one step only";
    EXPECT_NEAR(body->angularVelocity().y, c.spinAfterStep, 1e-4f);
}

// Mass 2 and inertia 0.2: the force and impulse modes divide by them, the others do not.
INSTANTIATE_TEST_SUITE_P(
    Physics, ForceModeTest,
    ::testing::Values(Push{ForceMode::Force, 0, 4.0f / 2 * Step, 0, 4.0f / 0.2f * Step},
                      Push{ForceMode::Acceleration, 0, 4.0f * Step, 0, 4.0f * Step},
                      Push{ForceMode::Impulse, 2, 2, 20, 20},
                      Push{ForceMode::VelocityChange, 4, 4, 4, 4}));

TEST(PhysicsBody, GravityPullsAtNineEightyOneUnlessSwitchedOff) {
    PhysicsScene s;
    auto* falling = s.Object("Falling", {0, 100, 0});
    s.Sphere(falling, 0.5f);
    auto* fallingBody = s.Body(falling);
    auto* floating = s.Object("Floating", {5, 100, 0});
    s.Sphere(floating, 0.5f);
    s.Body(floating, false, false);
    // Fifty steps of 0.02 seconds make one second, so the speed equals the acceleration.
    s.Steps(50);
    EXPECT_NEAR(fallingBody->velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(floating->transform().position(), Vector3(5, 100, 0));
}

TEST(PhysicsBody, DragTakesOffTheSameShareOfSpeedEachStep) {
    PhysicsScene s;
    auto* puck = s.Object("Puck", {0, 0, 0});
    s.Sphere(puck, 0.5f);
    auto* body = s.Body(puck, false, false);
    body->SetDrag(1);
    body->SetVelocity({10, 0, 0});
    s.Steps(1);
    // The speed is divided by 1 + drag * step: 10 / 1.02 = 9.8039. Multiplying by 1 - drag * step
    // would give 9.8, which the tolerance of 0.001 tells apart.
    EXPECT_NEAR(body->velocity().x, 10 / (1 + Step), 1e-3f);
    s.Steps(1);
    EXPECT_NEAR(body->velocity().x, 10 / ((1 + Step) * (1 + Step)), 1e-3f);
}

TEST(PhysicsBody, AConstantForcePushesAndTurnsItsBodyEveryStep) {
    PhysicsScene s;
    auto* balloon = s.Object("Balloon", {0, 0, 0});
    s.Sphere(balloon, 0.5f);
    auto* body = s.Body(balloon);
    // The mass is fixed first because both figures below rest on it: the lift is mass times 9.81,
    // and the inertia of 0.4 * 2 * 0.25 = 0.2 turns a torque of 0.2 into one radian per second
    // squared.
    body->SetMass(2);
    body->SetAngularDrag(0);
    auto* thrust = balloon->AddComponent<engine::ConstantForce>();
    thrust->SetForce({0, 2 * 9.81f, 0});  // holds it against gravity
    thrust->SetTorque({0, 0.2f, 0});      // one radian per second squared
    s.Steps(50);
    EXPECT_NEAR(balloon->transform().position().y, 0.0f, 1e-3f);
    // One second at that rate gives 1; the tolerance is a little over the 0.02 that a single step
    // adds.
    EXPECT_NEAR(body->angularVelocity().y, 1.0f, 0.03f);
}

}  // namespace
