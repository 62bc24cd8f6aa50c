/*
 * Turns a trigger collider solid when an object whose contact owner has a PlayerScaler enters it,
 * and has no step that turns it back.
 */
#include "game/level/obstacles/track/TrackBody.h"

#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/contacts/ContactOwner.h"
#include "game/player/scaler/PlayerScaler.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Track::TrackBody)

namespace Obstacles::Track {

void TrackBody::Reflect(engine::Reflector& r) {
    r.Field("_collider", _collider);
}

// With no collider assigned this answers false, the same as for a volume that is still a trigger.
bool TrackBody::IsPhysical() const {
    auto* collider = _collider.Get();
    return collider && !collider->isTrigger();
}

void TrackBody::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entering = Player::ContactOwner(other);
    if (!entering.GetComponent<Player::PlayerScaler>()) return;
    MakeBodyPhysical();
}

void TrackBody::MakeBodyPhysical() {
    if (auto* collider = _collider.Get()) collider->SetIsTrigger(false);
}

}  // namespace Obstacles::Track
