#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace engine {

// Every component type that scene and template files may name, with how to make one and
// how to inject it. Types register themselves once, at program start.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::size_t size = 0;  // sizeof the class: a copy finds its fields inside
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, di::Container&)> inject;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T>
    bool Add(std::string name) {
        ComponentType entry;
        entry.name = name;
        entry.type = typeid(T);
        entry.size = sizeof(T);
        ComponentTypes::IdOf<T>();
        entry.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        entry.inject = [](Component& c, di::Container& container) {
            di::InjectComponent(static_cast<T&>(c), container);
        };
        return AddEntry(std::move(entry));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    bool AddEntry(ComponentType entry);
    std::map<std::string, ComponentType, std::less<>> _byName;
    // Into _byName, whose entries never move.
    std::unordered_map<std::type_index, const ComponentType*> _byType;
};

// The short name of a qualified type name: "Level::LevelController" -> "LevelController".
std::string ShortTypeName(std::string_view qualified);

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define ENGINE_REGISTER_COMPONENT_AS(Type, Name)                              \
    namespace {                                                               \
    [[maybe_unused]] const bool ENGINE_CONCAT(engine_registered_, __LINE__) = \
        ::engine::ComponentRegistry::Instance().Add<Type>(Name);              \
    }

#define ENGINE_REGISTER_COMPONENT(Type) \
    ENGINE_REGISTER_COMPONENT_AS(Type, ::engine::ShortTypeName(#Type))
