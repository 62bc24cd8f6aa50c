#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Authoring {

// Every template of the assets folder, loaded once: the writer recognises template
// prototypes (references to them, copies made by commands) and `place` finds them by name.
class TemplateCatalog {
public:
    TemplateCatalog(engine::Engine& engine, std::filesystem::path templatesDir);

    // The template's prototype, or null when there is none of that name.
    engine::GameObject* Find(const std::string& name);
    // The name of the template whose prototype root this is, or empty.
    std::string NameOf(const engine::GameObject& prototypeRoot);
    // The template whose prototype holds `object` (its root or a part of it), or empty.
    std::string TemplateHolding(const engine::GameObject& object,
                                engine::GameObject** root = nullptr);
    std::vector<std::string> Names();

private:
    void LoadAll();

    engine::Engine& _engine;
    std::filesystem::path _dir;
    bool _loaded = false;
    std::map<const engine::GameObject*, std::string> _names;
};

}  // namespace Authoring
