/*
 * Switches and paces two particle effects from events raised elsewhere. Awake subscribes four
 * handlers: the size control sets the dust's speed, the movement shows or hides the dust, the
 * scaler turns the stars on and the character view turns them off. OnDestroy undoes the same four
 * subscriptions. Constructor must run before Awake, or there is no control to subscribe to.
 */
#include "game/player/view/VfxPlayerControl.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/scaler/PlayerScaler.h"
#include "game/player/view/CharacterView.h"

ENGINE_REGISTER_COMPONENT(Player::VfxPlayerControl)

namespace Player {

void VfxPlayerControl::Reflect(engine::Reflector& r) {
    r.Field("_playerScaler", _playerScaler);
    r.Field("_characterView", _characterView);
    r.Field("_stars", _stars);
    r.Field("_playerMovement", _playerMovement);
    r.Field("_dust", _dust);
    r.Field("_minValue", _minValue);
    r.Field("_maxValue", _maxValue);
}

void VfxPlayerControl::Constructor(GameInput::IControl* control) {
    _control = GameInput::ControlRef(control);
}

// Rises fast and then levels off: 0 gives 0 and 0.5 gives 0.96875. The separate case for 1 is
// needed because the formula alone reaches just 1 - 2^-10, about 0.999.
float VfxPlayerControl::EaseOutExpo(float x) {
    return x == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * x);
}

// Falls from _maxValue towards _minValue as the value grows. With the defaults 2 and 0.5, a value
// of 0 gives 2, 0.5 gives about 0.547 and 1 gives 0.5. The clamp keeps a negative value from
// pushing the speed above _maxValue.
float VfxPlayerControl::DustSpeedFor(float value) const {
    const float a = engine::math::Clamp01(EaseOutExpo(value));
    return _maxValue + (_minValue - _maxValue) * a;
}

void VfxPlayerControl::Awake() {
    if (auto* control = _control.Get())
        control->OnValueChanged().Subscribe(this, &VfxPlayerControl::ChangeSpeedDust);
    if (auto* movement = _playerMovement.Get())
        movement->CharacterFreezedY.Subscribe(this, &VfxPlayerControl::ShowDust);
    if (auto* scaler = _playerScaler.Get())
        scaler->ActivatedInvulnerable.Subscribe(this, &VfxPlayerControl::ActivateStars);
    if (auto* view = _characterView.Get())
        view->SimpleSkinInstalled.Subscribe(this, &VfxPlayerControl::DeactivateStars);
}

void VfxPlayerControl::OnDestroy() {
    if (auto* control = _control.Get())
        control->OnValueChanged().Unsubscribe(this, &VfxPlayerControl::ChangeSpeedDust);
    if (auto* movement = _playerMovement.Get())
        movement->CharacterFreezedY.Unsubscribe(this, &VfxPlayerControl::ShowDust);
    if (auto* scaler = _playerScaler.Get())
        scaler->ActivatedInvulnerable.Unsubscribe(this, &VfxPlayerControl::ActivateStars);
    if (auto* view = _characterView.Get())
        view->SimpleSkinInstalled.Unsubscribe(this, &VfxPlayerControl::DeactivateStars);
}

void VfxPlayerControl::ChangeSpeedDust(float value) {
    if (auto* dust = _dust.Get()) dust->SetSimulationSpeed(DustSpeedFor(value));
}

void VfxPlayerControl::ShowDust(bool show) {
    if (auto* dust = _dust.Get()) dust->gameObject().SetActive(show);
}

void VfxPlayerControl::ActivateStars() {
    if (auto* stars = _stars.Get()) stars->SetActive(true);
}

void VfxPlayerControl::DeactivateStars() {
    if (auto* stars = _stars.Get()) stars->SetActive(false);
}

}  // namespace Player
