#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/LinkOpener.h"
#include "engine/core/Network.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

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

// Owns everything that lives while the game runs and drives one frame per Tick.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame, in this order:
    // 1. time advances; pending scene loads progress or finish;
    // 2. Start for components that have not started;
    // 3. the fixed steps that are due: FixedUpdate, then the systems (physics, contacts);
    // 4. systems' PreUpdate (input, UI), then Update;
    // 5. routines whose wait is over; systems' PostUpdate (tweens);
    // 6. LateUpdate; systems' LateStep (cameras) and Render;
    // 7. deferred destruction.
    void Tick(float deltaTime);

    const Time& time() const { return _time; }
    // The game asks to end the run (the runner exits with `status` after the frame), as when
    // nothing it needs can be loaded.
    void RequestQuit(int status) { _quitStatus = status; }
    std::optional<int> quitRequest() const { return _quitStatus; }
    void SetTimeScale(float scale) { _time.timeScale = scale < 0 ? 0 : scale; }
    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Objects. New objects go to the active scene unless given a parent.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // A copy of a live object or a template; its components awake before this returns.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const T& original, Transform* parent = nullptr);
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    // For authoring tools and tests only: game code uses Destroy.
    void DestroyImmediate(GameObject& object);
    void DontDestroyOnLoad(GameObject& object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* Find(std::string_view path) const;  // across loaded scenes

    SceneManager& scenes() { return *_scenes; }
    RoutineScheduler& routines() { return _routines; }
    Random& random() { return _random; }
    Network& network() { return _network; }
    LinkOpener& links() { return _links; }
    PrefsStore& prefs() { return *_prefs; }
    Resources& resources() { return *_resources; }
    TemplateLibrary& templates() { return *_templates; }
    di::Container& projectContainer() { return *_projectContainer; }
    const std::filesystem::path& assetsDir() const { return _assetsDir; }

    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        _systemsByType[typeid(T)] = system.get();
        _systems.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        auto it = _systemsByType.find(typeid(T));
        return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
    }
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return _systems; }

    // Bookkeeping for the component hooks (called by GameObject and Component).
    void OnComponentLive(Component& component);
    void OnComponentDead(Component& component);
    // Destroys every object of a scene now (scene unloads).
    void DestroyTreeNow(std::unique_ptr<GameObject> root);
    std::size_t LiveComponentCount() const;

private:
    void RunStarts();
    void RunFixedSteps();
    template <class F>
    void ForEachLive(F&& hook);
    template <class F>
    void ForEachSystem(F&& hook);
    void CompactLive();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void CollectAll(std::vector<GameObject*>& out, bool includeInactive) const;

    std::filesystem::path _assetsDir;
    Time _time;
    double _fixedAccumulator = 0.0;
    int _targetFrameRate = -1;
    RoutineScheduler _routines{_time};
    Random _random;
    Network _network;
    LinkOpener _links;
    std::unique_ptr<PrefsStore> _prefs;
    std::optional<int> _quitStatus;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<TemplateLibrary> _templates;
    std::unique_ptr<di::Container> _projectContainer;
    std::unique_ptr<SceneManager> _scenes;

    std::vector<Component*> _live;  // enabled components on active objects
    bool _liveHasHoles = false;
    int _iterating = 0;
    std::vector<Ref<Component>> _startQueue;

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double at;
    };
    std::vector<PendingDestroy> _pendingDestroys;

    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::unordered_map<std::type_index, EngineSystem*> _systemsByType;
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
