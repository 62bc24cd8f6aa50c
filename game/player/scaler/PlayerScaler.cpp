/*
 * Eases the object's local scale towards a target worked out from the control's value and the
 * scale limits in the static data. Constructor supplies limits and control, and Update then moves
 * the scale a little each frame. Invulnerability runs beside this as a coroutine that changes only
 * the status.
 */
#include "game/player/scaler/PlayerScaler.h"

#include "engine/runtime/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/shop/PlayerStaticData.h"

ENGINE_REGISTER_COMPONENT(Player::PlayerScaler)

namespace Player {

void PlayerScaler::Reflect(engine::Reflector& r) {
    r.Field("_typeCharacter", _typeCharacter);
}

void PlayerScaler::Constructor(StaticData::PlayerStaticData* playerStaticData,
                               GameInput::IControl* control) {
    _control = GameInput::ControlRef(control);
    // Without static data the scale speed stays 0, so Update leaves the size unchanged.
    if (!playerStaticData) return;
    _minScale = playerStaticData->MinMaxScale().x;
    _maxScale = playerStaticData->MinMaxScale().y;
    _scaleSpeed = playerStaticData->ScaleSpeed();
}

void PlayerScaler::Awake() {
    _control = GameInput::ControlRef::PreferOwn(*this, _control.Get());
}

float PlayerScaler::GetScale() const {
    return transform().localScale().x;
}

float PlayerScaler::TargetScale() const {
    GameInput::IControl* control = _control.Get();
    if (!control) return GetScale();
    const float v = engine::math::Clamp01(control->GetValue());
    // With limits 0.5 and 2, a value of 0.18 gives 0.5 + 1.5 * 0.18 = 0.77.
    return _minScale + (_maxScale - _minScale) * v;
}

void PlayerScaler::Update() {
    if (!_control) return;
    const float target = TargetScale();
    // The clamp keeps a long frame from overshooting: at speed 5, 0.02 s closes a tenth of the
    // gap, while 0.5 s gives 2.5, cut to 1, and lands on the target.
    const float t = engine::math::Clamp01(engine().time().deltaTime * _scaleSpeed);
    engine::Vector3 scale = transform().localScale();
    scale += (engine::Vector3(target) - scale) * t;
    transform().SetLocalScale(scale);
}

void PlayerScaler::TurnOnIndestructibleMode(float time) {
    StartCoroutine(TurnOnIndestructibleModeCo(time));
}

engine::Routine PlayerScaler::TurnOnIndestructibleModeCo(float time) {
    // Raised before the status changes, so a listener reading Status() here still sees the earlier
    // one. The return to Ordinary raises no event.
    if (ActivatedInvulnerable.HasSubscribers()) ActivatedInvulnerable.Invoke();
    _playerStatus = PlayerStatus::Invulnerable;
    co_await engine::Seconds{time};
    _playerStatus = PlayerStatus::Ordinary;
}

}  // namespace Player
