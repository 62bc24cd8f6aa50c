/*
 * Drives the body by rewriting its velocity on each physics step while _canMove is set.
 * MoveForward sets that flag, called by the slider's first-change event or directly; StopMove
 * clears it, and every stopping path goes through StopMove before raising its own event. _speed is
 * the current pace and _defaultSpeed the one it falls back to. Lifts, throws and constraints act
 * on the same body, so they share it with the velocity written in FixedUpdate.
 */
#include "game/player/movement/PlayerMovement.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Collider.h"
#include "game/flow/Extensions.h"
#include "game/level/Finish.h"
#include "game/player/input/ControlSlider.h"
#include "game/shop/PlayerStaticData.h"

ENGINE_REGISTER_COMPONENT(Player::PlayerMovement)

namespace Player {

namespace {
using StopFor = void (PlayerMovement::*)(Player::TypeCharacter);
// Stop is overloaded, so the typed pointer picks the version taking a TypeCharacter. Subscribing
// and unsubscribing both use this constant and so name the same method.
constexpr StopFor StopAtFinish = &PlayerMovement::Stop;
}  // namespace

void PlayerMovement::Reflect(engine::Reflector& r) {
    r.Field("_rigidbody", _rigidbody);
}

void PlayerMovement::Constructor(StaticData::PlayerStaticData* staticData,
                                 GameInput::IControl* control) {
    _control = GameInput::ControlRef(control);
    // Without static data both speeds stay 0, and a started run has no forward motion.
    if (staticData) _speed = _defaultSpeed = staticData->PlayerSpeed();
}

void PlayerMovement::Awake() {
    _control = GameInput::ControlRef::PreferOwn(*this, _control.Get());
    if (!_rigidbody)
        engine::Debug::LogWarning(
            "PlayerMovement on {}: field _rigidbody names no Rigidbody; "
            "the character cannot run",
            gameObject().transform().Path());
    GameInput::ControlSlider::OnFirstSliderChange.Subscribe(this, &PlayerMovement::MoveForward);
    Level::Finish::FinishHasBeenCrossed.Subscribe(this, StopAtFinish);
}

void PlayerMovement::OnDestroy() {
    // Both events are static and can outlive this component, so each subscription made in Awake is
    // taken back here.
    GameInput::ControlSlider::OnFirstSliderChange.Unsubscribe(this, &PlayerMovement::MoveForward);
    Level::Finish::FinishHasBeenCrossed.Unsubscribe(this, StopAtFinish);
}

void PlayerMovement::MoveForward() {
    _canMove = true;
    CharacterRan.Invoke();
}

void PlayerMovement::Stop() {
    StopMove();
    CharacterStopped.Invoke();
}

// The finish's version of Stop also pins z. The flag is or-ed in, so constraints already on the
// body stay.
void PlayerMovement::Stop(Player::TypeCharacter) {
    StopMove();
    CharacterStopped.Invoke();
    if (auto* body = _rigidbody.Get())
        body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezePositionZ);
}

void PlayerMovement::StopBalance() {
    StopMove();
    _characterBalances.Invoke();
}

// Zeroing the velocity alone would not hold: with _canMove still set, the next FixedUpdate would
// write the forward speed again.
void PlayerMovement::StopMove() {
    if (auto* body = _rigidbody.Get()) body->SetVelocity({0, 0, 0});
    _canMove = false;
}

void PlayerMovement::FixedUpdate() {
    if (!_canMove) return;
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    engine::Vector3 velocity = body->velocity();
    // A boost lasts until something holds the character up; a slow-down is never undone here.
    if (_speed > _defaultSpeed && glm::dot(velocity, velocity) < BlockedSqrSpeed)
        _speed = _defaultSpeed;
    // Keeping velocity.y lets falls and lifts go on during the run, while x is forced to 0. For
    // the check above, a boost at velocity (0, 0, 2) has square 4, under 5, and is dropped; at (0,
    // 0, 3) it has 9 and stays.
    _direction = {0, velocity.y, _speed};
    body->SetVelocity(_direction);
}

void PlayerMovement::AddForceUp(float force) {
    engine::Rigidbody* body = _rigidbody.Get();
    GameInput::IControl* control = _control.Get();
    if (!body || !control) return;
    body->AddForce(engine::math::Up * (1.0f - control->GetValue()) * force,
                   engine::ForceMode::Acceleration);
}

// While the character runs, FixedUpdate overwrites x and z, so only the vertical part of a throw
// outlasts the next step.
void PlayerMovement::AddForce(engine::Vector3 direction, float force) {
    if (auto* body = _rigidbody.Get())
        body->AddForce(direction * force, engine::ForceMode::Impulse);
}

// Clears every constraint, including the z pin from the finish and the y pin from FreezePositionY.
void PlayerMovement::UnfreezeRestrictions() {
    if (auto* body = _rigidbody.Get()) body->SetConstraints(engine::RigidbodyConstraints::None);
}

// positionY counts only when freezing; a release leaves the height as it is. The event is raised
// in both cases, even without a body.
void PlayerMovement::FreezePositionY(bool isFreeze, float positionY) {
    engine::Rigidbody* body = _rigidbody.Get();
    if (isFreeze) {
        if (body)
            body->SetConstraints(body->constraints() |
                                 engine::RigidbodyConstraints::FreezePositionY);
        engine::Vector3 position = transform().position();
        position.y = positionY;
        transform().SetPosition(position);
        CharacterFreezedY.Invoke(true);
    } else {
        if (body)
            body->SetConstraints(body->constraints() &
                                 ~engine::RigidbodyConstraints::FreezePositionY);
        CharacterFreezedY.Invoke(false);
    }
}

void PlayerMovement::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponent<Level::Finish>()) return;
    StopMove();
    // Stop(TypeCharacter) raises this event too, so listeners must cope with hearing it twice at
    // one finish.
    CharacterStopped.Invoke();
    RotateToCamera();
}

void PlayerMovement::RotateToCamera() {
    StartCoroutine(Infrastructure::Extensions::RotateOverTime(&transform(), engine::math::Up,
                                                              180.0f, TurnSeconds));
}

}  // namespace Player
