#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Reflector;
}

namespace engine::ui {

// A listener written into a scene or template file: when the widget fires, `Message` is
// sent to the `Target` object with GameObject::SendMessage. Listeners of this kind are
// data, so removing the run-time listeners of a widget leaves them in place.
struct AuthoredListener {
    Ref<GameObject> Target;
    std::string Message;

    void Reflect(Reflector& r);
    // Delivers the message; a vanished target or an unhandled message is a data error and
    // gets a warning naming both.
    void Invoke() const;
};

}  // namespace engine::ui
