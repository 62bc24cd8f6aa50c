/*
 * Tests how Animator plays clips, takes transitions on triggers, fades between poses and sends
 * clip events. Most tests fill a controller in memory with AddState, hand it over with Start, tick
 * frames of 1/60 s and then read the height of the child "Part", the current state or the messages
 * a Receiver collected. The last tests write controllers as JSON to a temporary folder and load
 * them through the engine's resources, which also covers how broken entries are reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Resources.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::AnimatorController;
using engine::LogLevel;

// Counts the named messages its object receives.
class Receiver : public engine::Component {
public:
    std::vector<std::string> received;
    // Returning true marks the message as handled; an event that no component handles is logged as
    // a warning, which a test below relies on.
    bool HandleMessage(std::string_view message) override {
        received.emplace_back(message);
        return true;
    }
    int Count(std::string_view message) const {
        return static_cast<int>(std::count(received.begin(), received.end(), message));
    }
};

// A clip that moves the child "Part" up from 0 to `top` over `length` seconds.
AnimationClip Rise(const char* name, float length, float top, bool loop) {
    AnimationClip clip;
    clip.Name = name;
    clip.Length = length;
    clip.Loop = loop;
    AnimationCurve curve;
    curve.Path = "Part";
    curve.Property = AnimatedProperty::LocalPosition;
    // Interpolation keeps its default, which the tests expect to be linear: a quarter of the way
    // through a rise to 10 reads 2.5.
    curve.Keys = {{0, {0, 0, 0}}, {length, {0, top, 0}}};
    clip.Curves.push_back(curve);
    return clip;
}

// A clip that holds "Part" at height `y`.
AnimationClip Hold(const char* name, float y) {
    AnimationClip clip;
    clip.Name = name;
    clip.Length = 1.0f;
    clip.Loop = true;
    AnimationCurve curve;
    curve.Path = "Part";
    // A single key gives the same value at any time, so the height of "Part" tells which state is
    // playing or how far a fade has come.
    curve.Keys = {{0, {0, y, 0}}};
    clip.Curves.push_back(curve);
    return clip;
}

// Builds a "Character" with a child "Part", a Receiver and an Animator. The animator has no
// controller until Start, so a test can add states and change them before anything plays.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        _object = t->CreateGameObject("Character");
        _part = &t->CreateGameObject("Part", &_object->transform())->transform();
        receiver = _object->AddComponent<Receiver>();
        animator = _object->AddComponent<Animator>();
        controller = std::make_shared<AnimatorController>();
    }
    // States named after their clips, any-state transitions on triggers of the same name.
    void AddState(AnimationClip clip, float fade = 0.0f, bool toSelf = true) {
        // The order of the calls matters twice: the first state added is the one that plays when
        // DefaultState is not set, and transitions added earlier win over later ones. The clip is
        // moved last because its name is still read by the lines before.
        controller->States.push_back({clip.Name, clip.Name, 1.0f});
        controller->Transitions.push_back({clip.Name, clip.Name, fade, toSelf});
        controller->Clips.push_back(std::move(clip));
    }
    void Start() { animator->SetRuntimeAnimatorController(controller); }
    float PartY() const { return _part->localPosition().y; }

    support::TestEngine t;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
    std::shared_ptr<AnimatorController> controller;

private:
    engine::GameObject* _object = nullptr;
    engine::Transform* _part = nullptr;
};

// One row of the event table: a clip one second long with an event at `eventTime`, played for
// `frames` frames, must send the event `expected` times.
struct EventCase {
    const char* name;
    bool loop;
    float eventTime;
    float speed;
    int frames;
    int expected;
};

class AnimatorEvents : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEvents, FireOncePerPass) {
    const EventCase& c = GetParam();
    auto clip = Rise("Open", 1.0f, 1.0f, c.loop);
    clip.Events.push_back({c.eventTime, "OnOpenChest"});
    AddState(clip);
    Start();
    animator->SetSpeed(c.speed);
    t.Tick(c.frames);
    EXPECT_EQ(receiver->Count("OnOpenChest"), c.expected) << c.name;
}

// Time played is frames / 60 * speed. An event at 0.5 s falls on frame 30, so 29 frames send
// nothing. 190 frames are 3.17 s and pass 0.5, 1.5 and 2.5; 95 frames at double speed cover the
// same stretch. An event at time 0 is sent at 0, 1 and 2 s within 150 frames.
INSTANTIATE_TEST_SUITE_P(
    Passes, AnimatorEvents,
    ::testing::Values(EventCase{"once, before its time", false, 0.5f, 1, 29, 0},
                      EventCase{"once, at its time", false, 0.5f, 1, 30, 1},
                      EventCase{"once, long after", false, 0.5f, 1, 300, 1},
                      EventCase{"once, at the very end", false, 1.0f, 1, 300, 1},
                      EventCase{"looping, three passes", true, 0.5f, 1, 190, 3},
                      EventCase{"looping, at the start of each pass", true, 0.0f, 1, 150, 3},
                      EventCase{"looping at double speed", true, 0.5f, 2, 95, 3},
                      EventCase{"stopped at speed 0", true, 0.5f, 0, 200, 0}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "once, at its time" becomes
        // "once__at_its_time".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(AnimatorTest, ALongStepSendsEveryPassItCrossed) {
    auto clip = Rise("Spin", 1.0f, 1.0f, true);
    clip.Events.push_back({0.5f, "Tick"});
    AddState(clip);
    Start();
    animator->Advance(0.0f);
    // One step of 3.6 s passes the event at 0.5, 1.5, 2.5 and 3.5 s, and each pass has to send its
    // own message.
    animator->Advance(3.6f);
    EXPECT_EQ(receiver->Count("Tick"), 4);
}

TEST_F(AnimatorTest, NonLoopingClipHoldsItsLastPoseLoopingOneStartsOver) {
    AddState(Rise("Once", 1.0f, 10.0f, false));
    AddState(Rise("Loop", 1.0f, 10.0f, true));
    Start();
    // Two seconds, twice the length of the clip, so the pose has to be held for the second half.
    t.Tick(120);
    EXPECT_NEAR(PartY(), 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
    animator->SetTrigger("Loop");
    t.Tick(75);  // 1.25 s into the loop
    EXPECT_NEAR(PartY(), 2.5f, 1e-3f);
    // For a looping clip normalizedTime keeps counting whole passes, so 1.25 is a quarter into the
    // second one. For a clip that does not loop it stays at 1.
    EXPECT_NEAR(animator->normalizedTime(), 1.25f, 1e-3f);
}

TEST_F(AnimatorTest, TriggerTakesTheTransitionFromAnyState) {
    AddState(Hold("Idle", 0));
    AddState(Hold("Run", 1));
    AddState(Hold("Fall", 2));
    Start();
    t.Tick();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // A trigger can be set by hash or by name. Either way the state changes in the next step and
    // not in the call, hence the tick before each check.
    animator->SetTrigger(Animator::StringToHash("Run"));
    t.Tick();
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_FLOAT_EQ(PartY(), 1.0f);
    animator->SetTrigger("Fall");
    t.Tick();
    EXPECT_EQ(animator->currentStateName(), "Fall");
    EXPECT_FLOAT_EQ(PartY(), 2.0f);
}

// Triggers are matched by this hash, so a literal and a std::string must agree, and a difference
// in case must count as a different name.
TEST(AnimatorHash, IsStableAndTellsNamesApart) {
    EXPECT_EQ(Animator::StringToHash("Run"), Animator::StringToHash(std::string("Run")));
    EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("Idle"));
    EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("run"));
}

// The transitions are listed Win, Fall, FallBeam, Balance, Idle, Run: the first listed of the
// triggers set in one step wins, and the rest are consumed.
struct ResolveCase {
    const char* name;
    std::vector<std::vector<const char*>> steps;  // triggers set before each frame
    const char* expected;
};

// Runs each case on the same six states, which differ in name and not in pose, so the outcome is
// read from the state name.
class TriggerResolution : public AnimatorTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(TriggerResolution, FirstListedWinsAndTheRestAreConsumed) {
    const ResolveCase& c = GetParam();
    // AddState appends the transitions in this order, which makes it the order of priority.
    for (const char* s : {"Win", "Fall", "FallBeam", "Balance", "Idle", "Run"})
        AddState(Hold(s, 0));
    // Without this the first state added, "Win", would be playing from the start.
    controller->DefaultState = "Idle";
    Start();
    t.Tick();
    for (const auto& step : c.steps) {
        for (const char* trigger : step) animator->SetTrigger(trigger);
        t.Tick();
    }
    t.Tick(5);  // nothing left over fires later
    EXPECT_EQ(animator->currentStateName(), c.expected) << c.name;
}

// Within one step the order of the SetTrigger calls does not matter: "Idle", "Win", "Idle" still
// ends in "Win". In two steps "Win" is taken first, and "Idle" then stands alone in the next frame
// and replaces it.
INSTANTIATE_TEST_SUITE_P(
    Rule, TriggerResolution,
    ::testing::Values(ResolveCase{"win beats idle set after it", {{"Win", "Idle"}}, "Win"},
                      ResolveCase{"win beats idle set before it", {{"Idle", "Win", "Idle"}}, "Win"},
                      ResolveCase{"fall beats idle", {{"Idle", "Fall"}}, "Fall"},
                      ResolveCase{
                          "separate steps: the later one plays", {{"Win"}, {"Idle"}}, "Idle"},
                      ResolveCase{"run after balance in one step", {{"Run", "Balance"}}, "Balance"},
                      ResolveCase{"unknown trigger changes nothing", {{"Dance"}}, "Idle"}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// No frame passes between setting and resetting, so the trigger is gone before the animator looks
// at it.
TEST_F(AnimatorTest, ResetTriggerCancelsItBeforeTheStep) {
    AddState(Hold("Idle", 0));
    AddState(Hold("Run", 1));
    Start();
    animator->SetTrigger("Run");
    animator->ResetTrigger("Run");
    t.Tick(3);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnknownTriggerWarnsOnce) {
    AddState(Hold("Idle", 0));
    Start();
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        animator->SetTrigger("Dance");
        t.Tick();
    }
    // The trigger is set three times over three frames, yet the log gets one line, so a trigger
    // set every frame cannot flood it.
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no trigger"), 1);
}

struct SelfCase {
    bool toSelf;
    float expectedTime;  // normalized, after 0.5 s, a retrigger, and 0.25 s
};

class TransitionToSelf : public AnimatorTest, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(TransitionToSelf, RestartsTheStateOnlyWhenAllowed) {
    // "Idle" is added first to be the starting state, so "Hit" begins at the first trigger and its
    // time is counted from there.
    AddState(Hold("Idle", 0));
    AddState(Rise("Hit", 1.0f, 1.0f, false), 0.0f, GetParam().toSelf);
    Start();
    animator->SetTrigger("Hit");
    t.Tick(30);
    animator->SetTrigger("Hit");
    t.Tick(15);
    EXPECT_NEAR(animator->normalizedTime(), GetParam().expectedTime, 1e-3f);
}

// A restart at 0.5 s leaves the 15 frames after it, 0.25 of the clip. Without a restart the clip
// runs on to 45 frames, 0.75.
INSTANTIATE_TEST_SUITE_P(Self, TransitionToSelf,
                         ::testing::Values(SelfCase{true, 0.25f}, SelfCase{false, 0.75f}));

TEST_F(AnimatorTest, CrossFadeMovesFromWhereThePoseStood) {
    AddState(Hold("Low", 0));
    AddState(Hold("High", 10), 0.5f);
    Start();
    t.Tick();
    animator->SetTrigger("High");
    // 15 frames are 0.25 s, half of the 0.5 s fade, so the height is halfway from 0 to 10. The
    // next 15 complete it and end the transition.
    t.Tick(15);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(PartY(), 5.0f, 1e-3f);
    t.Tick(15);
    EXPECT_NEAR(PartY(), 10.0f, 1e-4f);
    EXPECT_FALSE(animator->IsInTransition());
}

// "High" has a fade of 0.5 s on its transition, but Play does not go through transitions, so the
// full height is there after one tick. An unknown state name logs a warning and leaves the current
// state playing.
TEST_F(AnimatorTest, PlayJumpsToAStateWithoutFading) {
    AddState(Hold("Low", 0));
    AddState(Hold("High", 10), 0.5f);
    Start();
    animator->Play("High");  // before the first step
    t.Tick();
    EXPECT_EQ(animator->currentStateName(), "High");
    EXPECT_FLOAT_EQ(PartY(), 10.0f);
    animator->Play("Low");
    t.Tick();
    EXPECT_FLOAT_EQ(PartY(), 0.0f);
    engine::LogCapture log;
    animator->Play("Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state \"Nowhere\""));
    EXPECT_EQ(animator->currentStateName(), "Low");
}

TEST_F(AnimatorTest, StateSpeedAndAnimatorSpeedMultiply) {
    AddState(Rise("Run", 1.0f, 1.0f, false));
    // The controller is changed before Start hands it to the animator. The speeds multiply to 0.5
    // * 2 = 1, so 30 frames reach the middle of the one-second clip.
    controller->States[0].Speed = 0.5f;
    Start();
    animator->SetSpeed(2.0f);
    t.Tick(30);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
    // A negative speed is stored as 0, so a clip cannot be played backwards.
    animator->SetSpeed(-3.0f);
    EXPECT_EQ(animator->speed(), 0.0f);
}

// A curve whose child is missing and an event nobody handles must not stop the clip's other
// curves. The clip loops, so both problems come up again in later passes, but each is logged once.
TEST_F(AnimatorTest, MissingChildAndUnhandledEventWarnOnceAndTheRestPlays) {
    auto clip = Rise("Open", 1.0f, 4.0f, true);
    AnimationCurve lid;
    lid.Path = "Lid";
    lid.Keys = {{0, {0, 0, 0}}, {1, {0, 1, 0}}};
    clip.Curves.push_back(lid);
    clip.Events.push_back({0.5f, "NobodyListens"});
    AddState(clip);
    // An object without receivers, and without a "Lid" below it.
    auto* plain = t->CreateGameObject("Plain");
    auto& part = t->CreateGameObject("Part", &plain->transform())->transform();
    auto* plainAnimator = plain->AddComponent<Animator>();
    engine::LogCapture log;
    // Start is not called here, so the fixture's own animator has no controller and the warnings
    // counted come from this object alone.
    plainAnimator->SetRuntimeAnimatorController(controller);
    t.Tick(150);
    EXPECT_EQ(log.Count(LogLevel::Warning, "animates \"Lid\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "NobodyListens"), 1);
    // 150 frames are 2.5 s, halfway through the third pass, and half of the rise to 4 is 2.
    EXPECT_NEAR(part.localPosition().y, 2.0f, 1e-2f);
}

// Gives each test a folder of its own that serves as the engine's asset root. The seed and the
// test's name are part of the folder name, so tests do not share files.
class AnimatorFromFile : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        _dir = fs::temp_directory_path() /
               ("anim-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir / "Animations");
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    void Write(const std::string& path, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before an engine loads it. `path` is the resource name, without the extension.
        std::ofstream(_dir / (path + ".json")) << text;
    }
    std::filesystem::path _dir;
};

// Follows a controller from its JSON file through a scene that names it. "Closed" has no clip and
// just waits. "Open" turns the lid until 0.6 s, sends its event there and holds the pose to the
// end of its one second.
TEST_F(AnimatorFromFile, ChestOpensAndCallsItsHandlerOnce) {
    Write("Animations/Chest", R"({
      "DefaultState": "Closed",
      "States": [ {"Name": "Closed"}, {"Name": "Open", "Clip": "Open"} ],
      "Clips": [ {"Name": "Open", "Length": 1.0,
                  "Curves": [ {"Path": "Lid", "Property": "LocalRotation", "Interpolation": "Smooth",
                               "Keys": [ {"Time": 0, "Value": [0, 0, 0]},
                                         {"Time": 0.6, "Value": [-90, 0, 0]} ]} ],
                  "Events": [ {"Time": 0.6, "Function": "OnOpenChest"} ]} ],
      "Transitions": [ {"Trigger": "Open", "To": "Open"} ]
    })");
    support::TestEngine t(_dir);
    t->scenes().AddSceneData("Finish", engine::Json::parse(R"({"objects": [
        {"name": "Chest",
         "components": [{"type": "Animator", "_controller": "Animations/Chest", "_speed": 1}],
         "children": [{"name": "Lid"}]}]})"));
    t->scenes().LoadFirstScene("Finish");
    t.Tick();
    engine::GameObject* chest = t->Find("Chest");
    ASSERT_NE(chest, nullptr);
    // Added after the scene has loaded but before the trigger, which is in time because "Closed"
    // has no events to send.
    auto* receiver = chest->AddComponent<Receiver>();
    auto* animator = chest->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    t.Tick(10);
    EXPECT_EQ(animator->currentStateName(), "Closed");
    animator->SetTrigger(Animator::StringToHash("Open"));
    // One second passes the event at 0.6 s once, and the clip does not loop, so the count stays at
    // 1.
    t.Tick(60);
    EXPECT_EQ(receiver->Count("OnOpenChest"), 1);
    auto* lid = chest->transform().Find("Lid");
    EXPECT_LT(engine::math::Angle(lid->localRotation(), engine::math::Euler({-90, 0, 0})), 0.01f);
}

// Loads a controller with a missing clip, a transition to an unknown state and keys out of order.
// Each problem is logged with the place it was found, and what remains still has to play.
TEST_F(AnimatorFromFile, BrokenEntriesAreReportedAndLeftOut) {
    Write("Animations/Broken", R"({
      "States": [ {"Name": "A", "Clip": "Missing"}, {"Name": "B", "Clip": "B"} ],
      "Clips": [ {"Name": "B", "Curves": [ {"Path": "", "Keys": [
                    {"Time": 1, "Value": [0, 1, 0]}, {"Time": 0, "Value": [0, 0, 0]} ]} ]} ],
      "Transitions": [ {"Trigger": "Go", "To": "Nowhere"}, {"Trigger": "B", "To": "B"} ]
    })");
    support::TestEngine t(_dir);
    // Set up before the load, since the messages are written while the controller is being read.
    engine::LogCapture log;
    auto controller = t->resources().Load<AnimatorController>("Animations/Broken");
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Animations/Broken: States[0] \"A\": Clip names no "
                             "clip \"Missing\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Animations/Broken: Transitions[0]: To names no "
                             "state \"Nowhere\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "keys are expected in time order"));
    EXPECT_FLOAT_EQ(controller->Clips[0].Length, 1.0f) << "a clip without length lasts to its "
                                                          "last key";

    auto* object = t->CreateGameObject("Thing");
    auto* animator = object->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
    t.Tick();
    // State "A" is kept although its clip is missing, and as the first state it is the one that
    // starts.
    EXPECT_EQ(animator->currentStateName(), "A");
    animator->SetTrigger("B");
    t.Tick(30);
    // The empty path animates the object itself. Half a second lies midway between the key at 0
    // and the key at 1, so 0.5 shows that the keys were put in time order.
    EXPECT_NEAR(object->transform().localPosition().y, 0.5f, 1e-3f);
}

}  // namespace
