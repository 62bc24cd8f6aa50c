#pragma once

#include <cstring>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

// Where an object stands, as the physics sees it: position, rotation and the scale its
// shapes are drawn at. Compared bit for bit to tell whether code moved it.
struct Pose {
    Vector3 Position{0, 0, 0};
    Quaternion Rotation = math::Identity();
    Vector3 Scale{1, 1, 1};

    bool operator==(const Pose& other) const {
        return Position == other.Position && Rotation == other.Rotation && Scale == other.Scale;
    }
    // Bit for bit: cheaper than comparing numbers, and just as good to tell that nothing
    // wrote to a transform (a zero that turned into minus zero counts as a move).
    bool SameBits(const Pose& other) const { return std::memcmp(this, &other, sizeof(Pose)) == 0; }
    static Pose Local(const Transform& t) {
        return {t.localPosition(), t.localRotation(), t.localScale()};
    }

    // The world pose of a transform in one walk up its parents. The physics runs this for
    // every body each step, so it avoids the matrix products of Transform's own accessors;
    // it agrees with them for hierarchies without shear.
    static Pose Of(const Transform& transform);
    // The pose of `transform` in the frame of `frame`, one of its ancestors (or itself):
    // positions along the frame's axes in world units, and the lossy scale given the
    // frame's own.
    static Pose Relative(const Transform& transform, const Transform& frame,
                         const Vector3& frameScale);
    // The pose of `child` given the pose of its parent: one link of the walks above, so a
    // pose built link by link is bit for bit the one Of() returns.
    static Pose Child(const Pose& parent, const Transform& child);
    // A pose relative to `frame` placed in the world.
    static Pose Compose(const Pose& frame, const Pose& relative) {
        return {frame.Position + frame.Rotation * relative.Position,
                frame.Rotation * relative.Rotation, relative.Scale};
    }
};

}  // namespace engine
