/*
 * Links template names to their prototype objects in both directions. Find loads one template by
 * name, while the lookups by prototype first load the whole folder through LoadAll; both record
 * what they get in one map keyed by address, so an entry is right only while the engine keeps that
 * prototype alive.
 */
#include "authoring/TemplateCatalog.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/TemplateLibrary.h"

namespace Authoring {

TemplateCatalog::TemplateCatalog(engine::Engine& engine, std::filesystem::path templatesDir)
    : _engine(engine), _dir(std::move(templatesDir)) {}

void TemplateCatalog::LoadAll() {
    if (_loaded) return;
    // Set before the folder is read, so a missing folder leaves the map as it is and is not tried
    // again.
    _loaded = true;
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
        if (engine::GameObject* prototype = _engine.templates().Get(name)) _names[prototype] = name;
}

engine::GameObject* TemplateCatalog::Find(const std::string& name) {
    if (!std::filesystem::exists(_dir / (name + ".json"))) return nullptr;
    engine::GameObject* prototype = _engine.templates().Get(name);
    if (prototype) _names[prototype] = name;
    return prototype;
}

std::string TemplateCatalog::NameOf(const engine::GameObject& prototypeRoot) {
    LoadAll();
    auto it = _names.find(&prototypeRoot);
    return it == _names.end() ? std::string() : it->second;
}

// Climbs to the topmost parent; one that belongs to a scene is a live object, not a prototype. The
// root output is written only when a name is found.
std::string TemplateCatalog::TemplateHolding(const engine::GameObject& object,
                                             engine::GameObject** root) {
    const engine::GameObject* top = &object;
    while (top->parent()) top = top->parent();
    if (top->scene()) return "";
    std::string name = NameOf(*top);
    if (root && !name.empty()) *root = const_cast<engine::GameObject*>(top);
    return name;
}

std::vector<std::string> TemplateCatalog::Names() {
    LoadAll();
    std::vector<std::string> names;
    for (const auto& [prototype, name] : _names) names.push_back(name);
    // The map is ordered by address, so the names need their own sort.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Authoring
