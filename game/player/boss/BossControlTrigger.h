#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace Boss {

// A scripted size change for the boss: the first body with a size control of its own that
// enters the volume gets `_value` after `_wait` seconds. The player's character has no
// control of its own (it follows the slider), so it passes without effect.
class BossControlTrigger : public engine::Component {
public:
    float Value() const { return _value; }
    float Wait() const { return _wait; }
    bool IsArmed() const;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // The value is a control value: kept within 0..1 as it is edited.
    void OnValidate() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::Collider> _collider;
    float _value = 0.5f;
    float _wait = 0.0f;
};

}  // namespace Boss
