/*
 * Holds the boss's size value and announces it to subscribers, starting with the default on Awake.
 */
#include "game/player/boss/ControlBoss.h"

#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Boss::ControlBoss)

namespace Boss {

void ControlBoss::Awake() {
    SetDefaultValue();
}

void ControlBoss::ChangeValue(float value) {
    // Stored first, so a subscriber calling GetValue gets the new value.
    _value = value;
    if (_onValueChanged.HasSubscribers()) _onValueChanged.Invoke(value);
}

void ControlBoss::SetDefaultValue() {
    ChangeValue(_defaultValue);
}

}  // namespace Boss
