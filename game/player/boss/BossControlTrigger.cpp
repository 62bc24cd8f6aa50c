/*
 * Waits for a body that has a size control, disarms itself by disabling `_collider`, and changes
 * that control's value from a coroutine once the wait is over. The collider's enabled state is the
 * only armed flag, so enabling it again arms the trigger anew.
 */
#include "game/player/boss/BossControlTrigger.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/Extensions.h"
#include "game/player/contacts/ContactOwner.h"
#include "game/player/input/ControlRef.h"
#include "game/player/input/IControl.h"

ENGINE_REGISTER_COMPONENT(Boss::BossControlTrigger)

namespace Boss {

void BossControlTrigger::Reflect(engine::Reflector& r) {
    r.Field("_collider", _collider);
    r.Field("_value", _value);
    r.Field("_wait", _wait);
}

void BossControlTrigger::OnValidate() {
    _value = std::clamp(_value, 0.0f, 1.0f);
    _wait = std::max(_wait, 0.0f);
}

void BossControlTrigger::Awake() {
    if (!_collider)
        engine::Debug::LogWarning(
            "BossControlTrigger on {}: field _collider names no Collider; the trigger never fires",
            transform().Path());
}

bool BossControlTrigger::IsArmed() const {
    const engine::Collider* collider = _collider.Get();
    return collider && collider->enabled();
}

void BossControlTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsArmed()) return;
    engine::GameObject& carrier = Player::ContactOwner(other);
    GameInput::ControlRef control(carrier.GetComponent<GameInput::IControl>());
    // Tested before disarming, so a body without a control does not use the trigger up.
    if (!control) return;
    // Disarmed before the wait begins, so a second body entering meanwhile starts no second
    // change.
    _collider->SetEnabled(false);
    // The value is read when the wait is over, so an edit in between still counts.
    StartCoroutine(Infrastructure::Extensions::WaitDo(_wait, [this, control] {
        // Resolved only now, because the control may have gone during the wait.
        if (GameInput::IControl* target = control.Get()) target->ChangeValue(_value);
    }));
}

}  // namespace Boss
