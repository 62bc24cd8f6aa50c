/*
 * Tests the dependency container in three steps: resolving plain services, handing services to
 * components before they awake, and letting installers bind services while scenes load. The small
 * structs at the top are the services, and a test binds them to the project container or to a
 * scene container that falls back on it. The component and installer tests write templates and
 * scenes as temporary JSON files and load them through the engine. Their components record in
 * Awake what they were given, in a field or in the journal, so that checks made afterwards can
 * prove the order of events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/di/Container.h"
#include "engine/di/SceneInstaller.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::LogLevel;
using engine::di::Container;

// Counts the Timers built, which lets a test see when a single is constructed and that it happens
// once.
struct Counter {
    int made = 0;
};
struct Clock {
    int id = 0;
};
// Built by the container from the services its constructor names.
struct Timer {
    using Inject = engine::di::Inject<Counter, Clock>;
    // The counter is used at once, so Counter must be bound before a Timer is resolved. The clock
    // is only stored and may be null.
    Timer(Counter* counter, Clock* c) : clock(c) { ++counter->made; }
    Clock* clock;
};
struct Shape {
    virtual ~Shape() = default;
    virtual int Sides() const = 0;
};
struct Square : Shape {
    int Sides() const override { return 4; }
};
struct Unbound {};
struct Chicken;
// Egg and Chicken each name the other in Inject, which makes the smallest cycle between two types.
// Both constructors ignore their argument, so a null one does no harm.
struct Egg {
    using Inject = engine::di::Inject<Chicken>;
    explicit Egg(Chicken*) {}
};
struct Chicken {
    using Inject = engine::di::Inject<Egg>;
    explicit Chicken(Egg*) {}
};

class ContainerTest : public ::testing::Test {
protected:
    Container& project() { return t->projectContainer(); }
    support::TestEngine t;
};

TEST_F(ContainerTest, InstancesResolveToWhatWasBound) {
    Clock clock;
    auto shared = std::make_shared<Counter>();
    // Bound by address, so the clock still belongs to the test; the counter below is bound through
    // a shared_ptr, which ResolveShared can hand out again.
    project().BindInstance<Clock>(&clock);
    project().BindInstance<Counter>(shared);
    EXPECT_EQ(project().Resolve<Clock>(), &clock);
    EXPECT_EQ(project().Resolve<Counter>(), shared.get());
    EXPECT_EQ(project().ResolveShared<Counter>(), shared);
    EXPECT_TRUE(project().HasBinding<Clock>());
    EXPECT_FALSE(project().HasBinding<Unbound>());
}

TEST_F(ContainerTest, EngineServicesAreBoundForEveryone) {
    // The test binds neither of these: the engine has put them in the project container itself.
    EXPECT_EQ(project().Resolve<engine::Engine>(), &t.engine());
    EXPECT_EQ(project().Resolve<engine::Random>(), &t->random());
}

TEST_F(ContainerTest, SingleIsBuiltLazilyOnceWithConstructorInjection) {
    Counter counter;
    Clock clock;
    project().BindInstance<Counter>(&counter);
    project().BindInstance<Clock>(&clock);
    project().BindSingle<Timer>();
    // Binding alone builds nothing; the first Resolve does, and the second returns the same
    // object, so the count stays at 1.
    EXPECT_EQ(counter.made, 0);
    Timer* first = project().Resolve<Timer>();
    Timer* second = project().Resolve<Timer>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->clock, &clock);
    EXPECT_EQ(counter.made, 1);
}

TEST_F(ContainerTest, SingleMayBeBoundUnderAnInterface) {
    project().BindSingle<Shape, Square>();
    ASSERT_NE(project().Resolve<Shape>(), nullptr);
    EXPECT_EQ(project().Resolve<Shape>()->Sides(), 4);
}

TEST_F(ContainerTest, MissingBindingIsOneErrorLineAndNull) {
    engine::LogCapture log;
    EXPECT_EQ(project().Resolve<Unbound>(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].Text.find("Unbound"), std::string::npos) << log.Lines()[0].Text;
    // Clearing the log lets the silence of TryResolve be judged apart from the error Resolve has
    // just logged.
    log.Clear();
    EXPECT_EQ(project().TryResolve<Unbound>(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ContainerTest, SingleWithAMissingDependencyGetsNullAndOneErrorLine) {
    Counter counter;
    // Counter is bound because Timer's constructor uses it; only Clock is left out. The Timer is
    // still built, with a null clock.
    project().BindInstance<Counter>(&counter);
    project().BindSingle<Timer>();
    engine::LogCapture log;
    Timer* timer = project().Resolve<Timer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->clock, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Clock"), 1);
    // The missing Clock is the only complaint; there is no second line about the Timer that wanted
    // it.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ContainerTest, DependencyCycleIsReportedNotFollowed) {
    project().BindSingle<Egg>();
    project().BindSingle<Chicken>();
    engine::LogCapture log;
    // Egg asks for Chicken, which asks for Egg again while the first is still being built. The
    // inner request is reported instead of recursing without end, and the outer Egg still comes
    // back.
    EXPECT_NE(project().Resolve<Egg>(), nullptr);
    EXPECT_GE(log.Count(LogLevel::Error, "depends on itself"), 1);
}

TEST_F(ContainerTest, RebindingWarnsAndTheLaterBindingWins) {
    Clock a, b;
    engine::LogCapture log;
    project().BindInstance<Clock>(&a);
    project().BindInstance<Clock>(&b);
    EXPECT_EQ(project().Resolve<Clock>(), &b);
    EXPECT_EQ(log.Count(LogLevel::Warning, "bound twice"), 1);
}

TEST_F(ContainerTest, SceneContainerSeesProjectBindingsAndMayOverrideThem) {
    Clock projectClock{1}, sceneClock{2};
    Counter counter;
    project().BindInstance<Clock>(&projectClock);
    project().BindInstance<Counter>(&counter);
    // The last argument is the parent, where the container looks for what it has no binding for
    // itself.
    Container scene(t.engine(), nullptr, &project());
    EXPECT_EQ(scene.Resolve<Counter>(), &counter);
    scene.BindInstance<Clock>(&sceneClock);
    EXPECT_EQ(scene.Resolve<Clock>(), &sceneClock);
    // The scene's binding hides the project's Clock only for those who ask the scene; the parent
    // is unchanged.
    EXPECT_EQ(project().Resolve<Clock>(), &projectClock);
}

TEST_F(ContainerTest, ProjectSingleIsBuiltFromProjectBindingsWhenAScenesAsksFirst) {
    // The single outlives the scene, so it must not hold the scene's services.
    Clock projectClock{1};
    Counter counter;
    project().BindInstance<Clock>(&projectClock);
    project().BindInstance<Counter>(&counter);
    project().BindSingle<Timer>();
    {
        Clock sceneClock{2};
        Container scene(t.engine(), nullptr, &project());
        scene.BindInstance<Clock>(&sceneClock);
        // Timer is built by this call, with sceneClock bound in the container that was asked.
        // Taking that clock would leave the single with a dangling pointer after the block ends.
        ASSERT_NE(scene.Resolve<Timer>(), nullptr);
    }
    EXPECT_EQ(project().Resolve<Timer>()->clock, &projectClock);
}

// ---- Injection of components ------------------------------------------------------------

struct Left {
    std::string name = "left";
};
struct Right {
    std::string name = "right";
};

// Two components that each read the other's service in Awake: this works only when every
// component of the copy was injected before the first Awake.
class LeftUser : public engine::Component {
public:
    // An ordinary method despite its name: injection calls it on an existing component with the
    // services its parameters name. Without injection, service stays null.
    void Constructor(Left* left) { service = left; }
    void Awake() override;
    Left* service = nullptr;
    std::string seen;
};
class RightUser : public engine::Component {
public:
    void Constructor(Right* right, engine::Engine* e) {
        service = right;
        engine = e;
    }
    void Awake() override {
        // Records "nothing" if the other component is absent or has not been given its service
        // yet.
        auto* other = GetComponent<LeftUser>();
        seen = other && other->service ? other->service->name : "nothing";
    }
    Right* service = nullptr;
    engine::Engine* engine = nullptr;
    std::string seen;
};
// Defined down here because it needs the complete RightUser, which is declared after LeftUser.
void LeftUser::Awake() {
    auto* other = GetComponent<RightUser>();
    seen = other && other->service ? other->service->name : "nothing";
}
// Registration is what lets the JSON below name these classes in "type".
ENGINE_REGISTER_COMPONENT(LeftUser)
ENGINE_REGISTER_COMPONENT(RightUser)

class ComponentInjectionTest : public ::testing::Test {
protected:
    ComponentInjectionTest() {
        assets.Write("templates/Pair.json", R"({"name": "Pair", "components": [
            {"type": "LeftUser"}, {"type": "RightUser"}]})");
        t = std::make_unique<support::TestEngine>(assets.path());
        t->engine().projectContainer().BindInstance<Left>(&left);
        t->engine().projectContainer().BindInstance<Right>(&right);
    }
    // Its ASSERT lines leave only this helper, not the test that called it.
    void ExpectInjectedBeforeAwake(engine::GameObject* copy) {
        ASSERT_NE(copy, nullptr);
        auto* l = copy->GetComponent<LeftUser>();
        auto* r = copy->GetComponent<RightUser>();
        ASSERT_TRUE(l && r);
        // The values are crossed: each component notes the name of the other's service. If
        // injection and Awake were done one component at a time, the first to awake would have
        // seen "nothing".
        EXPECT_EQ(l->seen, "right");
        EXPECT_EQ(r->seen, "left");
        EXPECT_EQ(r->engine, &t->engine());
    }

    support::TempAssets assets;
    Left left;
    Right right;
    // Declared last and so destroyed first, while left and right, whose addresses its container
    // holds, still exist.
    std::unique_ptr<support::TestEngine> t;
};

TEST_F(ComponentInjectionTest, ConstructorRunsBeforeAnyAwakeOfAnInstantiatedTemplate) {
    auto* prototype = t->engine().templates().Get("Pair");
    ASSERT_NE(prototype, nullptr);
    ExpectInjectedBeforeAwake(t->engine().projectContainer().InstantiatePrefab(*prototype));
}

TEST_F(ComponentInjectionTest, PrefabForComponentReturnsThatComponentOfTheCopy) {
    auto* prototype = t->engine().templates().Get("Pair");
    ASSERT_NE(prototype, nullptr);
    // Given one component of the prototype, it copies the whole object and returns the matching
    // component of the copy.
    auto* r = t->engine().projectContainer().InstantiatePrefabForComponent(
        *prototype->GetComponent<RightUser>());
    ASSERT_NE(r, nullptr);
    EXPECT_NE(&r->gameObject(), prototype);
    ExpectInjectedBeforeAwake(&r->gameObject());
}

TEST_F(ComponentInjectionTest, SceneComponentsAreInjectedBeforeAnyAwake) {
    // Covers both ways an object gets into a scene: from a template and with its components listed
    // in place.
    assets.Write("scenes/Main.json", R"({"objects": [{"template": "Pair"},
        {"name": "Loose", "components": [{"type": "LeftUser"}, {"type": "RightUser"}]}]})");
    t->engine().scenes().LoadFirstScene("Main");
    ExpectInjectedBeforeAwake(t->engine().Find("Pair"));
    ExpectInjectedBeforeAwake(t->engine().Find("Loose"));
}

TEST_F(ComponentInjectionTest, PlainInstantiateDoesNotInject) {
    // The engine's own Instantiate copies without a container, so Constructor is never called on
    // the copy.
    auto* copy = t->engine().Instantiate(*t->engine().templates().Get("Pair"));
    EXPECT_EQ(copy->GetComponent<LeftUser>()->service, nullptr);
}

// ---- Installers ---------------------------------------------------------------------------

struct Greeting {
    std::string text;
};

class GreetingInstaller : public engine::di::SceneInstaller {
public:
    std::string text = "hello";
    void Reflect(engine::Reflector& r) override { r.Field("text", text); }
    void InstallBindings() override {
        support::Note(*this, "install " + text);
        // The shared_ptr gives the container a share in the Greeting, so it lives on after this
        // method returns. Which container that is depends on where the installer sits: a scene's
        // or the project's.
        container().BindInstance<Greeting>(std::make_shared<Greeting>(Greeting{text}));
    }
};
ENGINE_REGISTER_COMPONENT(GreetingInstaller)

class GreetingUser : public engine::Component {
public:
    void Constructor(Greeting* g) { greeting = g; }
    // Notes "-" when no Greeting was injected, so a missing service shows up in the journal
    // instead of crashing.
    void Awake() override { support::Note(*this, "awake " + (greeting ? greeting->text : "-")); }
    Greeting* greeting = nullptr;
};
ENGINE_REGISTER_COMPONENT(GreetingUser)

class InstallerTest : public ::testing::Test {
protected:
    // Called by each test instead of a constructor, so that the asset files can be written before
    // the engine is created.
    void Start() {
        t = std::make_unique<support::TestEngine>(assets.path());
        journal = &support::AddJournal(t->engine());
    }
    support::TempAssets assets;
    std::unique_ptr<support::TestEngine> t;
    support::Journal* journal = nullptr;
};

TEST_F(InstallerTest, SceneInstallerBindsBeforeTheSceneIsInjected) {
    // The user comes first in the file; the installer still runs before it is injected.
    assets.Write("scenes/Main.json", R"({"objects": [
        {"name": "User", "components": [{"type": "GreetingUser"}]},
        {"name": "Context", "components": [{"type": "GreetingInstaller", "text": "scene"}]}]})");
    Start();
    t->engine().scenes().LoadFirstScene("Main");
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"install scene", "awake scene"}));
    // Scene bindings stay in the scene's container.
    EXPECT_FALSE(t->engine().projectContainer().HasBinding<Greeting>());
    EXPECT_TRUE(t->engine().scenes().activeScene()->container()->HasBinding<Greeting>());
}

TEST_F(InstallerTest, ProjectContextInstallsOnceAcrossSceneLoads) {
    assets.Write("templates/Project.json", R"({"name": "Project",
        "components": [{"type": "GreetingInstaller", "text": "project"}]})");
    assets.Write("scenes/A.json",
                 R"({"objects": [{"name": "User", "components": [{"type": "GreetingUser"}]}]})");
    assets.Write("scenes/B.json",
                 R"({"objects": [{"name": "User", "components": [{"type": "GreetingUser"}]}]})");
    Start();
    // Set before the first load, so that the project's bindings are there when scene A is
    // injected.
    t->engine().scenes().SetProjectContext("Project");
    t->engine().scenes().LoadFirstScene("A");
    t->engine().scenes().LoadScene("B");
    t->Tick();
    t->engine().scenes().LoadScene("A");
    t->Tick();
    // One install against three awakes, for A, B and A again: the installer does not run again
    // with each scene, and every user finds the Greeting in the project container.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"install project", "awake project",
                                                        "awake project", "awake project"}));
    EXPECT_NE(t->engine().Find("Project"), nullptr);  // the context survives the loads
}

TEST_F(InstallerTest, MissingProjectContextIsReportedAndScenesStillLoad) {
    assets.Write("scenes/A.json",
                 R"({"objects": [{"name": "User", "components": [{"type": "GreetingUser"}]}]})");
    Start();
    t->engine().scenes().SetProjectContext("Nowhere");
    engine::LogCapture log;
    t->engine().scenes().LoadFirstScene("A");
    // Only lines containing "Nowhere" are counted, so a complaint about the Greeting that nobody
    // bound would not change the result.
    EXPECT_EQ(log.Count(LogLevel::Error, "Nowhere"), 2);  // the file, then what it means
    EXPECT_EQ(t->engine().scenes().GetActiveSceneName(), "A");
}

}  // namespace
