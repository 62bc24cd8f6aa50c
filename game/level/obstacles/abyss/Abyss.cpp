#include "game/level/obstacles/abyss/Abyss.h"

#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/player/movement/PlayerMovement.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Abyss)

namespace Obstacles {

void Abyss::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = other.attachedRigidbody();
    engine::GameObject& object = body ? body->gameObject() : other.gameObject();
    auto* movement = object.GetComponent<Player::PlayerMovement>();
    if (!movement) return;
    movement->StopMove();
    Obstacles::Beam::Beam::CharacterFellInvoke();
}

}  // namespace Obstacles
