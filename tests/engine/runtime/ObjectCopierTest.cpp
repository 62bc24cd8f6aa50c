/*
 * Copies object trees and checks what the copy takes over: the structure, the object settings and
 * the fields that components name in Reflect, but not their run-time state. The fixture builds one
 * tree with a component whose fields cover plain values, nested structures, a shared record and
 * references into and out of the tree. Tests extend that tree where they need to, copy it or a
 * part of it through the engine, and compare both sides. References to something inside the copied
 * tree have to lead to its counterpart in the copy, while the others keep their target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/LogCapture.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/ObjectCopier.h"
#include "engine/runtime/Resources.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::LogLevel;

enum class Mood { Calm, Angry };

}  // namespace

// The names stand in the order of the enumerators, so a new mood needs its name at the same
// position. The anonymous namespace is closed around this line to keep it at global scope.
ENGINE_ENUM_NAMES(Mood, "Calm", "Angry");

namespace {

struct Shared : engine::Record {};

// Has its own Reflect, which lets a vector of slots be a field of a component.
struct Slot {
    std::string item;
    int count = 0;
    void Reflect(engine::Reflector& r) {
        r.Field("item", item);
        r.Field("count", count);
    }
};

class Holder : public engine::Component {
public:
    // Authored
    float speed = 1;
    Mood mood = Mood::Calm;
    engine::Color tint;
    std::vector<Slot> slots;
    // Three kinds of reference into the tree, to an object, a transform and a component, because
    // each has to be matched to a different thing in the copy.
    engine::Ref<engine::GameObject> inside;
    engine::Ref<engine::Transform> insideTransform;
    engine::Ref<Holder> insideComponent;
    engine::Ref<engine::GameObject> outside;
    std::shared_ptr<Shared> shared;
    // Run-time only
    int hits = 0;
    engine::Event<int> Hit;

    // Being named here is what makes a field authored. The members hits and Hit are left out, so a
    // copy starts with their defaults.
    void Reflect(engine::Reflector& r) override {
        r.Field("speed", speed);
        r.Field("mood", mood);
        r.Field("tint", tint);
        r.Field("slots", slots);
        r.Field("inside", inside);
        r.Field("insideTransform", insideTransform);
        r.Field("insideComponent", insideComponent);
        r.Field("outside", outside);
        r.Field("shared", shared);
    }
};
ENGINE_REGISTER_COMPONENT(Holder)

class Unlisted : public engine::Component {};

// Keeps a whole number but authors it as a fraction: what it writes is a value made on the
// spot, not one of its members.
class Percent : public engine::Component {
public:
    int percent = 0;
    void Reflect(engine::Reflector& r) override {
        float fraction = static_cast<float>(percent) / 100.0f;
        r.Field("fraction", fraction);
        // Adding 0.5 before the cut to a whole number rounds to the nearest: 37 is written as
        // 0.37, which may come back as slightly less than 37 after the multiplication and would
        // then be cut to 36.
        if (r.reading()) percent = static_cast<int>(fraction * 100.0f + 0.5f);
    }
};
ENGINE_REGISTER_COMPONENT(Percent)

// References held in nested structures, and a field that is only there for some values.
struct Link {
    engine::Ref<engine::GameObject> target;
    float weight = 0;
    void Reflect(engine::Reflector& r) {
        r.Field("target", target);
        r.Field("weight", weight);
    }
};
class Linker : public engine::Component {
public:
    std::vector<Link> links;
    bool hasLimit = false;
    float limit = 0;
    void Reflect(engine::Reflector& r) override {
        r.Field("links", links);
        r.Field("hasLimit", hasLimit);
        // When writing, the limit appears only if hasLimit is on. When reading, it is asked for in
        // any case, so a value that is present gets picked up and an absent one leaves the
        // default.
        if (hasLimit || r.reading()) r.Field("limit", limit);
    }
};
ENGINE_REGISTER_COMPONENT(Linker)

class ObjectCopierTest : public ::testing::Test {
protected:
    ObjectCopierTest() {
        root = t->CreateGameObject("Root");
        root->SetLayer(4);
        root->SetTag("Player");
        root->transform().SetLocalPosition({1, 2, 3});
        root->transform().SetLocalEulerAngles({0, 30, 0});
        root->transform().SetLocalScale({2, 2, 2});
        child = t->CreateGameObject("Child", &root->transform());
        hidden = t->CreateGameObject("Hidden", &root->transform());
        hidden->SetActive(false);
        elsewhere = t->CreateGameObject("Elsewhere");

        holder = root->AddComponent<Holder>();
        // The values differ from the defaults of Holder, so a field that the copy missed shows up
        // as a difference.
        holder->speed = 4;
        holder->mood = Mood::Angry;
        holder->tint = {0.1f, 0.2f, 0.3f, 0.4f};
        holder->slots = {{"gem", 2}, {"key", 1}};
        holder->inside = child;
        holder->insideTransform = &child->transform();
        childHolder = child->AddComponent<Holder>();
        holder->insideComponent = childHolder;
        holder->outside = elsewhere;
        holder->shared = std::make_shared<Shared>();
        holder->hits = 9;
        // The enabled state is not part of Holder's Reflect, so the copier has to carry it over
        // separately.
        holder->SetEnabled(false);
    }

    support::TestEngine t;
    // Plain pointers to objects that the engine in t created, to be used no longer than those
    // objects live.
    engine::GameObject* root;
    engine::GameObject* child;
    engine::GameObject* hidden;
    engine::GameObject* elsewhere;
    Holder* holder;
    Holder* childHolder;
};

TEST_F(ObjectCopierTest, CopiesTheTreeAndItsAuthoredFields) {
    engine::GameObject* copy = t->Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, root);
    EXPECT_EQ(copy->name(), "Root");
    EXPECT_EQ(copy->layer(), 4);
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_TRUE(engine::math::Approximately(copy->transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(engine::math::Approximately(copy->transform().localScale(), {2, 2, 2}));
    // The rotations are compared by the angle between them, which leaves room for rounding.
    EXPECT_LT(
        engine::math::Angle(copy->transform().localRotation(), root->transform().localRotation()),
        1e-3f);
    ASSERT_EQ(copy->children().size(), 2u);
    // Finding the child by name also shows that inactive children are copied and stay inactive.
    EXPECT_FALSE(copy->transform().Find("Hidden")->gameObject().activeSelf());

    auto* h = copy->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h, holder);
    EXPECT_FALSE(h->enabled());
    EXPECT_FLOAT_EQ(h->speed, 4);
    EXPECT_EQ(h->mood, Mood::Angry);
    EXPECT_EQ(h->tint, holder->tint);
    ASSERT_EQ(h->slots.size(), 2u);
    EXPECT_EQ(h->slots[1].item, "key");
    EXPECT_EQ(h->hits, 0);  // run-time state is not authored
}

TEST_F(ObjectCopierTest, ReferencesInsideTheTreePointIntoTheCopyAndOutsideOnesStay) {
    engine::GameObject* copy = t->Instantiate(*root);
    auto* h = copy->GetComponent<Holder>();
    engine::GameObject* copiedChild = &copy->transform().Find("Child")->gameObject();
    EXPECT_EQ(h->inside.Get(), copiedChild);
    EXPECT_EQ(h->insideTransform.Get(), &copiedChild->transform());
    EXPECT_EQ(h->insideComponent.Get(), copiedChild->GetComponent<Holder>());
    EXPECT_EQ(h->outside.Get(), elsewhere);
    // Compares the pointers: both holders use the same record, which is not duplicated with the
    // tree.
    EXPECT_EQ(h->shared, holder->shared);
    // The original is untouched.
    EXPECT_EQ(holder->inside.Get(), child);
}

TEST_F(ObjectCopierTest, FieldsInNestedStructuresAndValuesMadeForWritingAreCopied) {
    root->AddComponent<Percent>()->percent = 37;
    auto* linker = root->AddComponent<Linker>();
    // One target lies inside the tree and one outside, so the redirection of references has to
    // reach into the elements of a vector as well.
    linker->links = {{child, 0.5f}, {elsewhere, 2}};
    linker->hasLimit = true;
    linker->limit = 3;
    auto* plain = child->AddComponent<Linker>();
    plain->limit = 9;  // not authored while hasLimit is off

    engine::GameObject* copy = t->Instantiate(*root);
    EXPECT_EQ(copy->GetComponent<Percent>()->percent, 37);
    auto* copied = copy->GetComponent<Linker>();
    ASSERT_EQ(copied->links.size(), 2u);
    EXPECT_EQ(copied->links[0].target.Get(), &copy->transform().Find("Child")->gameObject());
    EXPECT_FLOAT_EQ(copied->links[0].weight, 0.5f);
    EXPECT_EQ(copied->links[1].target.Get(), elsewhere);
    EXPECT_TRUE(copied->hasLimit);
    EXPECT_FLOAT_EQ(copied->limit, 3);
    // The original holds 9, but with hasLimit off that value is never written, so the copy keeps
    // the default of 0.
    EXPECT_FLOAT_EQ(copy->transform().Find("Child")->gameObject().GetComponent<Linker>()->limit, 0);
}

TEST_F(ObjectCopierTest, EventSubscriptionsAreNotCopied) {
    int heard = 0;
    holder->Hit.Subscribe([&](int) { ++heard; });
    auto* h = t->Instantiate(*root)->GetComponent<Holder>();
    // The handler belongs to the original's event alone. Invoking that event afterwards still
    // reaches it, so copying did not take the subscription away either.
    EXPECT_FALSE(h->Hit.HasSubscribers());
    holder->Hit.Invoke(1);
    EXPECT_EQ(heard, 1);
}

TEST_F(ObjectCopierTest, CopyOfAChildGoesWhereItIsPut) {
    engine::GameObject* copy = t->Instantiate(*child, &elsewhere->transform());
    EXPECT_EQ(copy->parent(), elsewhere);
    EXPECT_TRUE(copy->activeInHierarchy());
    // Without a parent argument the copy becomes a root of a scene, although the object it was
    // made from is a child of Root.
    engine::GameObject* loose = t->Instantiate(*child);
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_NE(loose->scene(), nullptr);
}

TEST_F(ObjectCopierTest, ComponentOfAnUnregisteredTypeIsLeftOutWithOneError) {
    child->AddComponent<Unlisted>();
    // Capturing starts after the component is added, so the lines counted below come from the
    // copying itself.
    engine::LogCapture log;
    engine::GameObject* copy = t->Instantiate(*root);
    auto* copiedChild = &copy->transform().Find("Child")->gameObject();
    EXPECT_EQ(copiedChild->GetComponent<Unlisted>(), nullptr);
    // Leaving out one component does not cost the object its others.
    EXPECT_NE(copiedChild->GetComponent<Holder>(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].Text.find("Unlisted"), std::string::npos);
    EXPECT_NE(log.Lines()[0].Text.find("Root/Child"), std::string::npos);
}

TEST_F(ObjectCopierTest, DetachedCopyIsInactiveUntilPlaced) {
    // CloneObjectTree, unlike Instantiate, does not put its result into a scene. The copy is
    // therefore not active in the hierarchy although Root itself was never switched off.
    auto copy = engine::CloneObjectTree(t.engine(), *root);
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_EQ(copy->scene(), nullptr);
}

}  // namespace
