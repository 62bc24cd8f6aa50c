#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/player/input/IControl.h"

namespace Boss {

// The boss's size control: a value that the level's script sets from code. The boss's scaler,
// movement and animation find it on their own object and follow it instead of the slider.
class ControlBoss : public engine::Component, public GameInput::IControl {
public:
    static constexpr float _defaultValue = 0.18f;

    float GetValue() const override { return _value; }
    engine::Event<float>& OnValueChanged() override { return _onValueChanged; }
    // Nothing is clamped, and a value equal to the current one is announced all the same.
    void ChangeValue(float value) override;
    void SetDefaultValue() override;

    void Awake() override;

private:
    engine::Event<float> _onValueChanged;
    float _value = _defaultValue;
};

}  // namespace Boss
