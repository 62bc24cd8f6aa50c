/*
 * Steps a test engine frame by frame and checks the values tweens write, when their handles go
 * inactive and how often their callbacks run. A test starts a tween through a transform helper or
 * a getter and setter pair, advances time with t.Tick, then reads the transform or the captured
 * variable. The handle returned at creation is used later to ask for its state or to kill it.
 * Expected numbers follow from the frame count, so a different frame length would invalidate them.
 * Table-driven suites cover loops, rotation modes, completing kills and delayed calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vector3;
namespace Tweens = engine::Tweens;

class TweenTest : public ::testing::Test {
protected:
    // Each call makes a new object, even for a name already used, so a test has to keep the
    // reference it gets back.
    engine::Transform& Object(const char* name = "Box") {
        return t->CreateGameObject(name)->transform();
    }
    float X(engine::Transform& tr) const { return tr.position().x; }

    // GoogleTest builds a new fixture for each test, so tweens, objects and time scale do not
    // carry over from one test to the next.
    support::TestEngine t;
};

// Frames are 1/60 s: frame 30 is half a second in. A tween made before a frame already
// moves in that frame.
struct Sample {
    // Counted from the creation of the tween, not from the previous sample. Samples must be in
    // ascending order because the test ticks by the difference.
    int frame;
    float x;
    bool active;
};

struct LoopCase {
    const char* name;
    // The total number of passes, not the extra ones: 2 means two seconds of motion for a 1 s
    // tween. -1 never ends.
    int loops;
    LoopType type;
    // For a finite case the last sample must lie at or after the end of the tween, because the
    // test expects OnComplete to have run as soon as the samples are used up.
    std::vector<Sample> samples;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, FollowsTheTimelineAtFixedFrames) {
    const LoopCase& c = GetParam();
    auto& box = Object();
    int completed = 0;
    // The ease is set to linear so that positions can be read straight off the time; the default
    // ease would bend all the values between the ends.
    auto tween = engine::MoveX(box, 10.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnComplete([&] { ++completed; });
    int frame = 0;
    for (const Sample& s : c.samples) {
        // Samples at 15, 30 and 60 tick 15, 15 and 30 frames.
        t.Tick(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(X(box), s.x, 1e-3f) << c.name << " at frame " << s.frame;
        EXPECT_EQ(tween.IsActive(), s.active) << c.name << " at frame " << s.frame;
    }
    // An endless tween has a negative loop count and must not report completion, however many
    // passes it has made.
    const bool finite = c.loops > 0;
    EXPECT_EQ(completed, finite ? 1 : 0) << c.name;
    // Half a second more catches a tween that completes again after its end, or an endless one
    // that completes late.
    t.Tick(30);
    EXPECT_EQ(completed, finite ? 1 : 0) << c.name << ": OnComplete runs once";
}

// With Yoyo, odd passes run from 0 to 10 and even ones back: frame 75 is 1.25 s, a quarter into
// the second pass, so x is 10 - 2.5 = 7.5. With Restart the same frame gives 2.5, since the second
// pass begins at 0 again. The endless case at frame 600 has finished ten passes and is back at 0,
// still active.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(
        LoopCase{"once", 1, LoopType::Restart, {{15, 2.5f, true}, {30, 5, true}, {60, 10, false}}},
        LoopCase{"yoyo twice",
                 2,
                 LoopType::Yoyo,
                 {{30, 5, true}, {60, 10, true}, {75, 7.5f, true}, {90, 5, true}, {120, 0, false}}},
        LoopCase{"yoyo three times ends at the far end",
                 3,
                 LoopType::Yoyo,
                 {{90, 5, true}, {150, 5, true}, {180, 10, false}}},
        LoopCase{"restart twice",
                 2,
                 LoopType::Restart,
                 {{45, 7.5f, true}, {75, 2.5f, true}, {120, 10, false}}},
        LoopCase{"endless yoyo",
                 -1,
                 LoopType::Yoyo,
                 {{30, 5, true}, {90, 5, true}, {120, 0, true}, {600, 0, true}, {630, 5, true}}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "yoyo
        // twice" becomes "yoyo_twice". Names must still differ from each other after the
        // replacement.
        std::string n = info.param.name;
        // The cast keeps isalnum defined where char is signed and holds a negative value.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// No ease is set here. OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, while a linear tween
// would give 0.5.
TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0;
    // Both lambdas hold value by reference, so it has to outlive the ticks that run the tween.
    Tweens::To<float>(
        t.engine(), [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    t.Tick(30);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

// The delay takes 30 frames and the box is moved to 4 in the middle of it. Frame 60 is half way
// through the motion, so x is 4 + (10 - 4) * 0.5 = 7; a start read at creation would give 5. Delay
// and motion together end at frame 90.
TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
    auto& box = Object();
    auto tween = engine::MoveX(box, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    t.Tick(15);
    EXPECT_EQ(X(box), 0.0f) << "nothing moves during the delay";
    box.SetPosition({4, 0, 0});
    t.Tick(45);  // 0.5 s into the motion
    EXPECT_NEAR(X(box), 7.0f, 1e-3f);
    t.Tick(30);
    EXPECT_NEAR(X(box), 10.0f, 1e-5f);
    EXPECT_FALSE(tween.IsActive());
}

// Other code writes x each frame while two tweens drive y and z. After 30 frames y is half of 2
// and z is half of -4. A tween that wrote back a whole position stored at its start would drag x
// back to 0.
TEST_F(TweenTest, OneAxisLeavesTheOthersToOtherCode) {
    auto& box = Object();
    engine::MoveY(box, 2.0f, 1.0f).SetEase(Ease::Linear);
    engine::LocalMoveZ(box, -4.0f, 1.0f).SetEase(Ease::Linear);
    for (int i = 1; i <= 30; ++i) {
        // Passes the current y and z back unchanged, so this write does not disturb the two
        // tweens.
        box.SetPosition({static_cast<float>(i), box.position().y, box.position().z});
        t.Tick();
    }
    EXPECT_NEAR(box.position().x, 30.0f, 1e-4f);
    EXPECT_NEAR(box.position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(box.position().z, -2.0f, 1e-3f);
}

// The parent is moved but neither turned nor scaled, so a local (1, 2, 3) is (101, 2, 3) in the
// world. The 30 frames cover the full 0.5 s, which makes the ease irrelevant.
TEST_F(TweenTest, WorldAndLocalMovesDifferUnderAParent) {
    auto& parent = Object("Parent");
    parent.SetPosition({100, 0, 0});
    auto& world = t->CreateGameObject("World", &parent)->transform();
    auto& local = t->CreateGameObject("Local", &parent)->transform();
    engine::MoveTo(world, {1, 2, 3}, 0.5f);
    engine::LocalMoveTo(local, {1, 2, 3}, 0.5f);
    t.Tick(30);
    EXPECT_TRUE(engine::math::Approximately(world.position(), {1, 2, 3}));
    EXPECT_TRUE(engine::math::Approximately(local.position(), {101, 2, 3}));
}

// 12 frames are the full 0.2 s. The single number given to ScaleTo applies to all three axes,
// while ScaleY leaves x and z at 1.
TEST_F(TweenTest, ScaleUniformAndPerAxis) {
    auto& a = Object("A");
    auto& b = Object("B");
    engine::ScaleTo(a, 0.0f, 0.2f);
    engine::ScaleY(b, 3.0f, 0.2f);
    t.Tick(12);
    EXPECT_TRUE(engine::math::Approximately(a.localScale(), {0, 0, 0}));
    EXPECT_TRUE(engine::math::Approximately(b.localScale(), {1, 3, 1}));
}

struct RotateCase {
    const char* name;
    engine::RotateMode mode;
    // Depends on the mode: the add modes take it as the angles to turn by, the others as the Euler
    // angles to arrive at.
    Vector3 end;
    float fraction;  // of the 1 s linear tween
    Vector3 axis;    // expected: the start turned by `degrees` about `axis` (world)
    float degrees;
};

class TweenRotate : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

// The box starts tilted by 30 degrees about x, so that its own z axis and the world's differ and a
// mix-up of the two add modes shows.
TEST_P(TweenRotate, TurnsAsItsModeSays) {
    const RotateCase& c = GetParam();
    auto& box = Object();
    const auto start = engine::math::Euler({30, 0, 0});
    box.SetRotation(start);
    engine::RotateTo(box, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
    // The cast drops the fraction, so adding 0.5 rounds to the nearest frame: 0.75 * 60 + 0.5 =
    // 45.5 becomes 45.
    t.Tick(static_cast<int>(c.fraction * 60.0f + 0.5f));
    // The turn stands on the left of the start so that it is applied about a world axis; on the
    // right it would turn about the box's own axis.
    const auto expected = engine::math::AngleAxis(c.degrees, c.axis) * start;
    // Compares orientations, not the number of turns made: 540 degrees and 180 degrees about the
    // same axis count as equal.
    EXPECT_LT(engine::math::Angle(box.rotation(), expected), 0.05f) << c.name;
}

// The expected angle is the full turn times the fraction: 359 * 0.5 = 179.5 and 720 * 0.75 = 540.
// Taking the shortest way to 359 would be one degree backwards, and only half a degree at the
// midpoint. For the local mode the axis is the object's z axis expressed in world space, found by
// turning (0, 0, 1) by the start rotation.
INSTANTIATE_TEST_SUITE_P(
    Modes, TweenRotate,
    ::testing::Values(
        // 359 degrees about world z, half way: the cannon core's spin.
        RotateCase{"world axis add",
                   engine::RotateMode::WorldAxisAdd,
                   {0, 0, 359},
                   0.5f,
                   {0, 0, 1},
                   179.5f},
        RotateCase{"world axis add past a full turn",
                   engine::RotateMode::WorldAxisAdd,
                   {0, 720, 0},
                   0.75f,
                   {0, 1, 0},
                   540.0f},
        RotateCase{"local axis add turns about the object's own axis",
                   engine::RotateMode::LocalAxisAdd,
                   {0, 0, 90},
                   1.0f,
                   engine::math::Euler({30, 0, 0}) * Vector3(0, 0, 1),
                   90.0f},
        // From (30, 0, 0) to (30, 720, 0) counting the angles: a quarter is 180 about y.
        RotateCase{"beyond 360 counts whole turns",
                   engine::RotateMode::FastBeyond360,
                   {30, 720, 0},
                   0.25f,
                   {0, 1, 0},
                   180.0f},
        RotateCase{"fast ends on the end rotation",
                   engine::RotateMode::Fast,
                   {30, 90, 0},
                   1.0f,
                   {0, 1, 0},
                   90.0f}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueWhereItWas) {
    auto& box = Object();
    int completed = 0;
    // Killed at frame 30 with x at 5. The 60 frames after that would have carried the tween past
    // its end, so both an unchanged x and an uncalled OnComplete show that it has stopped.
    auto tween =
        engine::MoveX(box, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    t.Tick(30);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    const float at = X(box);
    EXPECT_NEAR(at, 5.0f, 1e-3f);
    t.Tick(60);
    EXPECT_EQ(X(box), at);
    EXPECT_EQ(completed, 0);
}

struct CompleteCase {
    const char* name;
    int loops;
    LoopType type;
    // Where the last pass would have ended, not where the tween stood when it was killed.
    float expectedX;
};

class TweenKillComplete : public TweenTest, public ::testing::WithParamInterface<CompleteCase> {};

// Kill(true) at frame 20 falls inside the first pass of every case, so a multi-pass tween has to
// work out its final position rather than finish the current pass.
TEST_P(TweenKillComplete, JumpsToTheEndAndCallsOnCompleteOnce) {
    const CompleteCase& c = GetParam();
    auto& box = Object();
    int completed = 0;
    auto tween = engine::MoveX(box, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] {
        ++completed;
    });
    t.Tick(20);
    tween.Kill(true);
    EXPECT_NEAR(X(box), c.expectedX, 1e-5f) << c.name;
    EXPECT_EQ(completed, 1) << c.name;
    // The handle has already ended, so a second completing kill must neither move the box nor call
    // OnComplete again.
    tween.Kill(true);
    t.Tick(60);
    EXPECT_EQ(completed, 1) << c.name;
    EXPECT_NEAR(X(box), c.expectedX, 1e-5f) << c.name;
}

// Two yoyo passes end back at 0 and three end at 10. An endless tween has no last pass, and
// completing it puts the box at the end value, 10.
INSTANTIATE_TEST_SUITE_P(Ends, TweenKillComplete,
                         ::testing::Values(CompleteCase{"once", 1, LoopType::Restart, 10},
                                           CompleteCase{"yoyo even", 2, LoopType::Yoyo, 0},
                                           CompleteCase{"yoyo odd", 3, LoopType::Yoyo, 10},
                                           CompleteCase{"endless", -1, LoopType::Restart, 10}));

// Kill by target returns how many tweens it ended: the move and the scale of A make 2, and a
// repeat finds 0. The tween on B shows that the match is by target.
TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    auto& a = Object("A");
    auto& b = Object("B");
    auto moveA = engine::MoveX(a, 10.0f, 1.0f);
    auto scaleA = engine::ScaleTo(a, 2.0f, 1.0f);
    auto moveB = engine::MoveX(b, 10.0f, 1.0f);
    t.Tick(6);
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    EXPECT_EQ(Tweens::Kill(a), 0);
}

// Covers two kinds of dead handle: one never bound to a tween and one whose tween has finished.
// The whole setter chain must stay callable on both, and FAIL in the callbacks reports it if one
// ever runs.
TEST_F(TweenTest, HandlesOfEndedOrEmptyTweensDoNothing) {
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    empty.SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL(); }).Kill(true);

    float value = 0;
    // 0.1 s is 6 frames, so the tween has ended well before the 10 ticks are over.
    auto tween = Tweens::To<float>(
        t.engine(), [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
    t.Tick(10);
    EXPECT_FALSE(tween.IsActive());
    // Adding loops after the end must not revive the tween; value is still 1 ten frames later.
    tween.SetLoops(5).OnComplete([] { FAIL(); }).Kill(true);
    t.Tick(10);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ToCoversVectorsAndColours) {
    Vector3 v{0, 0, 0};
    engine::Color c{0, 0, 0, 0};
    Tweens::To<Vector3>(
        t.engine(), [&] { return v; }, [&](Vector3 x) { v = x; }, {2, 4, 6}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To<engine::Color>(
        t.engine(), [&] { return c; }, [&](engine::Color x) { c = x; }, {1, 1, 1, 1}, 1.0f)
        .SetEase(Ease::Linear);
    t.Tick(30);
    EXPECT_TRUE(engine::math::Approximately(v, {1, 2, 3}, 1e-3f));
    EXPECT_NEAR(c.g, 0.5f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
}

// Alpha falls from 1 to 0 over 60 frames, so at frame 45 it is 0.25. The red written at frame 30
// survives only if the tween fetches the current colour for its later writes instead of reusing
// the one it started from.
TEST_F(TweenTest, AlphaFadeLeavesTheOtherChannelsToTheirOwner) {
    engine::Color colour{1, 1, 1, 1};
    Tweens::ToAlpha(
        t.engine(), [&] { return colour; }, [&](engine::Color c) { colour = c; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    t.Tick(30);
    colour.r = 0.25f;  // someone recolours the label half way
    t.Tick(15);
    EXPECT_NEAR(colour.a, 0.25f, 1e-3f);
    EXPECT_EQ(colour.r, 0.25f);
}

// OutBack runs past its end value before settling, which from 0.5 to 1 would mean a fill above 1.
// Taking the maximum over all 60 frames catches an overshoot that the final value would hide.
TEST_F(TweenTest, FillStaysWithinZeroAndOne) {
    float fill = 0.5f;
    Tweens::ToFill(
        t.engine(), [&] { return fill; }, [&](float f) { fill = f; }, 1.0f, 1.0f)
        .SetEase(Ease::OutBack);
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        t.Tick();
        highest = std::max(highest, fill);
    }
    EXPECT_EQ(highest, 1.0f) << "an overshooting ease does not overfill";
}

// Effects come back from the pool on real time, also while the game is paused.
struct DelayCase {
    const char* name;
    bool ignoreTimeScale;
    float timeScale;
    int framesUntilCalled;  // -1: not within two seconds
};

class DelayedCalls : public TweenTest, public ::testing::WithParamInterface<DelayCase> {};

// Two seconds are watched frame by frame to find when the call arrives and that it comes at most
// once. The time scale is set first, so it applies to the whole delay.
TEST_P(DelayedCalls, RunOnTheirClock) {
    const DelayCase& c = GetParam();
    t->SetTimeScale(c.timeScale);
    int calls = 0;
    int calledAt = -1;
    Tweens::DelayedCall(
        t.engine(), 0.5f, [&] { ++calls; }, c.ignoreTimeScale);
    for (int frame = 1; frame <= 120; ++frame) {
        t.Tick();
        // Keeps the first frame only. Two calls within one frame would skip the count of 1 and
        // leave calledAt at -1.
        if (calls == 1 && calledAt < 0) calledAt = frame;
    }
    EXPECT_EQ(calledAt, c.framesUntilCalled) << c.name;
    EXPECT_LE(calls, 1) << c.name;
}

// 0.5 s of real time is 30 frames whatever the scale. At half speed game time needs 60 frames for
// it, and in a paused game it never gets there.
INSTANTIATE_TEST_SUITE_P(Clocks, DelayedCalls,
                         ::testing::Values(DelayCase{"real time, paused game", true, 0.0f, 30},
                                           DelayCase{"game time, paused game", false, 0.0f, -1},
                                           DelayCase{"game time, half speed", false, 0.5f, 60},
                                           DelayCase{"real time, half speed", true, 0.5f, 30}));

// SetUpdate(true) puts b on unscaled time. It covers half its way in 30 frames, while a does not
// leave 0.
TEST_F(TweenTest, UnscaledTweensMoveWhileTheGameIsPaused) {
    auto& a = Object("A");
    auto& b = Object("B");
    engine::MoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear);
    engine::MoveX(b, 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    t->SetTimeScale(0.0f);
    t.Tick(30);
    EXPECT_EQ(X(a), 0.0f);
    EXPECT_NEAR(X(b), 5.0f, 1e-3f);
}

// The call is due at frame 12 and is killed after 6.
TEST_F(TweenTest, KilledDelayedCallNeverRuns) {
    int calls = 0;
    auto call = Tweens::DelayedCall(t.engine(), 0.2f, [&] { ++calls; });
    t.Tick(6);
    call.Kill();
    t.Tick(60);
    EXPECT_EQ(calls, 0);
}

// The getter and setter use only local variables, so SetLink is the sole tie between this tween
// and the object. Losing the object must stop the tween without counting as completion.
TEST_F(TweenTest, TweenTiedToADestroyedObjectStopsWithoutTouchingIt) {
    auto* holder = t->CreateGameObject("Gift");
    float value = 0;
    int writesAfterDestroy = 0;
    bool destroyed = false;
    int completed = 0;
    auto tween = Tweens::To<float>(
                     t.engine(), [&] { return value; },
                     [&](float v) {
                         value = v;
                         if (destroyed) ++writesAfterDestroy;
                     },
                     1.0f, 1.0f)
                     .SetLink(*holder)
                     .OnComplete([&] { ++completed; });
    t.Tick(10);
    t->Destroy(*holder);
    t.Tick();  // destroyed at the end of this frame
    // Set only after the tick, because the tween may still write during the frame in which the
    // object is destroyed.
    destroyed = true;
    t.Tick(60);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(writesAfterDestroy, 0);
    EXPECT_EQ(completed, 0);
}

// There is no SetLink here: a transform tween has to stop with its own target. It loops endlessly,
// so it could not have ended by itself.
TEST_F(TweenTest, TransformTweenOfADestroyedObjectStops) {
    auto* box = t->CreateGameObject("Core");
    int completed = 0;
    auto spin =
        engine::RotateTo(box->transform(), {0, 0, 359}, 1.0f, engine::RotateMode::WorldAxisAdd)
            .SetLoops(-1)
            .OnComplete([&] { ++completed; });
    t.Tick(5);
    t->Destroy(*box);
    t.Tick(5);
    EXPECT_FALSE(spin.IsActive());
    spin.Kill(true);  // safe on a handle whose target is gone
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, SameFramesGiveTheSameValues) {
    // Each run has its own engine, so no state is shared. The 150 frames last 2.5 s and cover the
    // three passes of 0.7 s as well as the 0.9 s rotation.
    auto run = [] {
        support::TestEngine e;
        auto& box = e->CreateGameObject("Box")->transform();
        engine::MoveTo(box, {3, 1, 7}, 0.7f).SetEase(Ease::OutElastic).SetLoops(3, LoopType::Yoyo);
        engine::LocalRotateTo(box, {0, 400, 0}, 0.9f, engine::RotateMode::FastBeyond360);
        std::vector<Vector3> trace;
        for (int i = 0; i < 150; ++i) {
            e.Tick();
            trace.push_back(box.position());
            trace.push_back(box.localEulerAngles());
        }
        return trace;
    };
    EXPECT_EQ(run(), run());
}

// The second tween is created while the first is completing. At frame 30 x must still be 10, so
// the new tween has not yet moved; 15 frames later it is half way back, at 5.
TEST_F(TweenTest, CallbackMayStartATweenOnTheSameTarget) {
    auto& box = Object();
    engine::MoveX(box, 10.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        engine::MoveX(box, 0.0f, 0.5f).SetEase(Ease::Linear);
    });
    t.Tick(30);
    EXPECT_NEAR(X(box), 10.0f, 1e-4f);
    t.Tick(15);
    EXPECT_NEAR(X(box), 5.0f, 1e-3f);
}

}  // namespace
