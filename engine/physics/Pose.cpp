/*
 * Works out where a transform stands by chaining local positions, rotations and scales down its
 * line of parents. The world pose and the pose within an ancestor's frame share one walk, which
 * gathers the links upward and then composes them downward.
 */
#include "engine/physics/Pose.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Composes the local values from `top` (excluded) down to `transform`, starting from
// `start`. Hierarchies are shallow, so the chain lives on the stack.
Pose Accumulate(const Transform& transform, const GameObject* top, Pose start) {
    constexpr int InlineDepth = 32;
    const Transform* inlineChain[InlineDepth];
    std::vector<const Transform*> deepChain;
    int depth = 0;
    for (const GameObject* go = &transform.gameObject(); go && go != top; go = go->parent()) {
        if (depth < InlineDepth) {
            inlineChain[depth] = &go->transform();
        } else {
            // The 33rd link finds the array full: the first 32 are copied over once, so the vector
            // holds the whole chain from index 0.
            if (deepChain.empty()) deepChain.assign(inlineChain, inlineChain + InlineDepth);
            deepChain.push_back(&go->transform());
        }
        ++depth;
    }
    const Transform* const* chain = deepChain.empty() ? inlineChain : deepChain.data();
    Pose pose = start;
    // The chain was gathered child first, so it is read backwards: each link needs its parent's
    // finished pose.
    for (int i = depth - 1; i >= 0; --i) pose = Pose::Child(pose, *chain[i]);
    return pose;
}

}  // namespace

Pose Pose::Child(const Pose& parent, const Transform& child) {
    // Scale, then rotation, then position: under an unturned parent at x = 1 with scale 2, a child
    // at local x = 3 lands at 7.
    return {parent.Position + parent.Rotation * (parent.Scale * child.localPosition()),
            parent.Rotation * child.localRotation(), parent.Scale * child.localScale()};
}

Pose Pose::Of(const Transform& transform) {
    if (!transform.gameObject().parent())
        return {transform.localPosition(), transform.localRotation(), transform.localScale()};
    return Accumulate(transform, nullptr, Pose{});
}

Pose Pose::Relative(const Transform& transform, const Transform& frame, const Vector3& frameScale) {
    Pose start;
    start.Scale = frameScale;
    if (&transform == &frame) return start;
    return Accumulate(transform, &frame.gameObject(), start);
}

}  // namespace engine
