/*
 * Checks how a transform hierarchy turns local position, rotation and scale into world values and
 * back, using objects created inside a test engine. The parameterised fixtures run one test body
 * over a table whose rows hold inputs beside expected results. Vectors and rotations are compared
 * with a small tolerance, except in the test of kept world matrices, which sends two identical
 * chains through the same change and demands equal bits. Angles are in degrees, with +x right, +y
 * up and +z forward.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace math = engine::math;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    // Returning an AssertionResult instead of a bool lets a failed EXPECT_TRUE print both vectors.
    if (math::Approximately(actual, expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult Same(const Quaternion& a, const Quaternion& b) {
    // One angle gives a single tolerance in degrees instead of one per component. A NaN angle
    // fails the comparison below and so counts as a difference.
    float angle = math::Angle(a, b);
    if (angle < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// GoogleTest builds a new fixture for each test, so each starts with its own engine and names such
// as "Parent" can be reused.
class TransformTest : public ::testing::Test {
protected:
    // The transform belongs to an object created through t, so the reference must not outlive the
    // fixture. A null parent makes a root.
    Transform& Make(const std::string& name, Transform* parent = nullptr) {
        return t->CreateGameObject(name, parent)->transform();
    }
    support::TestEngine t;
};

// worldForward depends on rotation alone: it stays a unit vector even in the row whose parent has
// scale {1, 3, 2}.
struct ParentedCase {
    Vector3 parentPosition, parentEuler, parentScale;
    Vector3 localPosition, localEuler;
    Vector3 worldPosition, worldForward;
};

class ParentedTest : public TransformTest, public ::testing::WithParamInterface<ParentedCase> {};

TEST_P(ParentedTest, WorldValuesComeFromTheParentChain) {
    const ParentedCase& c = GetParam();
    Transform& parent = Make("Parent");
    parent.SetLocalPosition(c.parentPosition);
    parent.SetLocalEulerAngles(c.parentEuler);
    parent.SetLocalScale(c.parentScale);
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition(c.localPosition);
    child.SetLocalEulerAngles(c.localEuler);
    EXPECT_TRUE(Near(child.position(), c.worldPosition));
    EXPECT_TRUE(Near(child.forward(), c.worldForward));
    // The child's own origin goes through its full matrix, which must agree with position().
    EXPECT_TRUE(Near(child.TransformPoint({0, 0, 0}), c.worldPosition));
    EXPECT_TRUE(Near(parent.InverseTransformPoint(child.position()), c.localPosition));
    EXPECT_TRUE(Same(child.rotation(), parent.rotation() * child.localRotation()));

    // Setting the world values back gives the same local values.
    const Vector3 world = child.position();
    const Quaternion worldRotation = child.rotation();
    // Wrong local values are put in first, so the round trip cannot pass merely because the
    // setters did nothing.
    child.SetLocalPosition({9, 9, 9});
    child.SetLocalRotation(math::Identity());
    child.SetPosition(world);
    child.SetRotation(worldRotation);
    EXPECT_TRUE(Near(child.localPosition(), c.localPosition));
    EXPECT_TRUE(Same(child.localRotation(), math::Euler(c.localEuler)));
}

// In the third row, the parent's scale turns {1, 0, 0} into {2, 0, 0}, its yaw turns that into {0,
// 0, -2}, and adding {1, 2, 3} gives {1, 2, 1}. Scale comes first, then rotation, then
// translation. In the fourth row two yaws of 90 add up to 180, so forward becomes -z.
INSTANTIATE_TEST_SUITE_P(
    Chains, ParentedTest,
    ::testing::Values(
        ParentedCase{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {0, 0, 0}, {1, 2, 3}, {0, 0, 1}},
        ParentedCase{{1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {2, 2, 3}, {0, 0, 1}},
        // A yaw of 90 degrees turns forward into +x and right into -z.
        ParentedCase{{1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {0, 0, 0}, {1, 2, 1}, {1, 0, 0}},
        ParentedCase{
            {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        ParentedCase{
            {0, 0, 0}, {0, 0, 0}, {1, 3, 2}, {1, 1, 1}, {90, 0, 0}, {1, 3, 2}, {0, -1, 0}}));

TEST_F(TransformTest, LossyScaleMultipliesDownTheChain) {
    Transform& a = Make("A");
    a.SetLocalScale({2, 3, 4});
    Transform& b = Make("B", &a);
    b.SetLocalScale({0.5f, 2, 1});
    // Component by component: 2 * 0.5 = 1, 3 * 2 = 6 and 4 * 1 = 4.
    EXPECT_TRUE(Near(b.lossyScale(), {1, 6, 4}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& item = Make("Item");
    item.SetLocalPosition({1, 2, 3});
    item.SetLocalEulerAngles({0, 30, 0});

    // Keeping the world placement means new local values. The offset from the parent is {-4, 2,
    // 3}; undoing the yaw gives {-3, 2, -4}, and halving for the scale gives {-1.5, 1, -2}. The
    // local yaw becomes 30 - 90 = -60 and the local scale 0.5.
    item.SetParent(&parent, true);
    EXPECT_EQ(item.parent(), &parent);
    EXPECT_TRUE(Near(item.position(), {1, 2, 3}));
    EXPECT_TRUE(Same(item.rotation(), math::Euler({0, 30, 0})));
    EXPECT_TRUE(Near(item.lossyScale(), {1, 1, 1}));

    // Detaching must turn the local scale of 0.5 back into 1, since a root has no parent scale to
    // make up for it.
    item.SetParent(nullptr, true);
    EXPECT_EQ(item.parent(), nullptr);
    EXPECT_TRUE(Near(item.position(), {1, 2, 3}));
    EXPECT_TRUE(Near(item.localScale(), {1, 1, 1}));
}

TEST_F(TransformTest, ReparentingKeepsTheLocalValuesOtherwise) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({5, 0, 0});
    Transform& item = Make("Item");
    item.SetLocalPosition({1, 2, 3});
    // With false the local values stay and the world position moves by the parent's offset: 1 + 5
    // = 6 on x.
    item.SetParent(&parent, false);
    EXPECT_TRUE(Near(item.localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(item.position(), {6, 2, 3}));
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnDescendant) {
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    // Accepting this would close a loop, and any walk up the parents would then not end. The call
    // is ignored and both links stay as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

struct AxesCase {
    Vector3 euler;
    Vector3 right, up, forward;
};

class AxesTest : public TransformTest, public ::testing::WithParamInterface<AxesCase> {};

TEST_P(AxesTest, RightUpAndForwardFollowTheRotation) {
    Transform& tr = Make("T");
    tr.SetEulerAngles(GetParam().euler);
    EXPECT_TRUE(Near(tr.right(), GetParam().right));
    EXPECT_TRUE(Near(tr.up(), GetParam().up));
    EXPECT_TRUE(Near(tr.forward(), GetParam().forward));
    // The cross product fixes the handedness: up {0, 1, 0} with forward {0, 0, 1} must give right
    // {1, 0, 0}, so a mirrored basis fails.
    EXPECT_TRUE(Near(glm::cross(tr.up(), tr.forward()), tr.right()));
}

// The last row fixes the order of the angles. Pitch acts first and turns up into +z and forward
// into -y; yaw then carries up on to +x and leaves forward alone.
INSTANTIATE_TEST_SUITE_P(
    Rotations, AxesTest,
    ::testing::Values(AxesCase{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                      AxesCase{{0, 90, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
                      AxesCase{{0, 180, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                      AxesCase{{90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // looks down
                      AxesCase{{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},  // rolls left
                      AxesCase{{90, 90, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}}));

struct LookCase {
    Vector3 from, target;
};

class LookAtTest : public TransformTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAtTest, ForwardPointsAtTheTargetAndTheObjectStaysUpright) {
    Transform& parent = Make("Parent");
    // A turned and rolled parent shows that LookAt works in world space: setting the result as a
    // local rotation would tilt the object.
    parent.SetLocalEulerAngles({0, 45, 10});
    Transform& tr = Make("T", &parent);
    tr.SetPosition(GetParam().from);
    tr.LookAt(GetParam().target);
    const Vector3 toTarget = glm::normalize(GetParam().target - GetParam().from);
    EXPECT_TRUE(Near(tr.forward(), toTarget));
    // Straight up or down, no single upright pose exists, so only forward is checked there. The
    // target {4, 6, 3} seen from {1, 2, 3} gives y = 0.8 and is checked in full.
    if (std::abs(toTarget.y) < 0.99f) {
        EXPECT_NEAR(tr.right().y, 0.0f, 1e-4f);
        EXPECT_GT(tr.up().y, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, LookAtTest,
    ::testing::Values(LookCase{{0, 0, 0}, {0, 0, 5}}, LookCase{{0, 0, 0}, {0, 0, -5}},
                      LookCase{{1, 2, 3}, {4, 6, 3}}, LookCase{{0, 5, -10}, {0, 0, 0}},
                      LookCase{{0, 0, 0}, {0, 10, 0}}, LookCase{{0, 0, 0}, {0, -10, 0}}));

TEST_F(TransformTest, LookingAtItsOwnPositionChangesNothing) {
    Transform& tr = Make("T");
    tr.SetEulerAngles({0, 30, 0});
    // The direction to the target has zero length and cannot be normalised, so the old rotation
    // must survive.
    tr.LookAt(tr.position());
    EXPECT_TRUE(Same(tr.rotation(), math::Euler({0, 30, 0})));
}

TEST_F(TransformTest, TranslateAndRotateInSelfOrWorldSpace) {
    Transform& tr = Make("T");
    tr.SetEulerAngles({0, 90, 0});
    // Without a space argument the move follows the object's own axes: after a yaw of 90 its
    // forward is world +x.
    tr.Translate({0, 0, 1});
    EXPECT_TRUE(Near(tr.position(), {1, 0, 0}));
    tr.Translate({0, 0, 1}, engine::Space::World);
    EXPECT_TRUE(Near(tr.position(), {1, 0, 1}));
    tr.Rotate({0, 90, 0});
    EXPECT_TRUE(Near(tr.forward(), {0, 0, -1}));
    // Forward is -z by now. A world pitch of 90 takes +z to -y, so it takes -z to +y.
    tr.Rotate({90, 0, 0}, engine::Space::World);  // pitch about world x
    EXPECT_TRUE(Near(tr.forward(), {0, 1, 0}));
}

TEST_F(TransformTest, FindsChildrenByPathAndKeepsSiblingOrder) {
    Transform& root = Make("Root");
    Transform& a = Make("A", &root);
    Transform& b = Make("B", &root);
    Transform& leaf = Make("Leaf", &b);
    EXPECT_EQ(root.Find("B/Leaf"), &leaf);
    EXPECT_EQ(root.Find("B/Missing"), nullptr);
    EXPECT_EQ(leaf.Path(), "Root/B/Leaf");
    EXPECT_EQ(leaf.root(), &root);
    EXPECT_TRUE(leaf.IsChildOf(root));
    EXPECT_FALSE(a.IsChildOf(b));
    // Sibling indices close up after a move: b takes 0 and pushes a to 1, and moving b last puts
    // it at 1 again.
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    b.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(1), &b);
    EXPECT_EQ(root.childCount(), 2);
}

// World matrices are kept between reads: a read after any change up the chain must give
// what a chain never read before gives, bit for bit.
TEST_F(TransformTest, AWorldPlaceReadBeforeAChangeFollowsIt) {
    struct Chain {
        Transform* root;
        Transform* mid;
        Transform* leaf;
        Transform* other;
    };
    // Each call builds a separate chain with the same values; the tag keeps the object names
    // apart.
    auto make = [&](const std::string& tag) {
        Chain c{&Make("Root" + tag), nullptr, nullptr, &Make("Other" + tag)};
        c.mid = &Make("Mid" + tag, c.root);
        c.leaf = &Make("Leaf" + tag, c.mid);
        c.root->SetLocalPosition({1, 2, 3});
        c.root->SetLocalEulerAngles({0, 30, 0});
        c.mid->SetLocalPosition({0, 1, 0});
        c.mid->SetLocalScale({2, 2, 2});
        c.leaf->SetLocalPosition({0.5f, 0, 1});
        c.other->SetLocalPosition({-4, 0, 0});
        c.other->SetLocalEulerAngles({90, 0, 0});
        return c;
    };
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so a change can reach
        // objects only through the Chain it is given.
        void (*change)(Chain&);
    };
    const Case cases[] = {
        {"nothing changed", [](Chain&) {}},
        {"the root moves",
         [](Chain& c) {
             c.root->SetLocalPosition({5, 0, 0});
         }},
        {"the middle turns",
         [](Chain& c) {
             c.mid->SetLocalEulerAngles({0, 0, 45});
         }},
        {"the middle is scaled",
         [](Chain& c) {
             c.mid->SetLocalScale({1, 3, 1});
         }},
        {"the leaf moves",
         [](Chain& c) {
             c.leaf->SetLocalPosition({0, 0, 7});
         }},
        {"the leaf moves to another parent", [](Chain& c) { c.leaf->SetParent(c.other, false); }},
        {"the leaf becomes a root", [](Chain& c) { c.leaf->SetParent(nullptr, false); }},
        {"the middle moves to another parent", [](Chain& c) { c.mid->SetParent(c.other, false); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        Chain read = make("Read" + std::to_string(n));
        // The increment waits for the second name, so both chains of a case share one number.
        Chain fresh = make("Fresh" + std::to_string(n++));
        // Fill the caches of the whole chain.
        (void)read.leaf->position();
        (void)read.other->position();
        (void)read.mid->InverseTransformPoint({1, 1, 1});
        // Only the first chain has been read by now. If a change failed to mark a kept matrix as
        // stale, that chain would answer with its old place.
        c.change(read);
        c.change(fresh);
        // Both chains go through the same arithmetic, so exact equality is fair and also catches a
        // stale value within a tolerance.
        EXPECT_EQ(read.leaf->position(), fresh.leaf->position()) << c.name;
        EXPECT_EQ(read.leaf->localToWorldMatrix(), fresh.leaf->localToWorldMatrix()) << c.name;
        EXPECT_EQ(read.mid->InverseTransformPoint({1, 1, 1}),
                  fresh.mid->InverseTransformPoint({1, 1, 1}))
            << c.name;
        // Read again with nothing new: the kept values.
        EXPECT_EQ(read.leaf->position(), fresh.leaf->position()) << c.name;
    }
}

}  // namespace
