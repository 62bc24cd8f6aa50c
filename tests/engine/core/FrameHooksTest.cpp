#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

using Lines = std::vector<std::string>;
using engine::FrameHook;
using engine::FrameHookBit;

// Components that override different frame hooks, each noting "<name>.<hook>".
struct Noting : engine::Component {
    void Note(const char* hook) { support::Note(*this, name() + "." + hook); }
};
struct Silent : Noting {};
struct Updates : Noting {
    void Update() override { Note("Update"); }
};
struct LateOnly : Noting {
    void LateUpdate() override { Note("LateUpdate"); }
};
struct FixedOnly : Noting {
    void FixedUpdate() override { Note("FixedUpdate"); }
};
// Gets its Update from a base that is not the engine's.
struct InheritsUpdate : Updates {};
// A hook overridden out of sight must still be called.
class HiddenUpdate : public Noting {
    void Update() override { Note("Update"); }
};

static_assert(engine::FrameHooksOf<Silent>() == 0);
static_assert(engine::FrameHooksOf<Updates>() == FrameHookBit(FrameHook::Update));
static_assert(engine::FrameHooksOf<LateOnly>() == FrameHookBit(FrameHook::LateUpdate));
static_assert(engine::FrameHooksOf<FixedOnly>() == FrameHookBit(FrameHook::FixedUpdate));
static_assert(engine::FrameHooksOf<InheritsUpdate>() == FrameHookBit(FrameHook::Update));
static_assert(engine::FrameHooksOf<HiddenUpdate>() & FrameHookBit(FrameHook::Update));

// The contact hooks are told the same way: the physics skips a contact whose objects have
// no component with its hook.
using engine::ContactHook;
using engine::ContactHookBit;
struct Touched : Noting {
    void OnCollisionStay(const engine::Collision&) override { Note("OnCollisionStay"); }
};
struct InheritsTouch : Touched {};
class HiddenTrigger : public Noting {
    void OnTriggerEnter(engine::Collider&) override { Note("OnTriggerEnter"); }
};
static_assert(engine::ContactHooksOf<Silent>() == 0);
static_assert(engine::ContactHooksOf<Touched>() == ContactHookBit(ContactHook::CollisionStay));
static_assert(engine::ContactHooksOf<InheritsTouch>() ==
              ContactHookBit(ContactHook::CollisionStay));
static_assert(engine::ContactHooksOf<HiddenTrigger>() & ContactHookBit(ContactHook::TriggerEnter));

class FrameHooksTest : public ::testing::Test {
protected:
    FrameHooksTest() : journal(support::AddJournal(t.engine())) {}

    template <class T>
    T* Make(const std::string& name) {
        return t->CreateGameObject(name)->AddComponent<T>();
    }
    Lines Take() { return std::exchange(journal.lines, {}); }

    support::TestEngine t;
    support::Journal& journal;
};

TEST_F(FrameHooksTest, EachHookReachesTheComponentsThatOverrideItInTheOrderTheyCameAlive) {
    Make<LateOnly>("late");
    Make<Silent>("silent");
    Make<Updates>("up");
    Make<HiddenUpdate>("hidden");
    Make<InheritsUpdate>("inherits");
    Make<FixedOnly>("fixed");
    t.Tick(1, engine::Time::FixedDeltaTime);
    EXPECT_EQ(Take(), (Lines{"fixed.FixedUpdate", "up.Update", "hidden.Update", "inherits.Update",
                             "late.LateUpdate"}));
}

TEST_F(FrameHooksTest, ReenabledComponentRejoinsAtTheEndOfItsHooks) {
    auto* first = Make<Updates>("a");
    Make<Updates>("b");
    Make<LateOnly>("late");
    t.Tick();
    Take();
    first->SetEnabled(false);
    t.Tick();
    EXPECT_EQ(Take(), (Lines{"b.Update", "late.LateUpdate"}));
    first->SetEnabled(true);
    t.Tick();
    EXPECT_EQ(Take(), (Lines{"b.Update", "a.Update", "late.LateUpdate"}));
}

TEST_F(FrameHooksTest, LiveCountIncludesComponentsWithoutFrameHooks) {
    const std::size_t before = t->LiveComponentCount();
    auto* silent = Make<Silent>("silent");
    Make<Updates>("up");
    EXPECT_EQ(t->LiveComponentCount(), before + 2);
    silent->SetEnabled(false);
    EXPECT_EQ(t->LiveComponentCount(), before + 1);
}

// Timed destructions queued out of order each happen on the frame they fall due.
TEST_F(FrameHooksTest, TimedDestroysHappenWhenEachFallsDue) {
    struct Case {
        float delay;
        int gone;  // frames of 1/16 s after which it is gone
    };
    // Times a float holds exactly, so that no rounding moves a destruction by a frame.
    const std::vector<Case> cases{{0.375f, 6}, {0.0f, 1}, {0.125f, 2}, {0.25f, 4}, {0.125f, 2}};
    std::vector<engine::Ref<engine::GameObject>> refs;
    for (const Case& c : cases) {
        auto* go = t->CreateGameObject("d");
        refs.emplace_back(go);
        t->Destroy(*go, c.delay);
    }
    for (int frame = 1; frame <= 7; ++frame) {
        t.Tick(1, 0.0625f);
        for (std::size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(refs[i].IsAlive(), frame < cases[i].gone)
                << "delay " << cases[i].delay << " after frame " << frame;
    }
}

TEST_F(FrameHooksTest, DestroyQueuedWhileDestroyingIsStillDone) {
    struct Chain : engine::Component {
        engine::Ref<engine::GameObject> next;
        float delay = 0;
        void OnDestroy() override {
            if (auto* go = next.Get()) lifecycle().Destroy(*go, delay);
        }
    };
    auto* late = t->CreateGameObject("late");
    auto* soon = t->CreateGameObject("soon");
    auto* first = t->CreateGameObject("first")->AddComponent<Chain>();
    first->next = engine::Ref<engine::GameObject>(soon);
    soon->AddComponent<Chain>()->next = engine::Ref<engine::GameObject>(late);
    soon->GetComponent<Chain>()->delay = 0.1f;
    engine::Ref<engine::GameObject> lateRef(late), soonRef(soon);
    t->Destroy(first->gameObject(), 0.5f);
    t->Destroy(*late, 1.0f);
    t.Tick(1, 0.25f);
    EXPECT_TRUE(soonRef.IsAlive());
    t.Tick(1, 0.25f);  // first goes, and takes soon with it in the same frame
    EXPECT_FALSE(soonRef.IsAlive());
    EXPECT_TRUE(lateRef.IsAlive());
    t.Tick(1, 0.05f);
    EXPECT_TRUE(lateRef.IsAlive());
    t.Tick(1, 0.1f);  // soon asked for late 0.1 s after it went
    EXPECT_FALSE(lateRef.IsAlive());
}

}  // namespace
