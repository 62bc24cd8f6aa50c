#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/TemplateLibrary.h"

namespace Module::CheatMenu {

// An authored asset loaded on first use: a template whose root carries the component T, or
// a data record of type T, under `path`. Nothing found gives none, and the next call tries
// again.
template <class T>
class ResourceAsset {
public:
    explicit ResourceAsset(std::string path) : path(std::move(path)) {}
    ResourceAsset(const std::string& path, const std::string& name) : path(path + name) {}

    const std::string path;

    T* Value(engine::Engine& engine) {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            if (!_component) {
                engine::GameObject* prototype = engine.templates().Get(path);
                if (prototype) _component = prototype->GetComponent<T>();
            }
            return _component.Get();
        } else {
            if (!_record) _record = engine.resources().Load<T>(path);
            return _record.get();
        }
    }

private:
    engine::Ref<T> _component;
    std::shared_ptr<T> _record;
};

}  // namespace Module::CheatMenu
