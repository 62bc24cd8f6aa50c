#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Player {

// The object a contact stands for: the body's object when the collider belongs to one (a
// character's colliders may sit below the object that carries its components), else the
// collider's own. Every volume that reacts to a character asks it this way.
inline engine::GameObject& ContactOwner(engine::Collider& collider) {
    engine::Rigidbody* body = collider.attachedRigidbody();
    return body ? body->gameObject() : collider.gameObject();
}

}  // namespace Player
