/*
 * Holds a block down by mass and torque, or leaves it light, and throws it at most once. Awake
 * applies the authored state, and a trigger entry by an owner with PlayerMovement lightens the
 * block and arms the throw. A collision with an object that has a PlayerScaler then carries it
 * out. For an invulnerable character the collision does the arming as well, so no trigger entry is
 * needed first.
 */
#include "game/level/obstacles/track/Track.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "game/player/contacts/ContactOwner.h"
#include "game/player/movement/PlayerMovement.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Track::Track)

namespace Obstacles::Track {

void Track::Reflect(engine::Reflector& r) {
    r.Field("_constantForce", _constantForce);
    r.Field("_rigidbody", _rigidbody);
    r.Field("_weightTrigger", _weightTrigger);
    r.Field("_maxWeight", _maxWeight);
    r.Field("_isHeavy", _isHeavy);
    r.Field("_directionThrow", _directionThrow);
    r.Field("_forcePower", _forcePower);
}

void Track::OnValidate() {
    // A body needs a mass: a heavy track of no weight would float off at the first touch.
    if (_maxWeight > 0.0f) return;
    engine::Debug::LogWarning("Track on {}: _maxWeight {} is not a mass; using {}",
                              gameObject().transform().Path(), _maxWeight, LightMass);
    _maxWeight = LightMass;
}

void Track::Awake() {
    InitializeTrack();
}

void Track::InitializeTrack() {
    if (_isHeavy)
        MakeHeavy();
    else
        MakeLight();
}

void Track::MakeHeavy() {
    if (auto* body = _rigidbody.Get()) body->SetMass(_maxWeight);
    if (auto* force = _constantForce.Get()) force->SetTorque(HeavyTorque);
}

void Track::MakeLight() {
    if (auto* body = _rigidbody.Get()) body->SetMass(LightMass);
    if (auto* force = _constantForce.Get()) force->SetTorque({0, 0, 0});
    if (auto* trigger = _weightTrigger.Get()) trigger->SetEnabled(false);
}

void Track::OnTriggerEnter(engine::Collider& other) {
    if (!PlayerMovementEntered(other)) return;
    MakeLight();
    _canThrow = true;
}

bool Track::PlayerMovementEntered(engine::Collider& other) {
    return Player::ContactOwner(other).GetComponent<Player::PlayerMovement>() != nullptr;
}

void Track::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject& other = collision.gameObject();
    AssignPlayerScaler(other);
    ExecuteThrowIfCan(other);
}

void Track::AssignPlayerScaler(engine::GameObject& other) {
    if (_playerScaler) return;
    if (auto* scaler = other.GetComponent<Player::PlayerScaler>()) _playerScaler = scaler;
}

void Track::ExecuteThrowIfCan(engine::GameObject& other) {
    // The touching object must have a scaler of its own: once one is stored, a bump against
    // scenery would otherwise set off the throw.
    if (!other.GetComponent<Player::PlayerScaler>() || !_playerScaler || _throwCompleted) return;
    HandlePlayerScaler();
}

void Track::HandlePlayerScaler() {
    if (_playerScaler->Status() == Player::PlayerStatus::Invulnerable)
        PrepareThrowWhenInvulnerable();
    if (_canThrow) ExecuteThrow();
}

void Track::PrepareThrowWhenInvulnerable() {
    // MakeLight must run before AdjustConstantForce, because it zeroes the torque that the latter
    // sets.
    MakeLight();
    _canThrow = true;
    AdjustForcePowerAndDirection();
    AdjustConstantForce();
}

void Track::AdjustForcePowerAndDirection() {
    _forcePower = 0.5f;
    // Added to the authored direction without normalising: {0, 1, 0} becomes {-1, 1, 0}. It
    // happens once, since the throw follows in the same collision.
    _directionThrow += engine::Vector3{-1, 0, 0};
}

void Track::AdjustConstantForce() {
    if (auto* force = _constantForce.Get()) {
        force->SetForce({10, 0, 0});
        force->SetTorque({0, 0, -30});
    }
}

void Track::ExecuteThrow() {
    // The object outlives the throw by DestroyDelay seconds, and this flag keeps later collisions
    // from throwing it again.
    _throwCompleted = true;
    GameInput::IControl* control = _playerScaler ? _playerScaler->Control() : nullptr;
    // With power 5 and a control value of 2 the impulse is 10 along the direction; without a
    // control it is zero, yet the track still counts as thrown.
    const float power = _forcePower * (control ? control->GetValue() : 0.0f);
    if (auto* body = _rigidbody.Get())
        body->AddForce(_directionThrow * power, engine::ForceMode::Impulse);
    engine().Destroy(gameObject(), DestroyDelay);
}

}  // namespace Obstacles::Track
