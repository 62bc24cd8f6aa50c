#include "engine/camera/FollowOffsetBody.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(engine::FollowOffsetBody)

namespace engine {

namespace {

// The share of the gap closed in `deltaTime` when `damping` seconds close 99% of it; the
// same whatever the frame rate.
float Closed(float damping, float deltaTime) {
    if (damping <= 0.0f) return 1.0f;
    constexpr float logResidual = -4.60517019f;  // ln(0.01)
    return 1.0f - std::exp(logResidual * deltaTime / damping);
}

}  // namespace

void FollowOffsetBody::Reflect(Reflector& r) {
    r.Field("FollowOffset", FollowOffset);
    r.Field("Damping", Damping);
}

void FollowOffsetBody::Move(Transform& camera, const Transform& target, float deltaTime,
                            bool snap) const {
    const Vector3 wanted = target.position() + FollowOffset;
    if (snap) {
        camera.SetPosition(wanted);
        return;
    }
    Vector3 position = camera.position();
    for (int axis = 0; axis < 3; ++axis)
        position[axis] += (wanted[axis] - position[axis]) * Closed(Damping[axis], deltaTime);
    camera.SetPosition(position);
}

}  // namespace engine
