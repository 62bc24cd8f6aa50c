/*
 * Checks when the coroutine helpers act and what state they leave behind, by starting them on a
 * component and stepping frames by hand. What happens inside StartCoroutine, before the first
 * tick, matters as much as the end state: MoveTo and WaitDo wait a frame first, RotateOverTime
 * turns at once. The last test covers the setters that change one axis.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "game/flow/Extensions.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Vector3;
using Infrastructure::Extensions;

// Adds nothing to Component; it is there to own the coroutines, which end when it is destroyed.
class Runner : public engine::Component {};

class ExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = t->CreateGameObject("Mover");
        runner = object->AddComponent<Runner>();
    }
    support::TestEngine t;
    engine::GameObject* object = nullptr;
    Runner* runner = nullptr;
};

TEST_F(ExtensionsTest, MoveToWaitsAFrameEvenWithoutDelayThenLandsExactlyOnTarget) {
    object->transform().SetPosition({1, 0, 0});
    int actions = 0;
    runner->StartCoroutine(
        Extensions::MoveTo(&object->transform(), {3, 0, 0}, 0.1f, [&] { ++actions; }, 0.0f));
    // With a delay of 0 the routine still waits a frame, so starting it moves nothing.
    EXPECT_EQ(object->transform().position(), Vector3(1, 0, 0));
    // The start is read only after the wait: move the object meanwhile.
    object->transform().SetPosition({2, 0, 0});
    t.Tick();
    EXPECT_EQ(object->transform().position(), Vector3(2, 0, 0)) << "first frame of motion shows the start";
    t.Tick(20);
    // Compared exactly: the last step must put the object on the target, not merely near it.
    EXPECT_EQ(object->transform().position(), Vector3(3, 0, 0));
    EXPECT_EQ(actions, 1);
}

TEST_F(ExtensionsTest, MoveToWithNoDurationJumpsAtItsSecondStep) {
    // A negative duration behaves like zero: still at the start after StartCoroutine, on the
    // target one tick later.
    for (float duration : {0.0f, -1.0f}) {
        object->transform().SetPosition({0, 0, 0});
        runner->StartCoroutine(Extensions::MoveTo(&object->transform(), {0, 5, 0}, duration, nullptr, 0.0f));
        EXPECT_EQ(object->transform().position(), Vector3(0, 0, 0));
        t.Tick();
        EXPECT_EQ(object->transform().position(), Vector3(0, 5, 0));
    }
}

TEST_F(ExtensionsTest, RotateOverTimeTurnsInItsFirstStepAndEndsExactly) {
    auto target = engine::math::Euler({0, 180, 0});
    t.Tick();  // the first step uses the frame time of the frame it starts in
    runner->StartCoroutine(Extensions::RotateOverTime(&object->transform(), {0, 1, 0}, 180, 0.5f));
    // No tick lies between the start and this check, so the turn comes from the step taken inside
    // StartCoroutine.
    EXPECT_GT(engine::math::Angle(object->transform().rotation(), engine::math::Identity()), 0.5f);
    t.TickSeconds(0.6f);
    EXPECT_LT(engine::math::Angle(object->transform().rotation(), target), 1e-3f);

    object->transform().SetRotation(engine::math::Identity());
    runner->StartCoroutine(Extensions::RotateOverTime(&object->transform(), {0, 1, 0}, 90, 0.0f));
    // With zero duration the whole turn is done inside StartCoroutine, unlike MoveTo, which needs
    // a tick.
    EXPECT_LT(engine::math::Angle(object->transform().rotation(), engine::math::Euler({0, 90, 0})), 1e-3f);
}

TEST_F(ExtensionsTest, WaitDoZeroRunsInALaterFrame) {
    int calls = 0;
    runner->StartCoroutine(Extensions::WaitDo(0.0f, [&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    t.Tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(ExtensionsTest, ARoutineWhoseComponentDiesNeverActs) {
    int calls = 0;
    runner->StartCoroutine(Extensions::WaitDo(0.5f, [&] { ++calls; }));
    runner->StartCoroutine(Extensions::MoveTo(&object->transform(), {9, 9, 9}, 0.2f, [&] { ++calls; }, 0.1f));
    t.Tick(5);
    t->Destroy(*object);
    // One second is past both end times, 0.5 s for WaitDo and 0.1 + 0.2 = 0.3 s for MoveTo, so a
    // surviving routine would have counted.
    t.TickSeconds(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(ExtensionsTest, CoordinateSettersKeepTheOtherAxes) {
    auto& tr = object->transform();
    tr.SetPosition({1, 2, 3});
    // Step by step the position goes from (1, 2, 3) to (7, 2, 3), (7, 8, 3) and (7, 8, 9).
    Extensions::SetPositionX(tr, 7);
    Extensions::SetPositionY(tr, 8);
    Extensions::SetPositionZ(tr, 9);
    EXPECT_EQ(tr.position(), Vector3(7, 8, 9));
    tr.SetLocalScale({1, 2, 3});
    Extensions::SetScaleY(tr, 5);
    EXPECT_EQ(tr.localScale(), Vector3(1, 5, 3));
}

}  // namespace
