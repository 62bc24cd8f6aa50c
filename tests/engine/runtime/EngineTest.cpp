/*
 * Runs an engine frame by frame and checks what a frame does: the order of its stages, the clocks,
 * the number of fixed steps, and how objects, systems and templates are found and copied. Probe
 * components write a line per hook into a journal held by the engine, and the tests compare that
 * journal with an expected list. Ticks are given a frame count and mostly a frame time too, so the
 * expected clock values can be worked out from the numbers in the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/TemplateLibrary.h"
#include "tests/support/TestEngine.h"

namespace {

using Lines = std::vector<std::string>;

// Notes every frame hook; in its first Update it asks for a routine step and its own end.
class FrameProbe : public engine::Component {
public:
    void Awake() override { support::Note(*this, "Awake"); }
    void Start() override {
        support::Note(*this, "Start");
        // The routine waits a frame before it notes anything, so its line is missing from the
        // frame that runs Start and appears right after Update in the following one.
        StartCoroutine(Resumes());
    }
    void FixedUpdate() override { support::Note(*this, "FixedUpdate"); }
    void Update() override { support::Note(*this, "Update"); }
    void LateUpdate() override { support::Note(*this, "LateUpdate"); }
    void OnDestroy() override { support::Note(*this, "OnDestroy"); }

private:
    engine::Routine Resumes() {
        co_await engine::NextFrame{};
        support::Note(*this, "routine");
    }
};
ENGINE_REGISTER_COMPONENT(FrameProbe)

// Notes the game time seen at the start of the frame.
class ClockProbe : public engine::Component {
public:
    void Awake() override {
        // Awake runs while the scene loads, so the number shows whether time had already moved on
        // by then: 1 in the first tick means that the frame was counted before the load completed.
        support::Note(*this, "scene loaded at " + std::to_string(engine().time().frameCount));
    }
};
ENGINE_REGISTER_COMPONENT(ClockProbe)

TEST(EngineFrame, RunsEachStageInOrder) {
    support::TestEngine t;
    // With true the journal also holds the stages of the systems, such as PreUpdate and Render,
    // between the hooks of the components.
    auto& journal = support::AddJournal(t.engine(), true);
    t->scenes().AddSceneData("Order", engine::Json::parse(R"({"objects": [
        {"name": "Probe", "components": [{"type": "FrameProbe"}, {"type": "ClockProbe"}]}]})"));
    t->scenes().LoadScene("Order");
    // The load asked for above completes inside this tick. A frame of exactly one fixed step makes
    // FixedUpdate run once, so the list holds each stage a single time.
    t.Tick(1, engine::Time::FixedDeltaTime);
    EXPECT_EQ(journal.lines,
              (Lines{"Awake", "scene loaded at 1", "Start", "FixedUpdate", "FixedStep", "PreUpdate",
                     "Update", "PostUpdate", "LateUpdate", "LateStep", "Render"}));
    journal.Clear();
    // Destruction waits for the end of the frame: the probe still gets its hooks and its routine
    // step, and OnDestroy comes after Render.
    t->Destroy(*t->Find("Probe"));
    t.Tick(1, engine::Time::FixedDeltaTime);
    EXPECT_EQ(journal.lines,
              (Lines{"FixedUpdate", "FixedStep", "PreUpdate", "Update", "routine", "PostUpdate",
                     "LateUpdate", "LateStep", "Render", "OnDestroy"}));
}

TEST(EngineFrame, TimeAdvancesBeforeAnythingElseRuns) {
    support::TestEngine t;
    t.Tick(2, 0.1f);
    EXPECT_EQ(t->time().frameCount, 2);
    EXPECT_NEAR(t->time().time, 0.2, 1e-6);
    EXPECT_NEAR(t->time().unscaledTime, 0.2, 1e-6);
    t->SetTimeScale(0.5f);
    // Half speed turns 0.1 s into 0.05 s of game time, so time goes from 0.2 to 0.25 while
    // unscaledTime goes from 0.2 to 0.3.
    t.Tick(1, 0.1f);
    EXPECT_NEAR(t->time().deltaTime, 0.05f, 1e-7);
    EXPECT_NEAR(t->time().unscaledDeltaTime, 0.1f, 1e-7);
    EXPECT_NEAR(t->time().time, 0.25, 1e-6);
    // A negative scale is stored as 0, so game time can stand still but not run backwards.
    t->SetTimeScale(-1);
    EXPECT_EQ(t->time().timeScale, 0.0f);
    t.Tick(1, -1.0f);  // a clock that went back counts as no time
    EXPECT_NEAR(t->time().unscaledTime, 0.3, 1e-6);
}

struct FixedCase {
    float dt;
    float timeScale;
    int frames;
    int steps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, RunsTheStepsThatAreDue) {
    const FixedCase& c = GetParam();
    support::TestEngine t;
    auto& journal = support::AddJournal(t.engine(), true);
    t->CreateGameObject("Probe")->AddComponent<FrameProbe>();
    t->SetTimeScale(c.timeScale);
    t.Tick(c.frames, c.dt);
    Lines fixed;
    for (const auto& line : journal.lines)
        if (line.starts_with("Fixed")) fixed.push_back(line);
    // A fixed step leaves two lines, the component's FixedUpdate and then the system's FixedStep,
    // so five steps give ten lines in alternating order.
    ASSERT_EQ(fixed.size(), 2u * static_cast<std::size_t>(c.steps));
    for (std::size_t i = 0; i < fixed.size(); i += 2) {
        EXPECT_EQ(fixed[i], "FixedUpdate");
        EXPECT_EQ(fixed[i + 1], "FixedStep");
    }
    EXPECT_NEAR(t->time().fixedTime, c.steps * engine::Time::FixedDeltaTime, 1e-5);
}

// A step is 0.02 s and the remainder carries over: one frame of 0.01 s gives no step, a second one
// completes it. Two frames of 0.05 s make 0.1 s, hence 5 steps. The clamped frame has room for 16
// whole steps, as 16 * 0.02 = 0.32 fits in 1/3 s and 0.34 does not. Half speed over two frames of
// 0.1 s again leaves 0.1 s, so 5 steps.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(FixedCase{0.02f, 1, 1, 1}, FixedCase{0.01f, 1, 1, 0},
                                           FixedCase{0.01f, 1, 2, 1}, FixedCase{0.1f, 1, 1, 5},
                                           FixedCase{0.05f, 1, 2, 5},
                                           FixedCase{1.0f / 60, 1, 60, 50},
                                           FixedCase{1.0f, 1, 1, 16},  // clamped to 1/3 s
                                           FixedCase{0.1f, 0, 3, 0},   // paused
                                           FixedCase{0.1f, 0.5f, 2, 5}));

TEST(EngineSystems, AreFoundByType) {
    support::TestEngine t;
    EXPECT_EQ(t->GetSystem<support::Journal>(), nullptr);
    auto& journal = support::AddJournal(t.engine());
    EXPECT_EQ(t->GetSystem<support::Journal>(), &journal);
}

class Marker : public engine::Component {};
class OtherMarker : public engine::Component {};

TEST(EngineFind, FindObjectOfTypeSkipsInactiveObjectsUnlessAsked) {
    support::TestEngine t;
    auto* inactive = t->CreateGameObject("Inactive");
    inactive->SetActive(false);
    auto* hidden = inactive->AddComponent<Marker>();
    EXPECT_EQ(t->FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(t->FindObjectOfType<Marker>(true), hidden);

    auto* parent = t->CreateGameObject("Parent");
    auto* visible = t->CreateGameObject("Child", &parent->transform())->AddComponent<Marker>();
    EXPECT_EQ(t->FindObjectOfType<Marker>(), visible);
    EXPECT_EQ(t->FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(t->FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(t->FindObjectOfType<OtherMarker>(), nullptr);
    EXPECT_EQ(t->Find("Parent/Child"), &visible->gameObject());

    t->Destroy(*parent);
    EXPECT_EQ(t->FindObjectOfType<Marker>(), visible);  // still there until the frame ends
    t.Tick();
    EXPECT_EQ(t->FindObjectOfType<Marker>(), nullptr);
}

TEST(EngineFind, TemplatesAreNotLiveObjects) {
    support::TempAssets assets;
    assets.Write("templates/Thing.json",
                 R"({"name": "Thing", "components": [{"type": "FrameProbe"}]})");
    support::TestEngine t(assets.path());
    // Makes sure that the template really exists, as the two lookups below would also find nothing
    // if it had failed to load.
    ASSERT_NE(t->templates().Get("Thing"), nullptr);
    EXPECT_EQ(t->FindObjectOfType<FrameProbe>(true), nullptr);
    EXPECT_EQ(t->Find("Thing"), nullptr);
}

TEST(EngineInstantiate, TypedCopyReturnsTheMatchingComponentOfTheCopy) {
    support::TestEngine t;
    auto* original = t->CreateGameObject("Original");
    original->AddComponent<FrameProbe>();
    // Two components of one type tell the matching one apart from the first one found: the result
    // has to be the second component of the copy.
    auto* second = original->AddComponent<FrameProbe>();
    FrameProbe* copy = t->Instantiate(*second);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(&copy->gameObject(), original);
    EXPECT_EQ(copy, copy->gameObject().components()[1].get());
}

TEST(EngineInstantiate, TypedCopySkipsComponentsThatAreNotCopied) {
    support::TestEngine t;
    auto* original = t->CreateGameObject("Original");
    original->AddComponent<Marker>();  // not registered: left out of the copy
    auto* probe = original->AddComponent<FrameProbe>();
    // The probe is second on the original but first on the copy, because Marker is left out, so
    // its position on the original does not lead to it on the copy.
    FrameProbe* copy = t->Instantiate(*probe);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(&copy->gameObject(), original);
}

}  // namespace
