#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

class Engine;
class GameObject;

// Named, authored object trees (assets/templates/<name>.json). A template is kept as an
// inactive prototype that never awakes; instances are copies of it.
class TemplateLibrary {
public:
    TemplateLibrary(Engine& engine, std::filesystem::path dir);
    ~TemplateLibrary();

    // The prototype, loaded on first use; null (with an error line) when it cannot be built.
    GameObject* Get(const std::string& name);
    bool Has(const std::string& name);
    // A template built in code (tests, generated content).
    GameObject& Add(const std::string& name, std::unique_ptr<GameObject> prototype);

private:
    Engine& _engine;
    std::filesystem::path _dir;
    std::unordered_map<std::string, std::unique_ptr<GameObject>> _templates;
    std::set<std::string> _loading;
    std::set<std::string> _failed;
};

}  // namespace engine
