/*
 * Keeps component types in a map ordered by name, plus an index by C++ type that points into it.
 * AddEntry fills both and refuses a name already taken, so the first registration stands. Both
 * lookups give null for an unknown key.
 */
#include "engine/di/ComponentRegistry.h"

#include "engine/core/Debug.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on the first call, so registrations run by static initialisers in other source files
    // find it ready whatever their order.
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::AddEntry(ComponentType entry) {
    if (_byName.contains(entry.name)) {
        Debug::LogError("Two component types are registered as '{}'", entry.name);
        return false;
    }
    // The key needs its own copy because entry, name included, is moved into the map.
    std::string name = entry.name;
    const auto placed = _byName.emplace(std::move(name), std::move(entry)).first;
    _byType[placed->second.type] = &placed->second;
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : _byName) names.push_back(name);
    return names;
}

std::string ShortTypeName(std::string_view qualified) {
    auto colon = qualified.rfind("::");
    return std::string(colon == std::string_view::npos ? qualified : qualified.substr(colon + 2));
}

}  // namespace engine
