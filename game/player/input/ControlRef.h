#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/player/input/IControl.h"

namespace GameInput {

// A weak handle to an IControl: controls are components of other objects, and a consumer
// must not call into one whose object is already gone (scene unloads destroy in any order).
class ControlRef {
public:
    ControlRef() = default;
    ControlRef(IControl* control) : _control(control) {
        if (auto* object = dynamic_cast<engine::Object*>(control)) {
            _lifetime = object->LifetimeToken();
            _tracked = true;
        }
    }

    // The control on the consumer's own object wins over the injected one: that is how a
    // boss follows its own script while the player's character follows the slider.
    static ControlRef PreferOwn(const engine::Component& consumer, IControl* injected) {
        if (auto* own = consumer.gameObject().GetComponent<IControl>()) return ControlRef(own);
        return ControlRef(injected);
    }

    IControl* Get() const {
        if (!_control || (_tracked && _lifetime.expired())) return nullptr;
        return _control;
    }
    explicit operator bool() const { return Get() != nullptr; }
    IControl* operator->() const { return Get(); }

private:
    IControl* _control = nullptr;
    std::weak_ptr<const int> _lifetime;
    bool _tracked = false;
};

}  // namespace GameInput
