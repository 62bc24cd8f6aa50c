/*
 * Answers entries reported by a trigger observer with a burst of particles and a sound. Awake
 * subscribes and OnDestroy unsubscribes, while the handler in between counts each entry by a body
 * that has PlayerMovement, even when no spray or audio is assigned.
 */
#include "game/level/obstacles/water/WaterSplash.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/movement/PlayerMovement.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Water::WaterSplash)

namespace Obstacles::Water {

void WaterSplash::Reflect(engine::Reflector& r) {
    r.Field("_triggerObserver", _triggerObserver);
    r.Field("_spray", _spray);
    r.Field("_audioSource", _audioSource);
}

void WaterSplash::Awake() {
    if (auto* observer = _triggerObserver.Get()) {
        observer->TriggerEnter.Subscribe(this, &WaterSplash::TriggerEnter);
        // Keeps the observer actually subscribed to, so OnDestroy leaves the right one even if
        // _triggerObserver has been changed since.
        _subscribed = observer;
    }
}

void WaterSplash::OnDestroy() {
    if (auto* observer = _subscribed.Get())
        observer->TriggerEnter.Unsubscribe(this, &WaterSplash::TriggerEnter);
}

void WaterSplash::TriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = other.attachedRigidbody();
    if (!body || !body->GetComponent<Player::PlayerMovement>()) return;
    ++_splashes;
    if (auto* spray = _spray.Get()) {
        // The spray rises from the surface right where the character went in.
        engine::Transform& at = spray->transform();
        const engine::Vector3 entry = body->transform().position();
        // Takes x and z from the body but keeps the spray's own height, however deep the body
        // already is.
        at.SetPosition({entry.x, at.position().y, entry.z});
        spray->Emit(SprayCount);
    }
    if (auto* audio = _audioSource.Get()) audio->Play();
}

}  // namespace Obstacles::Water
