#pragma once

#include "engine/core/Event.h"

namespace GameInput {

// The size the player asks of a character: 0 for the smallest, 1 for the largest. Consumers
// clamp the value themselves, so an implementation may report values outside 0..1.
class IControl {
public:
    virtual ~IControl() = default;

    virtual float GetValue() const = 0;
    // Raised with the new value on every change; subscribe and unsubscribe through it.
    virtual engine::Event<float>& OnValueChanged() = 0;
    virtual void ChangeValue(float value) = 0;
    virtual void SetDefaultValue() = 0;
};

}  // namespace GameInput
