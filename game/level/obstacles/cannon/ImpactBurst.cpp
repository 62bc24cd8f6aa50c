/*
 * Plays a particle effect at the point where a character is struck. The component listens to
 * another object's collision event from Awake until OnDestroy, and each collision is filtered by
 * whether the struck object carries a PlayerMovement.
 */
#include "game/level/obstacles/cannon/ImpactBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/player/movement/PlayerMovement.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Cannon::ImpactBurst)

namespace Obstacles::Cannon {

void ImpactBurst::Reflect(engine::Reflector& r) {
    r.Field("_triggerObserver", _triggerObserver);
    r.Field("_burst", _burst);
}

void ImpactBurst::Awake() {
    if (auto* observer = _triggerObserver.Get())
        observer->CollisionEnter.Subscribe(this, &ImpactBurst::OnCollided);
}

void ImpactBurst::OnDestroy() {
    // The observer may already be gone at this point, in which case there is nothing to detach
    // from.
    if (auto* observer = _triggerObserver.Get())
        observer->CollisionEnter.Unsubscribe(this, &ImpactBurst::OnCollided);
}

void ImpactBurst::OnCollided(const engine::Collision& collision) {
    engine::ParticleSystem* burst = _burst.Get();
    if (!burst || !collision.gameObject().GetComponent<Player::PlayerMovement>()) return;
    // A collision can arrive without contact points; the burst then plays wherever it was last
    // placed, since reading contact 0 would be out of range.
    if (collision.contactCount() > 0)
        burst->transform().SetPosition(collision.GetContact(0).point());
    burst->Play();
}

}  // namespace Obstacles::Cannon
