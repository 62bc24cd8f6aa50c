#include "game/level/obstacles/bricks/Brick.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/runtime/Engine.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Brick_Wall::Brick)

namespace Obstacles::Brick_Wall {

void Brick::Reflect(engine::Reflector& r) {
    r.Field("_rigidbody", _rigidbody);
}

void Brick::Awake() {
    if (!_rigidbody)
        engine::Debug::LogWarning(
            "Brick on {}: field _rigidbody names no Rigidbody; "
            "the brick cannot be released",
            gameObject().transform().Path());
}

Player::IScaler* Brick::Scaler() const {
    return _scalerOwner ? _scaler : nullptr;
}

void Brick::OnCollisionEnter(const engine::Collision& collision) {
    // What rested against it when it settled stays in contact; a new contact with a body
    // that moves is a hit. (The hit has already been solved by then, so its speed says
    // nothing.)
    if (!_isSettled) return;
    const engine::Rigidbody* other = collision.rigidbody();
    if (other && !other->isKinematic()) Wake();
}

void Brick::OnCollisionStay(const engine::Collision& collision) {
    if (_isSettled) return;
    Player::IScaler* scaler = Scaler();
    if (!scaler) {
        if (_isPhysical) return;
        auto* found = collision.gameObject().GetComponent<Player::IScaler>();
        if (!found) return;
        _scaler = found;
        _scalerOwner = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(found));
        return;
    }
    if (_isPhysical) return;
    if (scaler->GetScale() >= _destroyScale ||
        scaler->Status() == Player::PlayerStatus::Invulnerable) {
        if (OnBrickBecamePhysical.HasSubscribers()) OnBrickBecamePhysical.Invoke();
    }
}

void Brick::BecomePhysical() {
    _isPhysical = true;
    // A physical brick stays physical, and its stays only ever looked for the runner that
    // breaks it: the rubble's many contacts with each other cost no calls.
    StopContactHook(engine::ContactHook::CollisionStay);
    auto* body = _rigidbody.Get();
    if (!body) return;
    body->SetIsKinematic(false);
    // Loose rubble needs few solver passes to look right; where it piles against a runner
    // the runner's own count applies to the whole heap.
    body->SetSolverIterations(RubbleSolverIterations);
    // A layout may rest the brick's own body switched off, its box lent to a body above it:
    // switched on, the brick takes the box back and falls on its own.
    body->SetEnabled(true);
}

void Brick::Settle() {
    auto* body = _rigidbody.Get();
    if (!_isPhysical || _isSettled || !body) return;
    _isSettled = true;
    body->SetIsKinematic(true);
}

void Brick::Wake() {
    if (!_isSettled) return;
    _isSettled = false;
    if (auto* body = _rigidbody.Get()) body->SetIsKinematic(false);
}

void Brick::Destroy() {
    engine().Destroy(gameObject(), DestroyDelay);
}

}  // namespace Obstacles::Brick_Wall
