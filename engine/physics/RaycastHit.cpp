/*
 * Finds the body and the transform behind a ray hit through its collider at each call, giving null
 * when there is no collider.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    return _collider ? _collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (!_collider) return nullptr;
    if (Rigidbody* body = rigidbody()) return &body->transform();
    return &_collider->transform();
}

}  // namespace engine
