/*
 * Raises the speed of a character that enters, then disables `_collider`, whose enabled state is
 * the only record of whether the pick-up can still be taken. Separately from play, an authoring
 * command casts a ray down and sets the pick-up's height from the road piece it hits.
 */
#include "game/player/boosters/SpeedBooster.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/Extensions.h"
#include "game/player/contacts/ContactOwner.h"
#include "game/player/movement/PlayerMovement.h"

ENGINE_REGISTER_COMPONENT(Boosters::SpeedBooster)

namespace Boosters {

void SpeedBooster::Reflect(engine::Reflector& r) {
    r.Field("_collider", _collider);
    r.Field("_addingSpeed", _addingSpeed);
}

void SpeedBooster::Awake() {
    if (!_collider)
        engine::Debug::LogWarning(
            "SpeedBooster on {}: field _collider names no Collider; the pick-up cannot be taken",
            transform().Path());
}

void SpeedBooster::OnTriggerEnter(engine::Collider& other) {
    auto* movement = Player::ContactOwner(other).GetComponent<Player::PlayerMovement>();
    if (!movement) return;
    // A contact reported after the volume went off ends here, so the speed is not added twice.
    if (const engine::Collider* collider = _collider.Get(); !collider || !collider->enabled())
        return;
    // Builds on the current speed: with the default 4, a character at 10 is set to 14.
    movement->ChangeSpeed(movement->GetCurrentSpeed() + _addingSpeed);
    DisableCollider();
}

void SpeedBooster::DisableCollider() {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}

std::string SpeedBooster::SetPosition() {
    engine::RaycastHit hit;
    // The ray starts on the pick-up's own volume, which must not count as the road.
    engine::Collider* own = _collider.Get();
    // Remembers the state, so that a volume that was already off is not switched on below.
    const bool ownEnabled = own && own->enabled();
    if (ownEnabled) own->SetEnabled(false);
    const bool found = engine::Physics::Raycast(engine(), transform().position(), {0, -1, 0}, hit);
    // Restored before the early returns, so a failed search leaves the volume as it was.
    if (ownEnabled) own->SetEnabled(true);
    if (!found) return "nothing below " + transform().Path() + " to stand the pick-up on";
    engine::Transform* piece = hit.collider() ? hit.collider()->transform().parent() : nullptr;
    if (!piece) return "the road piece below " + transform().Path() + " has no parent";
    // Uses the height of the piece's parent, not the hit point: a parent at y 2 puts the pick-up
    // at 1.95.
    Infrastructure::Extensions::SetPositionY(transform(), piece->position().y - _offset);
    return {};
}

void SpeedBooster::AuthoringCommands(engine::AuthoringCommandList& commands) {
    commands.push_back({"SetPosition",
                        "Sets the pick-up into the road piece under it (a ray cast straight down)",
                        [this](const std::vector<std::string>&) { return SetPosition(); }});
}

}  // namespace Boosters
