/*
 * Checks when routines start, wait, resume and end, by having them write lines such as "begin@1"
 * into a journal that the tests compare. The fixture owns an engine at frame 0 and one host
 * component. StartCoroutine runs a body up to its first wait at once, and each Tick then advances
 * a frame in which due routines resume after the Updates. Later cases end routines from outside or
 * from within, and let routines wait on each other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/Routine.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Routine;
using support::Journal;

// Tags a text with the current frame number, so one string comparison checks both what happened
// and in which frame.
std::string At(engine::Engine& e, const std::string& what) {
    return what + "@" + std::to_string(e.time().frameCount);
}

// A component that notes its Update, so a journal shows where routines run in a frame.
class RoutineHost : public engine::Component {
public:
    bool noteUpdate = true;
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override {
        if (noteUpdate) support::Note(*this, At(engine(), "Update"));
        // The hook is emptied before it is called, so it runs in a single frame, and a hook that
        // sets a new one does not have it wiped afterwards.
        if (onUpdate) std::exchange(onUpdate, {})();
    }
    void LateUpdate() override {
        if (onLateUpdate) std::exchange(onLateUpdate, {})();
    }
};

template <class Wait>
Routine NoteAround(engine::Engine* e, Journal* j, Wait wait) {
    // This line is written during the StartCoroutine call, so a journal holding one line means the
    // routine is still waiting.
    j->Add(At(*e, "begin"));
    co_await wait;
    j->Add(At(*e, "resumed"));
}

Routine Frames(engine::Engine* e, Journal* j, std::string name, int frames) {
    // With frames at 0 the loop never suspends and the body ends inside the start call; with 2,
    // started at frame 0, it ends in frame 2.
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    j->Add(At(*e, name + " ended"));
}

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() : journal(support::AddJournal(t.engine())) {
        object = t->CreateGameObject("Host");
        host = object->AddComponent<RoutineHost>();
        // Silenced so that journals hold routine lines alone; NextFrameTest turns it back on to
        // see the order against Update.
        host->noteUpdate = false;
    }
    engine::Engine& e() { return t.engine(); }

    // Must stay declared before the journal reference, which is initialised from this engine.
    support::TestEngine t;
    Journal& journal;
    engine::GameObject* object = nullptr;
    RoutineHost* host = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCallUpToItsFirstWait) {
    t.Tick();
    auto handle = host->StartCoroutine(NoteAround(&e(), &journal, engine::NextFrame{}));
    EXPECT_EQ(journal.lines, std::vector<std::string>{"begin@1"});
    EXPECT_TRUE(handle.IsRunning());
}

// Where the routine starts: outside any frame, in Update or in LateUpdate of frame 1.
enum class StartPlace { BetweenFrames, Update, LateUpdate };

class NextFrameTest : public RoutineTest, public ::testing::WithParamInterface<StartPlace> {};

TEST_P(NextFrameTest, ResumesInTheNextFrameAfterThatFramesUpdate) {
    host->noteUpdate = true;
    t.Tick();  // frame 1 (its Update is noted before any start)
    auto start = [this] { host->StartCoroutine(NoteAround(&e(), &journal, engine::NextFrame{})); };
    journal.Clear();
    switch (GetParam()) {
        case StartPlace::BetweenFrames:
            start();
            break;
        case StartPlace::Update:
            host->onUpdate = start;
            break;
        case StartPlace::LateUpdate:
            host->onLateUpdate = start;
            break;
    }
    // Started between frames, the routine begins in frame 1. The two hooks fire only during a
    // frame, so there it begins in frame 2, and the frame number read below covers both.
    if (GetParam() != StartPlace::BetweenFrames) t.Tick();  // frame 2 starts it
    const long long startFrame = e().time().frameCount;
    t.Tick(2);
    const std::string next = std::to_string(startFrame + 1);
    const std::string after = std::to_string(startFrame + 2);
    // Only the last three lines are compared, because the order of "begin" and Update in the
    // starting frame depends on the place. Started in Update, the journal reads Update@2, begin@2,
    // Update@3, resumed@3, Update@4, and the last three are kept.
    std::vector<std::string> tail(journal.lines.end() - 3, journal.lines.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"Update@" + next, "resumed@" + next, "Update@" + after}))
        << ::testing::PrintToString(journal.lines);
}

INSTANTIATE_TEST_SUITE_P(Places, NextFrameTest,
                         ::testing::Values(StartPlace::BetweenFrames, StartPlace::Update,
                                           StartPlace::LateUpdate));

struct SecondsCase {
    float dt;
    float timeScale;
    float wait;
    bool realtime;
    int frames;  // frames after the start until it resumes
};

class SecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(SecondsTest, ResumesInTheFirstFrameAtWhichTheTimeHasPassed) {
    const SecondsCase& c = GetParam();
    // Three frames pass first, so the wait is measured from a clock that has already moved. The
    // start then falls at frame 3, and a case with 3 frames must resume at frame 6.
    t.Tick(3, c.dt);
    e().SetTimeScale(c.timeScale);
    if (c.realtime)
        host->StartCoroutine(NoteAround(&e(), &journal, engine::SecondsRealtime{c.wait}));
    else
        host->StartCoroutine(NoteAround(&e(), &journal, engine::Seconds{c.wait}));
    // Stops one frame short of the expected one, so a routine that resumes too soon fails here and
    // one that resumes too late fails after the last tick.
    t.Tick(c.frames - 1, c.dt);
    EXPECT_EQ(journal.lines.size(), 1u) << "resumed early: " << journal.lines.back();
    t.Tick(1, c.dt);
    EXPECT_EQ(journal.lines.back(), "resumed@" + std::to_string(3 + c.frames));
}

// With frames of 0.1 a wait of 0.25 has passed at 0.3, the third frame. At half scale each such
// frame adds 0.05, so 0.1 takes two. A wait of 1.0 over 0.5 second frames takes three in clamped
// game time but two in real time.
INSTANTIATE_TEST_SUITE_P(
    Waits, SecondsTest,
    ::testing::Values(SecondsCase{0.1f, 1, 0.25f, false, 3},  // between frames
                      SecondsCase{0.1f, 1, 0.3f, false, 3},   // exactly on a frame
                      SecondsCase{1.0f / 60, 1, 1.0f, false, 60},
                      SecondsCase{0.02f, 1, 0.1f, false, 5},
                      SecondsCase{0.1f, 1, 0.0f, false, 1},  // zero waits for a later frame
                      SecondsCase{0.1f, 1, 0.05f, false, 1},
                      SecondsCase{0.1f, 0.5f, 0.1f, false, 2},  // game time is scaled
                      SecondsCase{0.5f, 1, 1.0f, false, 3},     // long frames are clamped
                      SecondsCase{0.1f, 0, 0.25f, true, 3},     // real time ignores the scale
                      SecondsCase{0.5f, 1, 1.0f, true, 2},      // and the clamp
                      SecondsCase{0.1f, 1, 0.0f, true, 1}));

TEST_F(RoutineTest, WaitMeasuresFromWhenItBeganInsideAFrame) {
    // Started in Update, when the frame's time has already advanced.
    host->onUpdate = [this] {
        // The wait begins at game time 0.1 and so is over at 0.3, in frame 3. Counted from the
        // time before frame 1 advanced the clock, it would already end in frame 2.
        host->StartCoroutine(NoteAround(&e(), &journal, engine::Seconds{0.2f}));
    };
    t.Tick(1, 0.1f);
    t.Tick(1, 0.1f);
    EXPECT_EQ(journal.lines.size(), 1u);
    t.Tick(1, 0.1f);
    EXPECT_EQ(journal.lines.back(), "resumed@3");
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotRealTimeWaits) {
    e().SetTimeScale(0);
    host->StartCoroutine(Frames(&e(), &journal, "frames", 1));
    host->StartCoroutine(NoteAround(&e(), &journal, engine::Seconds{0.1f}));
    host->StartCoroutine(NoteAround(&e(), &journal, engine::SecondsRealtime{0.1f}));
    // Drops the two "begin@0" lines, leaving only what happens after the start.
    journal.Clear();
    t.Tick(30, 0.1f);
    // A frame wait does not depend on game time, and 0.1 real seconds pass within the first tick,
    // so both end in frame 1 even at scale zero.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"frames ended@1", "resumed@1"}));
    e().SetTimeScale(1);
    t.Tick(1, 0.1f);
    // The 30 frozen frames added nothing to the game time wait, so the first frame at normal scale
    // supplies all of its 0.1.
    EXPECT_EQ(journal.lines.back(), "resumed@31");
}

TEST_F(RoutineTest, FrameTimeIsTheGameTimeSinceThePreviousFrame) {
    struct Sample {
        double time;
        float delta;
    };
    std::vector<Sample> samples;
    // The lambda captures nothing and takes pointers as parameters. Parameters are copied into the
    // coroutine frame, while captures would stay in the closure object, which the frame does not
    // keep alive. The other routine lambdas here follow the same rule.
    auto sampler = [](engine::Engine* e, std::vector<Sample>* out) -> Routine {
        for (;;) {
            co_await engine::NextFrame{};
            out->push_back({e->time().time, e->time().deltaTime});
        }
    };
    host->StartCoroutine(sampler(&e(), &samples));
    const float frames[] = {0.016f, 0.05f, 1.0f, 0.0f, 0.03f};
    for (float dt : frames) t.Tick(1, dt);
    e().SetTimeScale(0.25f);
    t.Tick(1, 0.04f);
    ASSERT_EQ(samples.size(), 6u);
    // The 1.0 frame is cut to the maximum, and the last one is 0.04 * 0.25 = 0.01.
    const float expected[] = {0.016f, 0.05f, engine::Time::MaximumDeltaTime, 0.0f, 0.03f, 0.01f};
    // Starts at 1 because the first sample has no earlier one to take a time difference from.
    for (std::size_t i = 1; i < samples.size(); ++i) {
        EXPECT_NEAR(samples[i].delta, expected[i], 1e-6) << "frame " << i;
        EXPECT_NEAR(samples[i].time - samples[i - 1].time, samples[i].delta, 1e-6) << "frame " << i;
    }
}

TEST_F(RoutineTest, EndsWhenItsBodyEnds) {
    auto handle = host->StartCoroutine(Frames(&e(), &journal, "r", 2));
    t.Tick();
    EXPECT_TRUE(handle.IsRunning());
    t.Tick();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(journal.lines, std::vector<std::string>{"r ended@2"});
    EXPECT_EQ(e().routines().RunningCount(), 0u);
    t.Tick(3);
    EXPECT_EQ(journal.lines.size(), 1u);
}

TEST_F(RoutineTest, BodyWithoutWaitsEndsInsideTheStartCall) {
    auto handle = host->StartCoroutine(Frames(&e(), &journal, "r", 0));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(journal.lines, std::vector<std::string>{"r ended@0"});
}

TEST_F(RoutineTest, DoesNotStartOnAnInactiveObject) {
    // With no waits, the body would write its line at once if it were started at all, so an empty
    // journal proves it never ran.
    object->SetActive(false);
    auto handle = host->StartCoroutine(Frames(&e(), &journal, "r", 0));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(journal.lines.empty());
}

// Each way of ending a routine from outside, applied after its first resume.
struct StopCase {
    const char* name;
    std::function<void(support::TestEngine&, RoutineHost&, const engine::RoutineHandle&)> stop;
};

class StopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

// Never ends by itself. It writes before each wait, so "step 0" appears in the start call and
// "step 1" in the next frame.
Routine Counting(Journal* j) {
    for (int step = 0;; ++step) {
        j->Add("step " + std::to_string(step));
        co_await engine::NextFrame{};
    }
}

TEST_P(StopTest, EndedRoutineNeverRunsAgain) {
    auto handle = host->StartCoroutine(Counting(&journal));
    t.Tick();
    ASSERT_EQ(journal.lines.size(), 2u);
    GetParam().stop(t, *host, handle);
    // Taken after the stop rather than assumed to be 2, because some ways of stopping tick a frame
    // themselves, and a destroyed host still lives until the end of that frame.
    const std::size_t afterStop = journal.lines.size();
    t.Tick(3);
    EXPECT_EQ(journal.lines.size(), afterStop) << ::testing::PrintToString(journal.lines);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(e().routines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StopTest,
    ::testing::Values(StopCase{"Handle", [](auto&, RoutineHost& h,
                                            const auto& handle) { h.StopCoroutine(handle); }},
                      StopCase{"StopAll",
                               [](auto&, RoutineHost& h, const auto&) { h.StopAllCoroutines(); }},
                      StopCase{"ComponentDestroyed",
                               [](support::TestEngine& t, RoutineHost& h, const auto&) {
                                   t->Destroy(h);
                                   t.Tick();  // destruction waits for the end of the frame
                               }},
                      StopCase{"ObjectDestroyed",
                               [](support::TestEngine& t, RoutineHost& h, const auto&) {
                                   t->Destroy(h.gameObject());
                                   t.Tick();
                               }},
                      StopCase{"ObjectDeactivatedAndReactivated",
                               [](support::TestEngine& t, RoutineHost& h, const auto&) {
                                   // Turning the object off ends its routines for good; turning it
                                   // on again must not revive them.
                                   h.gameObject().SetActive(false);
                                   t.Tick();
                                   h.gameObject().SetActive(true);
                               }},
                      StopCase{"ParentDeactivated",
                               [](support::TestEngine& t, RoutineHost& h, const auto&) {
                                   auto* parent = t->CreateGameObject("Parent");
                                   h.transform().SetParent(&parent->transform());
                                   // The host's own object is not switched off here. It becomes
                                   // inactive through its parent, and that must end the routine as
                                   // well.
                                   parent->SetActive(false);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, RoutineThatStopsItselfMidStepNeverResumes) {
    engine::RoutineHandle self;
    auto body = [](RoutineHost* h, engine::RoutineHandle* me, Journal* j) -> Routine {
        // The handle is assigned only once StartCoroutine has returned, so the body has to wait a
        // frame before it may read it.
        co_await engine::NextFrame{};
        // Stopping does not cut the running step short: the line below is still written, and the
        // routine ends at its next wait.
        h->StopCoroutine(*me);
        j->Add("stopped");
        co_await engine::NextFrame{};
        j->Add("never");
    };
    self = host->StartCoroutine(body(host, &self, &journal));
    t.Tick(3);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"stopped"});
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectNeverResumes) {
    auto body = [](engine::GameObject* go, Journal* j) -> Routine {
        co_await engine::NextFrame{};
        go->SetActive(false);
        co_await engine::NextFrame{};
        j->Add("never");
    };
    auto handle = host->StartCoroutine(body(object, &journal));
    t.Tick(2);
    // Reactivated on purpose, to show that the routine was ended and not merely paused.
    object->SetActive(true);
    t.Tick(2);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, WaitsOnAnAsyncOperation) {
    auto operation = std::make_shared<engine::AsyncOperation>();
    host->StartCoroutine(NoteAround(&e(), &journal, operation));
    t.Tick(3);
    EXPECT_EQ(journal.lines.size(), 1u);
    // Completed between frames 3 and 4, so the waiter goes on in frame 4.
    operation->Complete();
    t.Tick();
    EXPECT_EQ(journal.lines.back(), "resumed@4");
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFirstFrameTheConditionHolds) {
    bool ready = false;
    // The condition refers to the local flag, which therefore has to outlive the wait.
    host->StartCoroutine(NoteAround(&e(), &journal, engine::WaitUntil{[&] { return ready; }}));
    t.Tick(2);
    ready = true;
    t.Tick();
    EXPECT_EQ(journal.lines.back(), "resumed@3");
}

// The awaited routine may have been started before or after the waiting one; either way the
// waiter goes on in the frame in which the other one ends.
TEST_F(RoutineTest, WaitingOnAChildRoutineResumesInTheFrameTheChildEnds) {
    auto parent = [](engine::Engine* e, RoutineHost* h, Journal* j) -> Routine {
        // The child starts in frame 0 inside the parent's first step and takes two waits, so both
        // lines carry frame 2.
        co_await h->StartCoroutine(Frames(e, j, "child", 2));
        j->Add(At(*e, "parent resumed"));
    };
    host->StartCoroutine(parent(&e(), host, &journal));
    t.Tick(3);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"child ended@2", "parent resumed@2"}));
}

TEST_F(RoutineTest, WaitingOnAnOlderRoutineResumesInTheFrameItEnds) {
    auto older = host->StartCoroutine(Frames(&e(), &journal, "older", 2));
    host->StartCoroutine(NoteAround(&e(), &journal, older));
    t.Tick(3);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"begin@0", "older ended@2", "resumed@2"}));
}

TEST_F(RoutineTest, LoopOverChildrenThatEndAtOnceDoesNotHangTheFrame) {
    int rounds = 0;
    auto loop = [](RoutineHost* h, int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await h->StartCoroutine([]() -> Routine { co_return; }());
        }
    };
    host->StartCoroutine(loop(host, &rounds));
    t.Tick(3);
    // One round runs in the start call and at least one in each of the three ticks, giving 4. The
    // upper limit of 7 leaves room for two per tick, so a child that ends at once may not spin the
    // loop within a frame.
    EXPECT_GE(rounds, 4);
    EXPECT_LE(rounds, 7);
}

TEST_F(RoutineTest, WaitingOnAStoppedRoutineResumes) {
    auto other = host->StartCoroutine(Counting(&journal));
    host->StartCoroutine(NoteAround(&e(), &journal, other));
    // Drops "step 0" and "begin@0".
    journal.Clear();
    t.Tick();
    host->StopCoroutine(other);
    t.Tick();
    // The stop falls between frames 1 and 2. A stopped routine counts as finished for its waiter,
    // which would otherwise wait forever.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"step 1", "resumed@2"}));
}

TEST_F(RoutineTest, WaitingOnARoutineOfADestroyedComponentResumes) {
    auto* other = t->CreateGameObject("Other")->AddComponent<RoutineHost>();
    other->noteUpdate = false;
    auto theirs = other->StartCoroutine(Counting(&journal));
    host->StartCoroutine(NoteAround(&e(), &journal, theirs));
    journal.Clear();
    // Takes effect at the end of the next frame, so the other routine still gets to write "step
    // 1".
    t->Destroy(other->gameObject());
    t.Tick();  // destroyed at the end of this frame
    t.Tick();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"step 1", "resumed@2"}));
}

TEST_F(RoutineTest, ManyRoutinesStartAndEndWhileOthersRun) {
    // Routines started while others resume wait for a later frame and are not skipped.
    int finished = 0;
    auto spawner = [](RoutineHost* h, int* done) -> Routine {
        for (int i = 0; i < 20; ++i) {
            // This closure is a temporary that is gone after the statement, while the routine
            // lives on, so the counter comes in as a parameter.
            h->StartCoroutine([](int* d) -> Routine {
                co_await engine::NextFrame{};
                ++*d;
            }(done));
            co_await engine::NextFrame{};
        }
    };
    host->StartCoroutine(spawner(host, &finished));
    // One routine is started per frame from 0 to 19, and the last ends in frame 20, as does the
    // spawner. The remaining five frames are slack.
    t.Tick(25);
    EXPECT_EQ(finished, 20);
    EXPECT_EQ(e().routines().RunningCount(), 0u);
}

}  // namespace
