#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/obstacles/IDisappearingObject.h"
#include "game/player/scaler/IScaler.h"

namespace Obstacles::Brick_Wall {

// One piece of a brick wall or figure. It rests kinematic until a character big enough, or
// invulnerable, presses it; then it tells its owner, which releases the whole wall at
// once. At rest its body is kinematic and asleep, so an untouched wall has no contact
// pairs in the physics and costs the step a pose check per brick.
class Brick : public engine::Component, public IDisappearingObject {
public:
    static constexpr float DestroyDelay = 10.0f;
    // Solver passes for a released brick's heap (the world's usual count is 10).
    static constexpr int RubbleSolverIterations = 4;

    engine::Event<> OnBrickBecamePhysical;

    void Initial(float destroyScale) { _destroyScale = destroyScale; }
    void BecomePhysical();
    void Destroy();
    // A released brick that has come to rest out of every character's way is held still
    // (kinematic), so the physics no longer works on it, until a body that moves comes into
    // contact with it.
    void Settle();
    void Wake();

    bool IsPhysical() const { return _isPhysical; }
    bool IsSettled() const { return _isSettled; }
    float DestroyScale() const { return _destroyScale; }
    engine::Rigidbody* Body() const { return _rigidbody.Get(); }

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void Reflect(engine::Reflector& r) override;

private:
    Player::IScaler* Scaler() const;

    engine::Ref<engine::Rigidbody> _rigidbody;
    // The character's scaler lives on a component; the handle says whether it still does.
    engine::Ref<engine::Component> _scalerOwner;
    Player::IScaler* _scaler = nullptr;
    bool _isPhysical = false;
    bool _isSettled = false;
    float _destroyScale = 0.0f;
};

}  // namespace Obstacles::Brick_Wall
