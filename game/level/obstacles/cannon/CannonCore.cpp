/*
 * Moves one cannonball through its flight and turns it into a physical body on a hit. FireCore
 * starts two things side by side, an endless spin tween and a coroutine that carries the ball to
 * its target and then switches it off. Recall ends both early with the same result. A collision
 * with a character also ends both, but leaves the ball active, makes it dynamic and tells the
 * subscribers.
 */
#include "game/level/obstacles/cannon/CannonCore.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/ForceMode.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TransformTweens.h"
#include "game/flow/Extensions.h"
#include "game/player/movement/PlayerMovement.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Cannon::CannonCore)

namespace Obstacles::Cannon {

void CannonCore::Reflect(engine::Reflector& r) {
    r.Field("_triggerObserver", _triggerObserver);
    r.Field("_rigidbody", _rigidbody);
}

void CannonCore::Awake() {
    if (auto* observer = _triggerObserver.Get())
        observer->CollisionEnter.Subscribe(this, &CannonCore::OnCollided);
}

void CannonCore::OnDestroy() {
    if (auto* observer = _triggerObserver.Get())
        observer->CollisionEnter.Unsubscribe(this, &CannonCore::OnCollided);
}

void CannonCore::OnDisable() {
    // The spin loops without end, so it is stopped whenever the ball is switched off, including at
    // the normal end of a flight.
    _rotateAnimation.Kill(false);
}

// Read from the body itself rather than a flag; a ball with no body never counts as loose.
bool CannonCore::IsLoose() const {
    const engine::Rigidbody* body = _rigidbody.Get();
    return body && !body->isKinematic();
}

void CannonCore::FireCore(engine::Vector3 position, float moveTime) {
    _rotateAnimation = engine::RotateTo(transform(), {0, 0, SpinDegrees}, SpinSeconds,
                                        engine::RotateMode::WorldAxisAdd)
                           .SetLoops(-1, engine::LoopType::Restart)
                           .SetEase(engine::Ease::Linear)
                           .SetLink(gameObject());
    // The callback holds a handle, not a pointer, because the object may be destroyed before the
    // flight ends.
    engine::Ref<engine::GameObject> self(&gameObject());
    // At the end of its flight the core is switched off, which puts it back in the pool.
    _flight = StartCoroutine(Infrastructure::Extensions::MoveTo(
        &transform(), position, moveTime,
        [self] {
            if (self) self->SetActive(false);
        },
        0.0f));
}

void CannonCore::StopFlight() {
    StopCoroutine(_flight);
}

void CannonCore::Recall() {
    _rotateAnimation.Kill(false);
    StopFlight();
    gameObject().SetActive(false);
}

void CannonCore::OnCollided(const engine::Collision& collision) {
    auto* movement = collision.gameObject().GetComponent<Player::PlayerMovement>();
    // Contact with anything that has no PlayerMovement leaves the flight untouched.
    if (!movement) return;
    _rotateAnimation.Kill(false);
    // Spin and flight stop before the body turns dynamic, or they would go on moving the transform
    // against the physics. Stopping the flight also means its final switch-off does not happen, so
    // the ball stays in the scene.
    StopFlight();
    MakePhysical();
    // Raised last, so that subscribers find the ball already stopped and loose.
    CoreCollidedWithCharacter.Invoke(movement, this);
}

void CannonCore::MakePhysical() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    // Comes before the torque, since a kinematic body does not respond to forces.
    body->SetIsKinematic(false);
    body->AddTorque(LooseTorque, engine::ForceMode::Force);
}

}  // namespace Obstacles::Cannon
