#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// The body of a virtual camera that keeps it at a fixed offset from its follow target. The
// offset is in world space (a camera behind and above the runner stays behind and above
// whichever way the runner turns). Damping is per world axis, in seconds: roughly the time
// the camera takes to close 99% of a gap on that axis; 0 follows at once.
class FollowOffsetBody : public Component {
public:
    Vector3 FollowOffset{0, 0, -10};
    Vector3 Damping{1, 1, 1};

    // Moves `camera` one step of `deltaTime` towards the target plus the offset; with
    // `snap`, straight there.
    void Move(Transform& camera, const Transform& target, float deltaTime, bool snap) const;

    void Reflect(Reflector& r) override;
};

}  // namespace engine
