/*
 * Forwards each physics callback it receives to the matching public event, passing the collider or
 * collision on unchanged. When an event has no subscribers, its callback ends without raising
 * anything.
 */
#include "game/player/contacts/TriggerObserver.h"

#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Player::TriggerObserver)

namespace Player {

void TriggerObserver::OnTriggerEnter(engine::Collider& other) {
    if (TriggerEnter.HasSubscribers()) TriggerEnter.Invoke(other);
}

void TriggerObserver::OnTriggerExit(engine::Collider& other) {
    if (TriggerExit.HasSubscribers()) TriggerExit.Invoke(other);
}

void TriggerObserver::OnTriggerStay(engine::Collider& other) {
    if (TriggerStay.HasSubscribers()) TriggerStay.Invoke(other);
}

void TriggerObserver::OnCollisionEnter(const engine::Collision& collision) {
    if (CollisionEnter.HasSubscribers()) CollisionEnter.Invoke(collision);
}

}  // namespace Player
