/*
 * Turns events from movement, beams, the finish and the size control into animator triggers and a
 * playback speed. Awake makes the subscriptions and OnDestroy removes the same set, so a handler
 * added to one belongs in the other too. Running, stopping and balancing just set a trigger.
 * Winning, losing and falling from a beam go through PlayFinal, which first cuts the link between
 * the control and the playback speed.
 */
#include "game/player/animation/PlayerAnimation.h"

#include "engine/core/Math.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/scaler/PlayerScaler.h"

ENGINE_REGISTER_COMPONENT(Player::PlayerAnimation)

namespace Player {

const int PlayerAnimation::Idle = engine::Animator::StringToHash("Idle");
const int PlayerAnimation::Run = engine::Animator::StringToHash("Run");
const int PlayerAnimation::Fall = engine::Animator::StringToHash("Fall");
const int PlayerAnimation::Win = engine::Animator::StringToHash("Win");
const int PlayerAnimation::FallBeam = engine::Animator::StringToHash("FallBeam");
const int PlayerAnimation::Balance = engine::Animator::StringToHash("Balance");

void PlayerAnimation::Reflect(engine::Reflector& r) {
    r.Field("_animator", _animator);
    r.Field("_playerMovement", _playerMovement);
    r.Field("_playerScaler", _playerScaler);
}

void PlayerAnimation::Constructor(GameInput::IControl* control) {
    _control = GameInput::ControlRef(control);
}

// Runs linearly from the fast speed down to the slow one: 0 gives 2.0, 0.5 gives 1.25 and 1 gives
// 0.5. The clamp keeps values outside 0 to 1 at the nearer end, so the speed can't reach zero or
// turn negative.
float PlayerAnimation::SpeedFor(float sliderValue) {
    return _maxSpeedAnimation +
           engine::math::Clamp01(sliderValue) * (_minSpeedAnimation - _maxSpeedAnimation);
}

void PlayerAnimation::Awake() {
    // The control is settled before any subscription, because PlayFinal and OnDestroy unsubscribe
    // through this same reference.
    _control = GameInput::ControlRef::PreferOwn(*this, _control.Get());
    Obstacles::Beam::Beam::CharacterFell.Subscribe(this, &PlayerAnimation::FallAnimationFromBeam);
    if (auto* control = _control.Get())
        control->OnValueChanged().Subscribe(this, &PlayerAnimation::ChangeSpeedAnimation);
    if (auto* movement = _playerMovement.Get()) {
        movement->CharacterRan.Subscribe(this, &PlayerAnimation::RunAnimation);
        movement->CharacterStopped.Subscribe(this, &PlayerAnimation::IdleAnimation);
        movement->CharacterBalances().Subscribe(this, &PlayerAnimation::BalanceAnimation);
    }
    Level::Finish::FinishHasBeenCrossed.Subscribe(this, &PlayerAnimation::PlayFinishAnimation);
}

void PlayerAnimation::OnDestroy() {
    Obstacles::Beam::Beam::CharacterFell.Unsubscribe(this, &PlayerAnimation::FallAnimationFromBeam);
    if (auto* control = _control.Get())
        control->OnValueChanged().Unsubscribe(this, &PlayerAnimation::ChangeSpeedAnimation);
    if (auto* movement = _playerMovement.Get()) {
        movement->CharacterRan.Unsubscribe(this, &PlayerAnimation::RunAnimation);
        movement->CharacterStopped.Unsubscribe(this, &PlayerAnimation::IdleAnimation);
        movement->CharacterBalances().Unsubscribe(this, &PlayerAnimation::BalanceAnimation);
    }
    Level::Finish::FinishHasBeenCrossed.Unsubscribe(this, &PlayerAnimation::PlayFinishAnimation);
}

void PlayerAnimation::ChangeSpeedAnimation(float sliderValue) {
    if (auto* animator = _animator.Get()) animator->SetSpeed(SpeedFor(sliderValue));
}

void PlayerAnimation::SetTrigger(int trigger) {
    if (auto* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void PlayerAnimation::RunAnimation() {
    SetTrigger(Run);
}
void PlayerAnimation::IdleAnimation() {
    SetTrigger(Idle);
}
void PlayerAnimation::BalanceAnimation() {
    SetTrigger(Balance);
}

// The argument names who crossed, and each character compares it with its own type. When the boss
// crosses first, the boss's component plays Win and the player's plays Fall. Without a scaler the
// type is unknown and the character counts as having lost.
void PlayerAnimation::PlayFinishAnimation(Player::TypeCharacter typeCharacter) {
    if (_playerScaler && typeCharacter == _playerScaler->TypeCharacter())
        WinAnimation();
    else
        FailAnimation();
}

void PlayerAnimation::WinAnimation() {
    PlayFinal(Win);
}
void PlayerAnimation::FailAnimation() {
    PlayFinal(Fall);
}
void PlayerAnimation::FallAnimationFromBeam() {
    PlayFinal(FallBeam);
}

// The handler is removed before the speed is set, so a later slider change can't override the
// normal pace. Without the reset, a character at full size would play its ending at 0.5.
void PlayerAnimation::PlayFinal(int trigger) {
    if (auto* control = _control.Get())
        control->OnValueChanged().Unsubscribe(this, &PlayerAnimation::ChangeSpeedAnimation);
    if (auto* animator = _animator.Get()) animator->SetSpeed(1.0f);
    SetTrigger(trigger);
}

}  // namespace Player
