/*
 * Checks which edits of a transform raise the flag of its watcher. Each case starts from a fresh
 * family, watches Parent at index 0 and Child at index 1, lowers both flags, makes one change and
 * reads the flags back. A transform answers for its own local values, its parent and its list of
 * children, not for what it inherits. A final test covers the rule of one watcher per transform.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/TransformFlags.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

// The engine is the first member, so it exists before the constructor creates objects in it.
// Sibling gives Child something to be reordered against.
struct Family {
    support::TestEngine t;
    engine::GameObject* parent = nullptr;
    engine::GameObject* child = nullptr;
    engine::GameObject* other = nullptr;
    Family() {
        parent = t->CreateGameObject("Parent");
        child = t->CreateGameObject("Child", &parent->transform());
        t->CreateGameObject("Sibling", &parent->transform());
        other = t->CreateGameObject("Other");
    }
};

struct Change {
    const char* name;
    std::function<void(Family&)> change;
    bool parentRaises;  // the flag of Parent
    bool childRaises;   // the flag of Child
};

class TransformFlagsTest : public ::testing::TestWithParam<Change> {};

TEST_P(TransformFlagsTest, ATransformRaisesItsFlagWhenItsValuesParentOrChildrenChange) {
    const Change& c = GetParam();
    Family f;
    engine::TransformFlags flags;
    ASSERT_TRUE(flags.Watch(f.parent->transform(), 0));
    ASSERT_TRUE(flags.Watch(f.child->transform(), 1));
    // Lowered after watching begins, so that only the change under test can raise them.
    flags.Lower(0);
    flags.Lower(1);
    const auto parentCount = f.parent->transform().changeCount();
    c.change(f);
    EXPECT_EQ(flags.Raised(0), c.parentRaises);
    EXPECT_EQ(flags.Raised(1), c.childRaises);
    // The change counter has to agree with the flag: it moves exactly when Parent's flag is
    // raised.
    EXPECT_EQ(f.parent->transform().changeCount() != parentCount, c.parentRaises);
    flags.Unwatch(f.parent->transform(), 0);
    flags.Unwatch(f.child->transform(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformFlagsTest,
    ::testing::Values(
        Change{"Reading", [](Family& f) { (void)f.child->transform().position(); }, false, false},
        Change{"LocalPosition",
               [](Family& f) {
                   f.child->transform().SetLocalPosition({1, 0, 0});
               },
               false, true},
        Change{"WorldRotation",
               [](Family& f) {
                   // A rotation set in world space still ends up in the child's own values, so the
                   // child alone is raised.
                   f.child->transform().SetRotation(engine::math::Euler({0, 90, 0}));
               },
               false, true},
        Change{"Scale",
               [](Family& f) {
                   // Child's world scale changes too, yet its flag stays down because its own
                   // values did not.
                   f.parent->transform().SetLocalScale({2, 2, 2});
               },
               true, false},
        Change{"SameValueAgain",
               [](Family& f) {
                   // Setting counts as a change even when the value is equal; nothing is compared.
                   f.child->transform().SetLocalPosition(f.child->transform().localPosition());
               },
               false, true},
        Change{"ChildLeaves",
               [](Family& f) { f.child->transform().SetParent(&f.other->transform(), false); },
               true, true},
        Change{"ChildJoins",
               [](Family& f) { f.other->transform().SetParent(&f.parent->transform(), false); },
               true, false},
        Change{"ChildrenReordered", [](Family& f) { f.child->transform().SetAsLastSibling(); },
               true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransformFlags, ATransformHasOneWatcherAndAnEndedWatchRaisesNothing) {
    Family f;
    engine::TransformFlags first, second;
    ASSERT_TRUE(first.Watch(f.child->transform(), 3));
    // Refused because the transform is already watched. The next line shows that the same holder
    // cannot watch it a second time under another index either.
    EXPECT_FALSE(second.Watch(f.child->transform(), 0));
    EXPECT_FALSE(first.Watch(f.child->transform(), 4));
    first.Unwatch(f.child->transform(), 4);  // not how it is watched: no effect
    first.Lower(3);
    f.child->transform().SetLocalPosition({0, 1, 0});
    // Also proves that the mismatched Unwatch above left the watch in place.
    EXPECT_TRUE(first.Raised(3));
    first.Unwatch(f.child->transform(), 3);
    first.Lower(3);
    f.child->transform().SetLocalPosition({0, 2, 0});
    EXPECT_FALSE(first.Raised(3));
    // Accepted now, since ending the first watch freed the transform.
    EXPECT_TRUE(second.Watch(f.child->transform(), 0));
    second.Unwatch(f.child->transform(), 0);
}

}  // namespace
