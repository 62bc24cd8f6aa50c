#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/player/TypeCharacter.h"
#include "game/player/input/ControlRef.h"
#include "game/player/scaler/IScaler.h"

namespace StaticData {
class PlayerStaticData;
}

namespace Player {

// Turns the size control into the character's size: each frame the uniform local scale
// closes a share of the gap to the size the control asks for. Also carries which character
// this is and the timed invulnerable mode.
class PlayerScaler : public engine::Component, public IScaler {
public:
    engine::Event<> ActivatedInvulnerable;

    void Constructor(StaticData::PlayerStaticData* playerStaticData, GameInput::IControl* control);

    float GetScale() const override;
    PlayerStatus Status() const override { return _playerStatus; }
    Player::TypeCharacter TypeCharacter() const { return _typeCharacter; }
    GameInput::IControl* Control() const { return _control.Get(); }
    float MinScale() const { return _minScale; }
    float MaxScale() const { return _maxScale; }

    // The size the control asks for now.
    float TargetScale() const;
    void TurnOnIndestructibleMode(float time);

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine TurnOnIndestructibleModeCo(float time);

    Player::TypeCharacter _typeCharacter = Player::TypeCharacter::Player;
    PlayerStatus _playerStatus = PlayerStatus::Ordinary;
    GameInput::ControlRef _control;
    float _minScale = 1.0f;
    float _maxScale = 1.0f;
    float _scaleSpeed = 0.0f;
};

}  // namespace Player
