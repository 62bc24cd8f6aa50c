/*
 * Pushes a character upwards for as long as it stays in a trigger volume, for one pass only.
 * Entering plays the wind sound and remembers the character's movement, staying applies the force,
 * and leaving marks the fan inert and drops all three subscriptions. Colliders whose owner has no
 * PlayerMovement are ignored throughout.
 */
#include "game/level/obstacles/fan/Fan.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/sounds/SoundManager.h"
#include "game/player/contacts/ContactOwner.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Fan)

namespace Obstacles {

void Fan::Reflect(engine::Reflector& r) {
    r.Field("_triggerObserver", _triggerObserver);
    r.Field("_force", _force);
}

void Fan::Awake() {
    Player::TriggerObserver* observer = _triggerObserver.Get();
    if (!observer) {
        engine::Debug::LogWarning(
            "Fan on {}: field _triggerObserver names no TriggerObserver; "
            "the fan blows nobody",
            gameObject().transform().Path());
        return;
    }
    observer->TriggerEnter.Subscribe(this, &Fan::TriggerEnter);
    observer->TriggerStay.Subscribe(this, &Fan::TriggerStay);
    observer->TriggerExit.Subscribe(this, &Fan::TriggerExit);
}

void Fan::OnDestroy() {
    Unsubscribe();
}

// Runs on the first exit and again on destruction, so it has to cope with handlers that are
// already detached and with an observer that is gone.
void Fan::Unsubscribe() {
    Player::TriggerObserver* observer = _triggerObserver.Get();
    if (!observer) return;
    observer->TriggerEnter.Unsubscribe(this, &Fan::TriggerEnter);
    observer->TriggerStay.Unsubscribe(this, &Fan::TriggerStay);
    observer->TriggerExit.Unsubscribe(this, &Fan::TriggerExit);
}

// The collider may sit on a part of the character, so the lookup goes through its contact owner
// rather than the collider's own object.
Player::PlayerMovement* Fan::MovementOf(engine::Collider& other) {
    return Player::ContactOwner(other).GetComponent<Player::PlayerMovement>();
}

void Fan::TriggerEnter(engine::Collider& other) {
    Player::PlayerMovement* movement = MovementOf(other);
    if (!movement) return;
    if (auto* sounds = Sounds::SoundManager::Instance)
        sounds->PlayEffect(Sounds::SoundName::FanWind);
    // Held as a Ref rather than a raw pointer, so that TriggerStay looks it up anew on each call
    // and skips the push if it yields nothing.
    _playerMovement = engine::Ref<Player::PlayerMovement>(movement);
}

void Fan::TriggerStay(engine::Collider& other) {
    // The collider only decides whether a push is due; the push itself goes to the movement stored
    // on entry.
    if (!MovementOf(other)) return;
    if (auto* movement = _playerMovement.Get()) movement->AddForceUp(_force);
}

void Fan::TriggerExit(engine::Collider& other) {
    if (!MovementOf(other)) return;
    // Set only by a character's exit, so debris or other bodies leaving the volume do not use up
    // the fan.
    _isInert = true;
    Unsubscribe();
}

}  // namespace Obstacles
