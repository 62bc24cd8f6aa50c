#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {

// Delivery of pointer notifications to the components that implement a handler interface.
// Only enabled components of active objects take part.
class ExecuteEvents {
public:
    template <class Handler>
    static bool HasHandler(const GameObject& object) {
        if (!object.activeInHierarchy() || object.IsDestroyRequested()) return false;
        for (const auto& c : object.components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled() &&
                !c->IsDestroyRequested())
                return true;
        return false;
    }

    // The nearest object from `object` up through its parents that handles `Handler`.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* go = object; go; go = go->parent())
            if (HasHandler<Handler>(*go)) return go;
        return nullptr;
    }

    // Calls `call(handler)` on every handling component of `object`; true if there was one.
    template <class Handler, class Call>
    static bool Execute(GameObject* object, Call&& call) {
        if (!object || !HasHandler<Handler>(*object)) return false;
        // Handlers may add components or deactivate objects: call a snapshot, rechecking
        // that each component is still there and live.
        std::vector<std::pair<Ref<Component>, Handler*>> targets;
        for (const auto& c : object->components())
            if (auto* h = dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get(), h);
        bool any = false;
        for (auto& [ref, handler] : targets) {
            Component* c = ref.Get();
            if (!c || !c->isActiveAndEnabled() || c->IsDestroyRequested()) continue;
            call(*handler);
            any = true;
        }
        return any;
    }

    // Executes on the nearest handling object up the parents and returns it (or null).
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* object, Call&& call) {
        GameObject* target = GetEventHandler<Handler>(object);
        if (target) Execute<Handler>(target, std::forward<Call>(call));
        return target;
    }
};

}  // namespace engine::ui
