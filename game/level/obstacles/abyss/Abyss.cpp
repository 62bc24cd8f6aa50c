/*
 * Stops a character that enters the trigger and raises the beam's fall event, so its subscribers
 * handle both kinds of fall alike.
 */
#include "game/level/obstacles/abyss/Abyss.h"

#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/player/contacts/ContactOwner.h"
#include "game/player/movement/PlayerMovement.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Abyss)

namespace Obstacles {

void Abyss::OnTriggerEnter(engine::Collider& other) {
    auto* movement = Player::ContactOwner(other).GetComponent<Player::PlayerMovement>();
    // Anything whose contact owner has no PlayerMovement passes through unnoticed.
    if (!movement) return;
    movement->StopMove();
    Obstacles::Beam::Beam::CharacterFellInvoke();
}

}  // namespace Obstacles
