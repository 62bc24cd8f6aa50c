/*
 * Turns a template name into a prototype object tree: the first request reads and builds the JSON
 * file, later ones return the tree kept in the map. A name that failed is remembered and gives
 * null without another read, until Add supplies a prototype for it.
 */
#include "engine/runtime/TemplateLibrary.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Json.h"
#include "engine/runtime/ObjectBuilder.h"

namespace engine {

TemplateLibrary::TemplateLibrary(Engine& engine, std::filesystem::path dir)
    : _engine(engine), _dir(std::move(dir)) {}

TemplateLibrary::~TemplateLibrary() = default;

bool TemplateLibrary::Has(const std::string& name) {
    return Get(name) != nullptr;
}

GameObject& TemplateLibrary::Add(const std::string& name, std::unique_ptr<GameObject> prototype) {
    GameObject& ref = *prototype;
    // Adding under a name already held destroys the earlier prototype, so pointers Get returned
    // for it dangle.
    _templates[name] = std::move(prototype);
    _failed.erase(name);
    return ref;
}

GameObject* TemplateLibrary::Get(const std::string& name) {
    if (auto it = _templates.find(name); it != _templates.end()) return it->second.get();
    if (_failed.contains(name)) return nullptr;
    if (_loading.contains(name)) {
        Debug::LogError("Template \"{}\" contains itself; the inner copy is left out", name);
        return nullptr;
    }
    auto file = _dir / (name + ".json");
    auto json = ReadJsonFile(file);
    if (!json) {
        _failed.insert(name);
        return nullptr;
    }
    // Marked only while the tree is built, so a request for the same name during Build ends at the
    // check above instead of recursing.
    _loading.insert(name);
    ObjectBuilder builder(_engine, "template file " + file.string(),
                          ObjectBuilder::PathBase::TemplateRoot);
    auto root = builder.Build(*json);
    _loading.erase(name);
    if (!root) {
        _failed.insert(name);
        return nullptr;
    }
    // Known before its fields are read, so a field may name the template it belongs to; only
    // nesting a template inside itself is a loop.
    GameObject* raw = root.get();
    _templates[name] = std::move(root);
    builder.ApplyFields({raw});
    return raw;
}

}  // namespace engine
