/*
 * Settles which object a contact handler is told about: a hit on a body's child collider reports
 * the body's object.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject& Collision::gameObject() const {
    return _rigidbody ? _rigidbody->gameObject() : _collider->gameObject();
}

Transform& Collision::transform() const {
    return gameObject().transform();
}

}  // namespace engine
