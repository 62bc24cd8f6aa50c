/*
 * Plays tween sequences frame by frame and compares transforms, captured variables and callback
 * counts with values worked out from the timeline. A test chains steps onto a sequence on the
 * fixture's engine, then advances the clock with ToFrame, where the frame number divided by 60 is
 * the time in seconds. Building has to be finished before the first tick, because a started
 * sequence refuses new steps. The later tests cover what ends a sequence early and how tweens and
 * sequences behave inside another one.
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
using engine::Sequence;
using engine::Tween;
namespace Tweens = engine::Tweens;

class SequenceTest : public ::testing::Test {
protected:
    engine::Transform& Object(const char* name = "Head") {
        return t->CreateGameObject(name)->transform();
    }
    // Ticks up to an absolute frame number (1/60 s each).
    void ToFrame(int frame) {
        // Only the difference is ticked, so the frames within a test must rise: ToFrame(60) after
        // ToFrame(30) ticks 30 more.
        t.Tick(frame - _frame);
        _frame = frame;
    }

    support::TestEngine t;

private:
    // Counts the frames ticked through ToFrame; calling t.Tick directly would put it out of step.
    int _frame = 0;
};

TEST_F(SequenceTest, JoinedTweensPlayTogetherAndYoyoForever) {
    auto& head = Object();
    // The returned handle is dropped at the end of the statement, and playback must go on without
    // it.
    Tweens::Sequence(t.engine())
        .Append(engine::LocalMoveY(head, 1.5f, 2.0f).SetEase(Ease::Linear))
        .Join(engine::ScaleTo(head, 0.66f, 2.0f).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo);
    struct Sample {
        int frame;
        float y;
        float scale;
    };
    // A pass takes 120 frames. Frame 180 is half way back, so y is 0.75 and the scale is 1 - 0.34
    // / 2 = 0.83. Frame 1200 ends the tenth pass, an even number, so both are at their start
    // values again.
    for (Sample s : {Sample{60, 0.75f, 0.83f}, Sample{120, 1.5f, 0.66f}, Sample{180, 0.75f, 0.83f},
                     Sample{240, 0.0f, 1.0f}, Sample{300, 0.75f, 0.83f}, Sample{1200, 0, 1}}) {
        ToFrame(s.frame);
        EXPECT_NEAR(head.localPosition().y, s.y, 1e-3f) << "frame " << s.frame;
        EXPECT_NEAR(head.localScale().x, s.scale, 1e-3f) << "frame " << s.frame;
        EXPECT_NEAR(head.localScale().z, s.scale, 1e-3f) << "frame " << s.frame;
    }
}

TEST_F(SequenceTest, AStepStartsFromWhereThePreviousOneEnded) {
    // The tutorial caption: grow with five yoyo passes, then shrink back while fading out.
    auto& caption = Object("Caption");
    engine::Color colour{1, 1, 1, 1};
    int completed = 0;
    // The fifth yoyo pass runs forward and leaves the scale at 1.2, so the shrinking step has to
    // take its start value when it begins, at 5 s. A start value read while building would be 1.0,
    // and nothing would shrink. The fade is joined to that step, so alpha stays at 1 until frame
    // 300 and is 0.5 at frame 330.
    Tweens::Sequence(t.engine())
        .Append(
            engine::ScaleTo(caption, 1.2f, 1.0f).SetLoops(5, LoopType::Yoyo).SetEase(Ease::Linear))
        .Append(engine::ScaleTo(caption, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Join(Tweens::ToAlpha(
                  t.engine(), [&] { return colour; }, [&](engine::Color c) { colour = c; }, 0.0f,
                  1.0f)
                  .SetEase(Ease::Linear))
        .OnComplete([&] { ++completed; });
    struct Sample {
        int frame;
        float scale;
        float alpha;
    };
    for (Sample s :
         {Sample{30, 1.1f, 1}, Sample{60, 1.2f, 1}, Sample{90, 1.1f, 1}, Sample{240, 1.0f, 1},
          Sample{300, 1.2f, 1}, Sample{330, 1.1f, 0.5f}, Sample{360, 1.0f, 0.0f}}) {
        ToFrame(s.frame);
        EXPECT_NEAR(caption.localScale().y, s.scale, 1e-3f) << "frame " << s.frame;
        EXPECT_NEAR(colour.a, s.alpha, 1e-3f) << "frame " << s.frame;
    }
    EXPECT_EQ(completed, 1);
    // The sequence ended at 6 s, frame 360; the extra second shows that completion is not reported
    // again.
    ToFrame(420);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, CallbackRunsBetweenItsNeighboursOnce) {
    // The level bar: fill, grow the marker, change its look, shrink it back.
    auto& marker = Object("Marker");
    float fill = 0.25f;
    std::vector<std::pair<float, float>> atCallback;  // marker scale and fill
    Tweens::Sequence(t.engine())
        .Append(Tweens::ToFill(
            t.engine(), [&] { return fill; }, [&](float f) { fill = f; }, 0.75f, 0.5f))
        .Append(engine::ScaleTo(marker, 1.5f, 0.2f))
        .AppendCallback([&] { atCallback.emplace_back(marker.localScale().x, fill); })
        .Append(engine::ScaleTo(marker, 1.0f, 0.2f));
    // The callback is due at 0.5 + 0.2 = 0.7 s, and frame 41 is at about 0.683 s.
    ToFrame(41);
    EXPECT_TRUE(atCallback.empty());
    ToFrame(42);  // 0.7 s
    ASSERT_EQ(atCallback.size(), 1u);
    // Both earlier steps must have reached their exact end values, and the shrinking step must not
    // have touched the marker yet.
    EXPECT_FLOAT_EQ(atCallback[0].first, 1.5f);
    EXPECT_FLOAT_EQ(atCallback[0].second, 0.75f);
    ToFrame(120);
    EXPECT_EQ(atCallback.size(), 1u);
    EXPECT_FLOAT_EQ(marker.localScale().x, 1.0f);
}

TEST_F(SequenceTest, InsertAndIntervalsPlaceTweensOnTheTimeline) {
    auto& a = Object("A");
    auto& b = Object("B");
    auto& c = Object("C");
    // The appended moves run from 0 to 0.5 s and from 1.0 to 1.5 s. Insert takes an absolute time,
    // so the third move runs from 0.25 + 0.25 = 0.5 s to 1.0 s, inside the interval, and is half
    // way at frame 45.
    Tweens::Sequence(t.engine())
        .Append(engine::MoveX(a, 10, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(engine::MoveX(b, 10, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, engine::MoveX(c, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f));
    ToFrame(29);
    EXPECT_EQ(c.position().x, 0.0f) << "inserted at 0.25 s with a 0.25 s delay of its own";
    ToFrame(30);
    EXPECT_NEAR(a.position().x, 10, 1e-4f);
    ToFrame(45);
    EXPECT_EQ(b.position().x, 0.0f) << "still in the interval";
    EXPECT_NEAR(c.position().x, 5, 1e-3f);
    ToFrame(75);
    EXPECT_NEAR(b.position().x, 5, 1e-3f);
}

struct PassCase {
    // Also used as the gtest name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    LoopType type;
    // Frames must rise, since they are passed to ToFrame in this order.
    std::vector<std::pair<int, int>> callsAtFrame;  // frame, calls so far
};

// SequenceTest already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SequencePasses : public SequenceTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(SequencePasses, CallbacksRunOncePerPass) {
    const PassCase& c = GetParam();
    int calls = 0;
    // The callback sits in the middle of a one second pass, so forward and backward passes reach
    // it at the same times and both loop types share their counts. The fourth pass ends at frame
    // 240, after which the count stays at 4.
    Tweens::Sequence(t.engine())
        .AppendInterval(0.5f)
        .AppendCallback([&] { ++calls; })
        .AppendInterval(0.5f)
        .SetLoops(4, c.type);
    for (auto [frame, expected] : c.callsAtFrame) {
        ToFrame(frame);
        EXPECT_EQ(calls, expected) << c.name << " at frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loops, SequencePasses,
    ::testing::Values(
        // Forward at 0.5 s, backward through 1.5 s, forward at 2.5 s, backward at 3.5 s.
        PassCase{"yoyo",
                 LoopType::Yoyo,
                 {{29, 0}, {30, 1}, {89, 1}, {90, 2}, {150, 3}, {210, 4}, {400, 4}}},
        PassCase{"restart",
                 LoopType::Restart,
                 {{30, 1}, {89, 1}, {90, 2}, {150, 3}, {210, 4}, {400, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, CallbackAtTheStartRunsOnEachRestart) {
    int calls = 0;
    auto sequence = Tweens::Sequence(t.engine())
                        .AppendCallback([&] { ++calls; })
                        .AppendInterval(0.5f)
                        .SetLoops(3, LoopType::Restart);
    // A callback at time 0 is run by the first tick. Frames 30 and 60 each end a pass and start
    // the next, which calls it again; the end of the third pass at frame 90 starts nothing, so the
    // count stays at 3.
    ToFrame(1);
    EXPECT_EQ(calls, 1);
    ToFrame(30);
    EXPECT_EQ(calls, 2);
    ToFrame(60);
    EXPECT_EQ(calls, 3);
    ToFrame(120);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindTheirTweens) {
    auto& box = Object();
    Tweens::Sequence(t.engine())
        .Append(engine::MoveX(box, 10, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Restart);
    // Frame 90 is half way through the second pass. Without the rewind to 0 the box would still be
    // at 10. After the last pass there is no rewind, so it ends at 10.
    ToFrame(90);
    EXPECT_NEAR(box.position().x, 5, 1e-3f);
    ToFrame(120);
    EXPECT_NEAR(box.position().x, 10, 1e-5f);
}

TEST_F(SequenceTest, OnlyCallbacksRunInTheFirstFrameAndEnd) {
    int calls = 0;
    int completed = 0;
    auto sequence = Tweens::Sequence(t.engine())
                        .AppendCallback([&] { ++calls; })
                        .AppendCallback([&] { ++calls; })
                        .OnComplete([&] { ++completed; });
    // The sequence has no length, so a single tick has to run both callbacks and also complete it.
    ToFrame(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, KillLeavesEverythingWhereItWas) {
    auto& a = Object("A");
    auto& b = Object("B");
    int calls = 0;
    int completed = 0;
    // The handle is kept so that the tween can still be queried after Append has put it into the
    // sequence.
    Tween first = engine::MoveX(a, 10, 1.0f).SetEase(Ease::Linear);
    auto sequence = Tweens::Sequence(t.engine())
                        .Append(first)
                        .AppendCallback([&] { ++calls; })
                        .Append(engine::MoveX(b, 10, 1.0f))
                        .OnComplete([&] { ++completed; });
    ToFrame(30);
    EXPECT_TRUE(first.IsActive()) << "a tween inside a playing sequence is active";
    // Without an argument, Kill freezes the state at 0.5 s: the first move stays at 5, the second
    // never begins, and neither callback runs.
    sequence.Kill();
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(first.IsActive());
    // Goes past frame 120, where the sequence would have ended by itself.
    ToFrame(200);
    EXPECT_NEAR(a.position().x, 5, 1e-3f);
    EXPECT_EQ(b.position().x, 0.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(completed, 0);
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestOnce) {
    auto& a = Object("A");
    auto& b = Object("B");
    int calls = 0;
    int completed = 0;
    auto sequence = Tweens::Sequence(t.engine())
                        .Append(engine::MoveX(a, 10, 1.0f))
                        .AppendCallback([&] { ++calls; })
                        .Append(engine::MoveX(b, 10, 1.0f))
                        .OnComplete([&] { ++completed; });
    ToFrame(30);
    // With true, the rest is finished inside this call: both moves land on 10 although the second
    // had not begun, and the callback and OnComplete run before it returns.
    sequence.Kill(true);
    EXPECT_FLOAT_EQ(a.position().x, 10);
    EXPECT_FLOAT_EQ(b.position().x, 10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completed, 1);
    ToFrame(200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, ATweenInsideIsControlledByItsSequence) {
    auto& box = Object();
    Tween inner = engine::MoveX(box, 10, 1.0f).SetEase(Ease::Linear);
    auto sequence = Tweens::Sequence(t.engine()).Append(inner);
    engine::LogCapture log;
    ToFrame(30);
    // The sequence owns the timing of its tweens, so this call only logs a warning. The move still
    // reaches 10 at frame 60, and the handle goes inactive when the sequence ends.
    inner.Kill();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ends with its sequence"));
    ToFrame(60);
    EXPECT_NEAR(box.position().x, 10, 1e-4f);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, AddingAfterTheStartIsRefused) {
    auto& box = Object();
    int completed = 0;
    auto sequence =
        Tweens::Sequence(t.engine()).Append(engine::MoveX(box, 10, 0.5f)).OnComplete([&] {
            ++completed;
        });
    // One tick is enough to count as started, and from then on the timeline is fixed.
    ToFrame(1);
    engine::LogCapture log;
    sequence.AppendInterval(5.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "after the sequence has started"));
    // The single move ends at 0.5 s, which is frame 30; with the interval added, completion would
    // come only at 5.5 s.
    ToFrame(30);
    EXPECT_EQ(completed, 1) << "the refused interval did not lengthen it";
}

TEST_F(SequenceTest, SequenceTiedToADestroyedObjectStops) {
    auto* figure = t->CreateGameObject("Plonko");
    auto& head = t->CreateGameObject("Head", &figure->transform())->transform();
    auto sequence = Tweens::Sequence(t.engine())
                        .Append(engine::LocalMoveY(head, 1.5f, 2.0f))
                        .Join(engine::ScaleTo(head, 0.66f, 2.0f))
                        .SetLoops(-1, LoopType::Yoyo)
                        .SetLink(*figure);
    ToFrame(30);
    t->Destroy(*figure);
    // The check comes two ticks after Destroy, so the test does not demand that the sequence stops
    // at once.
    ToFrame(31);
    ToFrame(32);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, SequenceEndsWhenATweenTargetDies) {
    auto& keep = Object("Keep");
    auto* gone = t->CreateGameObject("Gone");
    auto sequence = Tweens::Sequence(t.engine())
                        .Append(engine::MoveX(gone->transform(), 10, 1.0f))
                        .Join(engine::MoveX(keep, 10, 1.0f).SetEase(Ease::Linear));
    ToFrame(15);
    t->Destroy(*gone);
    ToFrame(16);
    // Sampled one tick after the target was destroyed. Losing one target ends the whole sequence,
    // so the surviving object must not move from here, although its own tween had time left.
    const float x = keep.position().x;
    ToFrame(60);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(keep.position().x, x);
}

TEST_F(SequenceTest, NestedSequencePlaysBackwardsInAYoyo) {
    auto& box = Object();
    // The inner sequence lasts 1 s, so an outer pass takes 0.5 + 1 = 1.5 s and both passes take 3
    // s, or 180 frames.
    Sequence inner = Tweens::Sequence(t.engine())
                         .Append(engine::MoveX(box, 10, 0.5f).SetEase(Ease::Linear))
                         .Append(engine::MoveY(box, 10, 0.5f).SetEase(Ease::Linear));
    Tweens::Sequence(t.engine()).AppendInterval(0.5f).Append(inner).SetLoops(2, LoopType::Yoyo);
    ToFrame(75);  // 1.25 s: y half way
    EXPECT_NEAR(box.position().x, 10, 1e-3f);
    EXPECT_NEAR(box.position().y, 5, 1e-3f);
    // Going back, 2.25 s mirrors 3 - 2.25 = 0.75 s, which is 0.25 s into the inner sequence. Its
    // steps are undone last first, so y is back at 0 before x starts to return.
    ToFrame(135);  // 2.25 s: on the way back, x half way and y back at 0
    EXPECT_NEAR(box.position().x, 5, 1e-3f);
    EXPECT_NEAR(box.position().y, 0, 1e-3f);
    ToFrame(180);
    EXPECT_NEAR(box.position().x, 0, 1e-4f);
}

}  // namespace
