/*
 * Releases the vertical hold on a character that touches this object, whether the contact is a
 * trigger or a solid collision. Both callbacks find the character's object and pass it to one
 * shared helper, which keeps no state, so repeated contacts simply repeat the release.
 */
#include "game/level/obstacles/freeze/FreezeControl.h"

#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/contacts/ContactOwner.h"
#include "game/player/movement/PlayerMovement.h"

ENGINE_REGISTER_COMPONENT(Obstacles::FreezeControl)

namespace Obstacles {

void FreezeControl::Release(engine::GameObject& object) {
    auto* movement = object.GetComponent<Player::PlayerMovement>();
    if (!movement) return;
    // The height passed along is the character's current one, so the call names no other height to
    // go to.
    movement->FreezePositionY(false, object.transform().position().y);
}

void FreezeControl::OnTriggerEnter(engine::Collider& other) {
    Release(Player::ContactOwner(other));
}

void FreezeControl::OnCollisionEnter(const engine::Collision& collision) {
    Release(collision.gameObject());
}

}  // namespace Obstacles
