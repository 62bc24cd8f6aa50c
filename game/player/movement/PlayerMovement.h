#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/TypeCharacter.h"
#include "game/player/input/ControlRef.h"
#include "game/player/movement/IPlayerMove.h"

namespace StaticData {
class PlayerStaticData;
}

namespace Player {

// Runs the character forward along the road (world +z) by setting its body's velocity on
// every physics step, and offers what obstacles do to it: stop, slow, speed up, lift, throw
// and pin it. The run starts at the first move of the slider.
class PlayerMovement : public engine::Component, public IPlayerMove {
public:
    engine::Event<bool> CharacterFreezedY;
    engine::Event<> CharacterRan;
    engine::Event<> CharacterStopped;

    // Under this squared speed a boosted character counts as held up (about 2.24 units/s).
    static constexpr float BlockedSqrSpeed = 5.0f;
    static constexpr float TurnSeconds = 0.5f;

    void Constructor(StaticData::PlayerStaticData* staticData, GameInput::IControl* control);

    void ChangeSpeed(float value) override { _speed = value; }
    float GetDefaultSpeed() const override { return _defaultSpeed; }
    float GetCurrentSpeed() const { return _speed; }
    void Stop() override;
    void Stop(Player::TypeCharacter typeCharacter);
    void MoveForward() override;
    void StopBalance() override;
    engine::Event<>& CharacterBalances() override { return _characterBalances; }

    void StopMove();
    void AddForceUp(float force);
    void AddForce(engine::Vector3 direction, float force);
    void UnfreezeRestrictions();
    void FreezePositionY(bool isFreeze, float positionY);
    void RotateToCamera();

    bool CanMove() const { return _canMove; }
    engine::Rigidbody* Body() const { return _rigidbody.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Event<> _characterBalances;
    engine::Ref<engine::Rigidbody> _rigidbody;
    GameInput::ControlRef _control;
    engine::Vector3 _direction{0, 0, 0};
    float _speed = 0.0f;
    float _defaultSpeed = 0.0f;
    bool _canMove = false;
};

}  // namespace Player
