/*
 * Loads and saves a listener's target and message, and delivers the message when invoked.
 */
#include "engine/ui/AuthoredListener.h"

#include "engine/core/Debug.h"
#include "engine/data/Reflector.h"

namespace engine::ui {

void AuthoredListener::Reflect(Reflector& r) {
    r.Field("target", Target);
    r.Field("message", Message);
}

void AuthoredListener::Invoke() const {
    // Looked up at each call, since the target may have been destroyed since the last one.
    GameObject* target = Target.Get();
    if (!target) {
        Debug::LogWarning("UI listener '{}': its target object no longer exists", Message);
        return;
    }
    if (!target->SendMessage(Message))
        Debug::LogWarning("UI listener '{}': no component of '{}' handles that message", Message,
                          target->transform().Path());
}

}  // namespace engine::ui
