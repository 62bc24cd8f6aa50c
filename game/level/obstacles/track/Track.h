#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/obstacles/IDisappearingObject.h"
#include "game/player/scaler/PlayerScaler.h"

namespace Obstacles::Track {

// A movable block on the road. Authored heavy, it stands pinned by its weight and a steady
// torque until a character comes near; it then turns light and is flung up when the
// character touches it, the harder the larger the size the player asks for. Authored light,
// it is only pushed about. An invulnerable character flings any track sideways.
class Track : public engine::Component, public Obstacles::IDisappearingObject {
public:
    static constexpr float LightMass = 0.1f;
    static constexpr float DestroyDelay = 10.0f;
    static inline const engine::Vector3 HeavyTorque{-2000.0f, 0.0f, 0.0f};

    bool IsHeavy() const { return _isHeavy; }
    float MaxWeight() const { return _maxWeight; }
    bool CanThrow() const { return _canThrow; }
    bool ThrowCompleted() const { return _throwCompleted; }
    float ForcePower() const { return _forcePower; }
    engine::Vector3 DirectionThrow() const { return _directionThrow; }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Reflect(engine::Reflector& r) override;
    void OnValidate() override;

private:
    void InitializeTrack();
    void MakeHeavy();
    void MakeLight();
    bool PlayerMovementEntered(engine::Collider& other);
    void AssignPlayerScaler(engine::GameObject& other);
    void ExecuteThrowIfCan(engine::GameObject& other);
    void HandlePlayerScaler();
    void PrepareThrowWhenInvulnerable();
    void AdjustForcePowerAndDirection();
    void AdjustConstantForce();
    void ExecuteThrow();

    engine::Ref<engine::ConstantForce> _constantForce;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _weightTrigger;
    float _maxWeight = 1.0f;
    bool _isHeavy = false;
    engine::Ref<Player::PlayerScaler> _playerScaler;
    engine::Vector3 _directionThrow{0, 1, 0};
    bool _canThrow = false;
    bool _throwCompleted = false;
    float _forcePower = 5.0f;
};

}  // namespace Obstacles::Track
