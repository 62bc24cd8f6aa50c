#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/LinkOpener.h"
#include "engine/core/Network.h"
#include "engine/core/Random.h"

namespace engine {

class PrefsStore;
class Resources;
class TemplateLibrary;
class SceneManager;
namespace di {
class Container;
}

struct EngineOptions {
    std::filesystem::path assetsDir = "assets";
    std::unique_ptr<PrefsStore> prefs;  // an in-memory store when empty
    std::uint64_t seed = 0;
};

// Owns everything that lives while the game runs and drives one frame per Tick: the object
// life of Lifecycle, plus the scenes, the templates, the assets, the project container and
// the platform's services.
class Engine : public Lifecycle {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine() override;

    // One frame, in this order:
    // 1. time advances; pending scene loads progress or finish;
    // 2. Start for components that have not started;
    // 3. the fixed steps that are due: FixedUpdate, then the systems (physics, contacts);
    // 4. systems' PreUpdate (input, UI), then Update;
    // 5. routines whose wait is over; systems' PostUpdate (tweens);
    // 6. LateUpdate; systems' LateStep (cameras) and Render;
    // 7. deferred destruction.
    void Tick(float deltaTime);

    // The game asks to end the run (the runner exits with `status` after the frame), as when
    // nothing it needs can be loaded, or when a tester clears the saved data.
    void RequestQuit(int status) { _quitStatus = status; }
    std::optional<int> quitRequest() const { return _quitStatus; }

    // Objects. New objects go to the active scene unless given a parent.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // A copy of a live object or a template; its components awake before this returns.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const T& original, Transform* parent = nullptr);
    void DontDestroyOnLoad(GameObject& object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* Find(std::string_view path) const;  // across loaded scenes

    SceneManager& scenes() { return *_scenes; }
    Random& random() { return _random; }
    Network& network() { return _network; }
    LinkOpener& links() { return _links; }
    PrefsStore& prefs() { return *_prefs; }
    Resources& resources() { return *_resources; }
    TemplateLibrary& templates() { return *_templates; }
    di::Container& projectContainer() { return *_projectContainer; }
    const std::filesystem::path& assetsDir() const { return _assetsDir; }

    Scene& SceneForNewObjects() override;
    std::unique_ptr<GameObject> CopyTree(const GameObject& original) override;

private:
    void CollectAll(std::vector<GameObject*>& out, bool includeInactive) const;

    std::filesystem::path _assetsDir;
    Random _random;
    Network _network;
    LinkOpener _links;
    std::unique_ptr<PrefsStore> _prefs;
    std::optional<int> _quitStatus;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<TemplateLibrary> _templates;
    std::unique_ptr<di::Container> _projectContainer;
    std::unique_ptr<SceneManager> _scenes;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectAll(all, includeInactive);
    for (GameObject* go : all)
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectAll(all, includeInactive);
    std::vector<T*> result;
    for (GameObject* go : all)
        for (T* t : go->GetComponents<T>()) result.push_back(t);
    return result;
}

template <class T>
T* Engine::Instantiate(const T& original, Transform* parent) {
    const GameObject& source = original.gameObject();
    GameObject* copy = Instantiate(source, parent);
    if (!copy) return nullptr;
    return dynamic_cast<T*>(CopiedCounterpart(*copy, original));
}

}  // namespace engine
