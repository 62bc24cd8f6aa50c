/*
 * Drives the level's slider and checks what it reports, in which order and how often. The first
 * change raises a static event that starts the run, and only then do the value listeners hear the
 * new number; the tests subscribe to both and compare the calls. Other cases cover the sweeping
 * hand shown before the first touch, the return to the default of 0.18, the hiding at a level's
 * end, the grip needed after a release and the slider's place in the scene container.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/player/input/IControl.h"
#include "tests/game/player/SandboxFixture.h"

namespace {

using Player::TypeCharacter;

class ControlSliderTest : public support::SandboxFixture {
protected:
    // Looked up by path on each call. The lookup has to find an inactive object too, because the
    // hand is read again after the first drag has hidden it.
    engine::Transform& Hand() const { return ui.Find("SliderCanvas/Slider/Hand")->transform(); }
};

TEST_F(ControlSliderTest, ALoadedLevelShowsTheSliderAtItsDefaultWithTheHandSweeping) {
    support::LevelEventLog log;
    std::vector<float> changes;
    control->OnValueChanged().Subscribe(*player, [&](float v) { changes.push_back(v); });

    EXPECT_FLOAT_EQ(control->GetValue(), 0.18f);
    EXPECT_TRUE(Hand().gameObject().activeSelf());
    const float start = Hand().localPosition().x;
    // Guards the checks below: if the two ends lay close together, a tolerance of 2 units could
    // not tell a moving hand from a resting one.
    ASSERT_GT(std::abs(start - GameInput::ControlSlider::HandSweepX), 50.0f);

    // Linear there and back: half way after one second, at the far end after two, home
    // again after four.
    t.TickSeconds(1.0f);
    EXPECT_NEAR(Hand().localPosition().x, (start + GameInput::ControlSlider::HandSweepX) / 2, 2.0f);
    t.TickSeconds(1.0f);
    EXPECT_NEAR(Hand().localPosition().x, GameInput::ControlSlider::HandSweepX, 2.0f);
    t.TickSeconds(2.0f);
    EXPECT_NEAR(Hand().localPosition().x, start, 2.0f);
    // The sweep is only a hint: four seconds of it count neither as a first change nor as a new
    // value.
    EXPECT_EQ(log.FirstChanges, 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ControlSliderTest, TheFirstDragStartsTheRunOnceAndBeforeAnyoneSeesTheValue) {
    std::vector<std::string> order;
    const float handHome = Hand().localPosition().x;
    // The event is static and outlives this test, while the handler refers to the local list, so
    // the subscription is kept in order to release it at the end.
    auto first =
        GameInput::ControlSlider::OnFirstSliderChange.Subscribe([&] { order.push_back("first"); });
    control->OnValueChanged().Subscribe(*player, [&](float) { order.push_back("value"); });

    t.TickSeconds(0.7f);  // the hand is under way
    DragSlider(0.6f);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "first");
    EXPECT_EQ(std::count(order.begin(), order.end(), "first"), 1);
    EXPECT_FALSE(Hand().gameObject().activeSelf());
    // The home position was read before the sweep began, so the hand is put back as well as
    // hidden.
    EXPECT_FLOAT_EQ(Hand().localPosition().x, handHome);
    EXPECT_TRUE(Movement()->CanMove());

    order.clear();
    DragSlider(0.9f);
    EXPECT_FALSE(order.empty());
    EXPECT_EQ(std::count(order.begin(), order.end(), "first"), 0);
    GameInput::ControlSlider::OnFirstSliderChange.Unsubscribe(first);
}

struct DefaultCase {
    const char* name;
    float before;  // < 0: untouched
    int expectedFirst;
    // The reported values in order; empty where silence is expected.
    std::vector<float> expectedValues;
};

class SetDefaultValueTest : public ControlSliderTest,
                            public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(SetDefaultValueTest, AnnouncesOnlyARealChange) {
    const DefaultCase& c = GetParam();
    if (c.before >= 0) {
        // Moves the slider silently, so the case starts away from the default without using up the
        // first change.
        Slider()->SetValueWithoutNotify(c.before);
    }
    support::LevelEventLog log;
    std::vector<float> values;
    control->OnValueChanged().Subscribe(*player, [&](float v) { values.push_back(v); });
    control->SetDefaultValue();
    EXPECT_EQ(log.FirstChanges, c.expectedFirst);
    EXPECT_EQ(values, c.expectedValues);
    EXPECT_FLOAT_EQ(control->GetValue(), 0.18f);
}

// Untouched, the slider already stands at 0.18, so nothing is reported. From 0.7 the return to
// 0.18 is a real change on a slider nobody has dragged, so the first change and the value are
// reported once each.
INSTANTIATE_TEST_SUITE_P(Cases, SetDefaultValueTest,
                         ::testing::Values(DefaultCase{"AlreadyAtDefault", -1.0f, 0, {}},
                                           DefaultCase{"FromElsewhereUntouched", 0.7f, 1, {0.18f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlSliderTest, AfterTheFirstMoveSetDefaultValueReportsOnlyTheValue) {
    // The drag uses up the first change before the log and the listener exist, so they record only
    // what SetDefaultValue causes.
    DragSlider(0.8f);
    support::LevelEventLog log;
    std::vector<float> values;
    control->OnValueChanged().Subscribe(*player, [&](float v) { values.push_back(v); });
    control->SetDefaultValue();
    EXPECT_EQ(log.FirstChanges, 0);
    EXPECT_EQ(values, std::vector<float>{0.18f});
}

TEST_F(ControlSliderTest, TheEndOfTheLevelHidesTheSliderWhoeverCausedIt) {
    Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Boss);
    EXPECT_FALSE(Slider()->gameObject().activeSelf())
        << "a boss crossing hides the player's slider";
    // Shown again so that the second ending, a fall, has something to hide.
    control->ShowSlider();
    EXPECT_TRUE(Slider()->gameObject().activeSelf());
    Obstacles::Beam::Beam::CharacterFellInvoke();
    EXPECT_FALSE(Slider()->gameObject().activeSelf());
}

TEST_F(ControlSliderTest, AfterAReleaseOnlyTakingTheHandleMovesTheValueAgain) {
    DragSlider(0.5f);
    ASSERT_NEAR(control->GetValue(), 0.5f, 0.01f);
    EXPECT_FALSE(Slider()->interactable()) << "the release lets go of the slider";

    // A tap and a drag on the track well away from the handle change nothing.
    const engine::Vector2 far = Slider()->ScreenPointForValue(0.95f);
    auto& input = engine::ui::UISystem::Of(t.engine());
    // The three calls share pointer id 7 to form one gesture, and ending the input frame after
    // each keeps press, move and release apart. The touch lands at 0.95 while the handle rests
    // near 0.5.
    input.PointerDown(7, far);
    input.EndInputFrame();
    input.PointerMove(7, far - engine::Vector2(80, 0));
    input.EndInputFrame();
    input.PointerUp(7, far - engine::Vector2(80, 0));
    Deliver();
    t.Tick();
    EXPECT_NEAR(control->GetValue(), 0.5f, 0.01f);

    // Taking hold of the handle makes it usable again.
    DragSlider(0.2f);
    EXPECT_NEAR(control->GetValue(), 0.2f, 0.01f);
}

TEST_F(ControlSliderTest, TheInstallerPublishesTheSliderAsTheLevelsControl) {
    auto* published = SceneContainer().TryResolve<GameInput::IControl>();
    ASSERT_NE(published, nullptr);
    // Both sides are compared as IControl pointers, the form in which the scaler receives its
    // control, so it needs no knowledge of the slider behind it.
    EXPECT_EQ(published, static_cast<GameInput::IControl*>(control));
    EXPECT_EQ(Scaler()->Control(), published);
}

}  // namespace
