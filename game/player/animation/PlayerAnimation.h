#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/TypeCharacter.h"
#include "game/player/input/ControlRef.h"

namespace Player {

class PlayerMovement;
class PlayerScaler;

// Drives the character's animator from the game's events, and ties the playback speed to
// the size control: a small character animates fast, a large one slowly.
class PlayerAnimation : public engine::Component {
public:
    static const int Idle;
    static const int Run;
    static const int Fall;
    static const int Win;
    static const int FallBeam;
    static const int Balance;

    static constexpr float _maxSpeedAnimation = 2.0f;
    static constexpr float _minSpeedAnimation = 0.5f;

    // The playback speed for a control value.
    static float SpeedFor(float sliderValue);

    void Constructor(GameInput::IControl* control);

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void ChangeSpeedAnimation(float sliderValue);
    void RunAnimation();
    void IdleAnimation();
    void BalanceAnimation();
    void PlayFinishAnimation(Player::TypeCharacter typeCharacter);
    void WinAnimation();
    void FailAnimation();
    void FallAnimationFromBeam();
    // The end of the level for this character: the slider no longer sets the pace.
    void PlayFinal(int trigger);
    void SetTrigger(int trigger);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<PlayerMovement> _playerMovement;
    engine::Ref<PlayerScaler> _playerScaler;
    GameInput::ControlRef _control;
};

}  // namespace Player
