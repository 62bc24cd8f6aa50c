#include "engine/physics/ConstantForce.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"

ENGINE_REGISTER_COMPONENT(engine::ConstantForce)

namespace engine {

void ConstantForce::Reflect(Reflector& r) {
    r.Field("_force", _force);
    r.Field("_torque", _torque);
}

void ConstantForce::FixedUpdate() {
    // The engine steps the physics right after FixedUpdate, so these act on this step.
    if (!_body) _body = GetComponent<Rigidbody>();
    Rigidbody* body = _body.Get();
    if (!body) return;
    if (_force != Vector3(0)) body->AddForce(_force);
    if (_torque != Vector3(0)) body->AddTorque(_torque);
}

}  // namespace engine
