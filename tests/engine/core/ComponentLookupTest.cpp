/*
 * Checks how components are found by concrete class, base class and interface, on one object,
 * through the hierarchy and across the scene. Small component classes each return a distinct
 * number from Steer, so a result shows both which component was found and whether the interface
 * pointer is usable. Lookups are repeated to cover cached answers, and the last tests ask from
 * inside OnDestroy to see that components on their way out are skipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

// An interface that is not a component, reached at a place of its own inside the classes
// that take it on (second base, after a class with data), so a wrong offset shows.
class ISteer {
public:
    virtual ~ISteer() = default;
    virtual int Steer() const = 0;
};

class Body : public engine::Component {
public:
    // The data member gives Body a size of its own, which pushes the ISteer part of Wheel away
    // from the start of the object.
    int mass = 1;
};
class Wheel : public Body, public ISteer {
public:
    // The id is part of the answer, so two wheels on one object can be told apart: 11 for id 1, 12
    // for id 2.
    int Steer() const override { return 10 + id; }
    int id = 0;
};
class Sail : public engine::Component, public ISteer {
public:
    double area = 3.5;
    int Steer() const override { return 20; }
};
// Has no ISteer, so it serves as the component an interface lookup must pass over.
class Anchor : public engine::Component {};

struct Built {
    support::TestEngine t;
    // Points into the engine above and is valid only as long as this struct lives.
    engine::GameObject* go = nullptr;
};

// An object with, in order: Anchor, Wheel(1), Sail, Wheel(2).
void Build(Built& b) {
    b.go = b.t->CreateGameObject("Boat");
    b.go->AddComponent<Anchor>();
    b.go->AddComponent<Wheel>()->id = 1;
    b.go->AddComponent<Sail>();
    b.go->AddComponent<Wheel>()->id = 2;
}

std::vector<int> Steers(const std::vector<ISteer*>& found) {
    std::vector<int> out;
    // Makes a virtual call through each found pointer; one with the wrong offset would not reach
    // the right Steer.
    for (ISteer* s : found) out.push_back(s->Steer());
    return out;
}

TEST(ComponentLookup, FindsByClassBaseAndInterfaceInComponentOrder) {
    Built b;
    Build(b);
    // Asked twice each: the second answer comes from the cache and must equal the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(b.go->GetComponent<Wheel>()->id, 1);
        // Compares against a compiler-made upcast, so the lookup must return the first wheel,
        // adjusted to its Body part.
        EXPECT_EQ(b.go->GetComponent<Body>(), static_cast<Body*>(b.go->GetComponent<Wheel>()));
        EXPECT_EQ(b.go->GetComponent<ISteer>()->Steer(), 11);
        EXPECT_NE(b.go->GetComponent<Anchor>(), nullptr);
        EXPECT_NE(b.go->GetComponent<engine::Component>(), nullptr);
        // Component order, with Anchor left out: Wheel 10 + 1, Sail 20, Wheel 10 + 2.
        EXPECT_EQ(Steers(b.go->GetComponents<ISteer>()), (std::vector<int>{11, 20, 12}));
        EXPECT_EQ(b.go->GetComponents<Body>().size(), 2u);
        EXPECT_EQ(b.go->GetComponents<engine::Component>().size(), 4u);
    }
}

TEST(ComponentLookup, AnswersForOneClassDoNotLeakToAnother) {
    support::TestEngine t;
    auto* withSail = t->CreateGameObject("A");
    withSail->AddComponent<Sail>();
    auto* withAnchor = t->CreateGameObject("B");
    withAnchor->AddComponent<Anchor>();
    // Both objects are asked the same question in turn. A cache that ignored the component's class
    // could hand the answer for Sail to Anchor, or the miss for Anchor to Sail.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(withSail->GetComponent<ISteer>()->Steer(), 20);
        EXPECT_EQ(withAnchor->GetComponent<ISteer>(), nullptr);
        EXPECT_EQ(withSail->GetComponent<Body>(), nullptr);
        EXPECT_EQ(withAnchor->GetComponent<Anchor>(), withAnchor->components()[0].get());
    }
}

TEST(ComponentLookup, SearchesChildrenParentsAndTheScene) {
    support::TestEngine t;
    auto* root = t->CreateGameObject("Root");
    root->AddComponent<Anchor>();
    auto* child = t->CreateGameObject("Child", &root->transform());
    child->AddComponent<Sail>();
    auto* grandchild = t->CreateGameObject("Grandchild", &child->transform());
    grandchild->AddComponent<Wheel>()->id = 7;

    // Root has only an Anchor, so the search has to go down to the child's Sail before it reaches
    // the Wheel below.
    EXPECT_EQ(root->GetComponentInChildren<ISteer>()->Steer(), 20);
    // Parents come before their children: Sail gives 20, then the grandchild's wheel 10 + 7.
    EXPECT_EQ(Steers(root->GetComponentsInChildren<ISteer>()), (std::vector<int>{20, 17}));
    // The Anchor is two levels up, so the search must not stop at the direct parent.
    EXPECT_NE(grandchild->GetComponentInParent<Anchor>(), nullptr);
    EXPECT_EQ(grandchild->GetComponentInParent<Sail>(), child->GetComponent<Sail>());
    EXPECT_EQ(Steers(t->FindObjectsOfType<ISteer>()), (std::vector<int>{20, 17}));
    EXPECT_EQ(t->FindObjectOfType<Body>(), grandchild->GetComponent<Body>());
}

// Looks itself up, by its class and through the interface, while its destruction runs.
struct Seen {
    // Starts as true, and steer as 0, which no case expects, so the checks fail if OnDestroy never
    // runs.
    bool foundSelf = true;
    int steer = 0;
};
class SeesItselfGo : public engine::Component, public ISteer {
public:
    int Steer() const override { return 30; }
    void OnDestroy() override {
        out->foundSelf = gameObject().GetComponent<SeesItselfGo>() != nullptr;
        ISteer* s = gameObject().GetComponent<ISteer>();
        // -1 stands for no component found, which differs from every Steer value in use.
        out->steer = s ? s->Steer() : -1;
    }
    // Must be set before destruction starts, and what it points to must outlive the component.
    Seen* out = nullptr;
};

struct DestroyCase {
    const char* name;
    bool wholeObject;
    int steerSeen;  // what the interface lookup finds from inside OnDestroy
};

class DestroyRequestedTest : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(DestroyRequestedTest, ComponentsBeingDestroyedAreSkippedAndTheNextInOrderIsFound) {
    const DestroyCase& c = GetParam();
    support::TestEngine t;
    auto* go = t->CreateGameObject("Boat");
    // Added before the Sail, so it would be the first ISteer found if the lookup didn't skip it.
    auto* going = go->AddComponent<SeesItselfGo>();
    go->AddComponent<Sail>();
    Seen seen;
    going->out = &seen;
    if (c.wholeObject)
        t->Destroy(*go);
    else
        t->Destroy(*going);
    // Destroy only requests the destruction; OnDestroy runs during this frame, so the checks have
    // to come after it.
    t.Tick();
    EXPECT_FALSE(seen.foundSelf);
    EXPECT_EQ(seen.steer, c.steerSeen);
    // When the whole object was destroyed, go no longer points to a live object and must not be
    // touched.
    if (!c.wholeObject) {
        EXPECT_EQ(go->GetComponent<ISteer>()->Steer(), 20);
    }
}

// With one component going, the lookup moves on to the Sail and gets 20. With the whole object
// going, the Sail is skipped too, which leaves -1.
INSTANTIATE_TEST_SUITE_P(
    Lookups, DestroyRequestedTest,
    ::testing::Values(DestroyCase{"OneComponent", false, 20},
                      // Every component of an object being destroyed is on its way out.
                      DestroyCase{"WholeObject", true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
