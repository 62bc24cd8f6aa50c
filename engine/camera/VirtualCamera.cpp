/*
 * Holds one shot's targets, lens angle and priority, and moves its own transform when CameraBrain
 * calls for an update. Enabling it registers it with the brain, which stamps it as the most
 * recent; raising its priority while live renews that stamp.
 */
#include "engine/camera/VirtualCamera.h"

#include <glm/geometric.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowOffsetBody.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(engine::VirtualCamera)

namespace engine {

void VirtualCamera::Reflect(Reflector& r) {
    r.Field("_priority", _priority);
    r.Field("_follow", _follow);
    r.Field("_lookAt", _lookAt);
    r.Field("_fieldOfView", _fieldOfView);
}

void VirtualCamera::SetPriority(int priority) {
    const bool raised = priority > _priority;
    _priority = priority;
    // Lowering or repeating a priority keeps the old stamp, and a camera that is not live gets a
    // new one when it is enabled.
    if (!raised || !isActiveAndEnabled()) return;
    if (auto* brain = engine().GetSystem<CameraBrain>()) brain->MarkRecent(*this);
}

void VirtualCamera::SetFollow(Transform* target) {
    _follow = Ref<Transform>(target);
}

void VirtualCamera::SetLookAt(Transform* target) {
    _lookAt = Ref<Transform>(target);
}

FollowOffsetBody* VirtualCamera::GetFollowOffsetBody() const {
    return GetComponent<FollowOffsetBody>();
}

void VirtualCamera::OnEnable() {
    // Skips damping on the next update, so the camera doesn't drift in from wherever it stood
    // while disabled.
    _snap = true;
    CameraBrain::Of(engine()).AddVirtualCamera(*this);
}

void VirtualCamera::OnDisable() {
    if (auto* brain = engine().GetSystem<CameraBrain>()) brain->RemoveVirtualCamera(*this);
}

void VirtualCamera::UpdateCamera(float deltaTime) {
    Transform& self = transform();
    if (Transform* target = _follow.Get()) {
        FollowOffsetBody* body = GetFollowOffsetBody();
        if (body && body->enabled()) body->Move(self, *target, deltaTime, _snap);
    }
    // Cleared even without a follow target, so a target set later is approached with damping.
    _snap = false;
    if (Transform* target = _lookAt.Get()) {
        // Measured after the move, so the camera faces the target from its new place. When the two
        // nearly coincide there is no direction to face, and the rotation is kept.
        Vector3 toTarget = target->position() - self.position();
        if (glm::length(toTarget) > 1e-5f) self.SetRotation(math::LookRotation(toTarget));
    }
}

}  // namespace engine
