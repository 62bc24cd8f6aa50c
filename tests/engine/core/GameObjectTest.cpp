/*
 * Drives an engine through activation, enabling, frames and destruction, and compares the exact
 * sequence of lifecycle hooks that results. LifeProbe writes one line per hook into the journal
 * the fixture sets up, and Take() returns those lines and empties it, so an expectation covers
 * only what happened since the previous Take(). Probe() hands out objects that are still inactive,
 * which lets a test choose the moment Awake runs. Start, the updates and queued destruction need a
 * Tick, while activation and enabling show their hooks at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"

namespace {

using Lines = std::vector<std::string>;

// Notes each lifecycle hook as "<label>.<hook>"; optional actions run inside a hook.
class LifeProbe : public engine::Component {
public:
    // Stays "c" for hooks that run inside AddComponent, before the caller has the pointer and can
    // set another label.
    std::string label = "c";
    // Both may be empty, so they are tested before the call; calling an empty std::function
    // throws.
    std::function<void(LifeProbe&)> inAwake, inUpdate;

    void Awake() override {
        // Noted before the action runs, so lines caused by the action follow this one in the
        // journal.
        Note("Awake");
        if (inAwake) inAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // The action is moved out before it is called, so it runs in one Update only and may store
        // a new action for the next without destroying itself while running.
        if (inUpdate) std::exchange(inUpdate, {})(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The qualified name is needed: inside the class, plain Note would find this member and not
    // the free function.
    void Note(const char* hook) { support::Note(*this, label + "." + hook); }
};

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() : journal(support::AddJournal(t.engine())) {}

    // An object whose probe is added while the object is inactive, so no hook has run yet.
    LifeProbe* Probe(const std::string& label, engine::GameObject** out = nullptr,
                     engine::Transform* parent = nullptr) {
        auto* go = t->CreateGameObject(label, parent);
        // Must come before AddComponent. On an active object Awake and OnEnable would run inside
        // that call and be noted as "c", before the label is set.
        go->SetActive(false);
        auto* probe = go->AddComponent<LifeProbe>();
        probe->label = label;
        if (out) *out = go;
        return probe;
    }
    Lines Take() { return std::exchange(journal.lines, {}); }

    // Declared before journal because members are initialized in declaration order and the
    // constructor passes this engine to AddJournal.
    support::TestEngine t;
    support::Journal& journal;
};

TEST_F(LifecycleTest, AwakeRunsOnceOnFirstActivationAndEnablePairsFollowActivation) {
    engine::GameObject* go = nullptr;
    Probe("a", &go);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"a.OnDisable"}));
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.OnEnable"}));
    go->SetActive(true);  // no change, no hooks
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ComponentAddedToAnActiveObjectAwakesAtOnce) {
    auto* go = t->CreateGameObject("a");
    go->AddComponent<LifeProbe>();
    EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
}

// A step changes one flag; the journal shows exactly the hooks it implies.
struct ToggleStep {
    // Which flag the step sets: the active flag of one of the two objects, or the enabled flag of
    // the child's probe.
    enum Target { Parent, Child, ChildComponent } target;
    bool value;
    Lines hooks;
};
struct ToggleCase {
    const char* name;
    std::vector<ToggleStep> steps;
};

class ToggleTest : public LifecycleTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, HooksFollowActivationAndEnabling) {
    engine::GameObject* parent = nullptr;
    engine::GameObject* child = nullptr;
    Probe("p", &parent);
    LifeProbe* probe = Probe("k", &child, &parent->transform());
    // Runs no hook while the parent is inactive. Activating the parent then wakes both, which is
    // why the parent's lines come first below.
    child->SetActive(true);
    parent->SetActive(true);
    // Stops the test on a mismatch, since the steps assume both probes are awake and enabled. It
    // also empties the journal for the first step.
    ASSERT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable", "k.Awake", "k.OnEnable"}));
    int index = 0;
    for (const ToggleStep& step : GetParam().steps) {
        switch (step.target) {
            case ToggleStep::Parent:
                parent->SetActive(step.value);
                break;
            case ToggleStep::Child:
                child->SetActive(step.value);
                break;
            case ToggleStep::ChildComponent:
                probe->SetEnabled(step.value);
                break;
        }
        // Checked after each step, so a hook that comes one step late fails at the step that lacks
        // it; the index tells which row that was.
        EXPECT_EQ(Take(), step.hooks) << "step " << index;
        ++index;
    }
}

using S = ToggleStep;
// OnEnable and OnDisable follow the combined state: component enabled, object active and parent
// active. With the parent off, switching the child off changes nothing in that state, so the step
// expects no hooks; the parent's return then enables only "p", and "k" follows when its own flag
// goes back on. No step ticks, so Start and the updates do not appear. The lambda turns each case
// name into the test's name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ToggleTest,
    ::testing::Values(ToggleCase{"DisableAndEnableComponent",
                                 {{S::ChildComponent, false, {"k.OnDisable"}},
                                  {S::ChildComponent, false, {}},
                                  {S::ChildComponent, true, {"k.OnEnable"}}}},
                      ToggleCase{"ParentDeactivationReachesChildren",
                                 {{S::Parent, false, {"p.OnDisable", "k.OnDisable"}},
                                  {S::Parent, true, {"p.OnEnable", "k.OnEnable"}}}},
                      ToggleCase{"ChildInactiveUnderInactiveParentStaysQuiet",
                                 {{S::Parent, false, {"p.OnDisable", "k.OnDisable"}},
                                  {S::Child, false, {}},
                                  {S::Parent, true, {"p.OnEnable"}},
                                  {S::Child, true, {"k.OnEnable"}}}},
                      ToggleCase{"EnablingOnAnInactiveObjectWaitsForActivation",
                                 {{S::ChildComponent, false, {"k.OnDisable"}},
                                  {S::Child, false, {}},
                                  {S::ChildComponent, true, {}},
                                  {S::Child, true, {"k.OnEnable"}}}},
                      ToggleCase{"DisabledComponentStaysDisabledThroughActivation",
                                 {{S::ChildComponent, false, {"k.OnDisable"}},
                                  {S::Parent, false, {"p.OnDisable"}},
                                  {S::Parent, true, {"p.OnEnable"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotEnabled) {
    engine::GameObject* go = nullptr;
    LifeProbe* probe = Probe("a", &go);
    // Awake depends on the object's activation and not on this flag, so it still runs below while
    // OnEnable does not.
    probe->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.Awake"}));
}

TEST_F(LifecycleTest, ComponentThatDisablesItselfInAwakeIsNeitherEnabledNorUpdated) {
    engine::GameObject* go = nullptr;
    LifeProbe* probe = Probe("a", &go);
    // Disabling here comes before OnEnable, so no OnDisable is owed either: after two frames Awake
    // is still the only line.
    probe->inAwake = [](LifeProbe& self) { self.SetEnabled(false); };
    go->SetActive(true);
    t.Tick(2);
    EXPECT_EQ(Take(), (Lines{"a.Awake"}));
}

TEST_F(LifecycleTest, ComponentThatDisablesItselfInOnEnableIsNotUpdated) {
    struct Shy : engine::Component {
        void OnEnable() override { SetEnabled(false); }
        void Update() override { ++updates; }
        int updates = 0;
    };
    auto* go = t->CreateGameObject("a");
    // Counted after the object exists but before Shy is added, so equality later means that a
    // component which disabled itself inside OnEnable is not left among the live ones.
    const std::size_t before = t->LiveComponentCount();
    auto* shy = go->AddComponent<Shy>();
    t.Tick(2);
    EXPECT_EQ(shy->updates, 0);
    EXPECT_EQ(t->LiveComponentCount(), before);
    shy->SetEnabled(true);  // disables itself again
    t.Tick();
    EXPECT_EQ(shy->updates, 0);
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
    engine::GameObject* go = nullptr;
    Probe("a", &go);
    go->SetActive(true);
    Take();
    t.Tick(2);
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
    go->SetActive(false);
    // Off and on again between frames repeats OnDisable and OnEnable but not Start, which belongs
    // to the component's first frame only.
    go->SetActive(true);
    t.Tick();
    EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsEnabled) {
    engine::GameObject* go = nullptr;
    LifeProbe* probe = Probe("a", &go);
    probe->SetEnabled(false);
    go->SetActive(true);
    t.Tick(2);
    EXPECT_EQ(Take(), (Lines{"a.Awake"}));
    probe->SetEnabled(true);
    t.Tick();
    EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, StartDoesNotRunWhenDisabledAgainBeforeTheFrame) {
    engine::GameObject* go = nullptr;
    LifeProbe* probe = Probe("a", &go);
    go->SetActive(true);
    // OnEnable has already run, but Start is due only when a frame comes, and by then the
    // component is disabled. OnEnable is therefore no promise that Start follows.
    probe->SetEnabled(false);
    t.Tick();
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable", "a.OnDisable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    engine::GameObject* go = nullptr;
    LifeProbe* first = Probe("a", &go);
    go->SetActive(true);
    t.Tick();
    // Adds a component in the middle of the update pass. It awakes at once, but neither Update nor
    // LateUpdate reaches it in this frame, although LateUpdate has yet to run.
    first->inUpdate = [](LifeProbe& self) {
        auto* added = self.gameObject().AddComponent<LifeProbe>();
        added->label = "b";  // its Awake and OnEnable ran as "c" inside AddComponent
    };
    Take();
    t.Tick();
    EXPECT_EQ(Take(), (Lines{"a.Update", "c.Awake", "c.OnEnable", "a.LateUpdate"}));
    t.Tick();
    // The new component's Start precedes even the Update of the older one: waiting Starts run
    // before the frame's updates.
    EXPECT_EQ(Take(), (Lines{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    engine::GameObject* go = nullptr;
    LifeProbe* probe = Probe("a", &go);
    go->SetActive(true);
    t.Tick();
    // The Ref can be asked after the object is gone; the raw pointer must not be dereferenced once
    // the tick has destroyed it.
    engine::Ref<engine::GameObject> ref(go);
    // Destroy only queues the object: inside this Update it is still alive and can be found by
    // name, and it still gets its LateUpdate before OnDisable and OnDestroy.
    probe->inUpdate = [&](LifeProbe& self) {
        self.engine().Destroy(self.gameObject());
        EXPECT_TRUE(ref);
        EXPECT_EQ(self.engine().Find("a"), go);
    };
    Take();
    t.Tick();
    EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(t->Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForThatMuchGameTime) {
    auto* go = t->CreateGameObject("a");
    engine::Ref<engine::GameObject> ref(go);
    t->Destroy(*go, 0.1f);
    t.Tick(1, 0.05f);
    EXPECT_TRUE(ref);
    // Doubling a float is exact, so the two frames add up to precisely 0.1f. The object must go on
    // the frame that reaches its due time, not on the one after.
    t.Tick(1, 0.05f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    engine::GameObject* go = nullptr;
    LifeProbe* probe = Probe("a", &go);
    go->SetActive(true);
    engine::Ref<LifeProbe> ref(probe);
    // Queued before the frame, so the component still gets its Start and updates in the tick below
    // and is removed after them.
    t->Destroy(*probe);
    t.Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<LifeProbe>(), nullptr);
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                             "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, OnDestroyRunsOnlyForAwokenComponents) {
    engine::GameObject* never = nullptr;
    engine::GameObject* disabled = nullptr;
    Probe("never", &never);
    // Activated while disabled, this one has had Awake but no OnEnable, so it is owed OnDestroy
    // without OnDisable. The other was never activated and gets neither.
    Probe("disabled", &disabled)->SetEnabled(false);
    disabled->SetActive(true);
    Take();
    t->Destroy(*never);
    t->Destroy(*disabled);
    t.Tick();
    EXPECT_EQ(Take(), (Lines{"disabled.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    engine::GameObject* parent = nullptr;
    engine::GameObject* child = nullptr;
    Probe("p", &parent);
    Probe("k", &child, &parent->transform());
    child->SetActive(true);
    parent->SetActive(true);
    engine::Ref<engine::GameObject> childRef(child);
    Take();
    t->Destroy(*parent);
    t.Tick();
    Lines lines = Take();
    // The tick runs a whole frame before destroying, so its Start and update lines are dropped to
    // leave the teardown order. Searching for "Update" matches "LateUpdate" too.
    std::erase_if(lines, [](const std::string& l) { return l.find("Update") != l.npos; });
    std::erase_if(lines, [](const std::string& l) { return l.find("Start") != l.npos; });
    // Both objects are disabled before either gets OnDestroy, parent first in each round.
    EXPECT_EQ(lines, (Lines{"p.OnDisable", "k.OnDisable", "p.OnDestroy", "k.OnDestroy"}));
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DestroyingTwiceInOneFrameDestroysOnce) {
    auto* go = t->CreateGameObject("a");
    go->AddComponent<LifeProbe>();
    t->Destroy(*go);
    t->Destroy(*go);
    Take();
    t.Tick();
    // The second request adds nothing: OnDisable and OnDestroy each appear once.
    EXPECT_EQ(Take(), (Lines{"c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, SendMessageReachesComponentsThatHandleIt) {
    struct Listener : engine::Component {
        int heard = 0;
        // Claims only "Ping". The && keeps the counter untouched for other messages, and the
        // incremented count is non-zero, so the result is true.
        bool HandleMessage(std::string_view m) override { return m == "Ping" && ++heard; }
    };
    auto* go = t->CreateGameObject("a");
    auto* listener = go->AddComponent<Listener>();
    EXPECT_TRUE(go->SendMessage("Ping"));
    EXPECT_FALSE(go->SendMessage("Pong"));
    EXPECT_EQ(listener->heard, 1);
}

}  // namespace
