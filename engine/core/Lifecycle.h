#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class Scene;

// The life of one engine's objects: time, the components that receive the frame hooks,
// the queue of components waiting for Start, routines, the engine systems and deferred
// destruction. Objects and components talk to this part only; the Engine derives from it
// and adds what needs scenes, data files and the container (scene loading, templates,
// assets, copies of objects, services).
class Lifecycle {
public:
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // The engine this is the object life of.
    Engine& engine() const { return _engine; }

    const Time& time() const { return _time; }
    void SetTimeScale(float scale) { _time.timeScale = scale < 0 ? 0 : scale; }
    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    RoutineScheduler& routines() { return _routines; }

    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    // For authoring tools and tests only: game code uses Destroy.
    void DestroyImmediate(GameObject& object);
    // Destroys a whole tree now, its scene being unloaded.
    void DestroyTreeNow(std::unique_ptr<GameObject> root);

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

    // Counts the changes to the shape of the object trees: an object or component that
    // joins, leaves, is destroyed, moves among its siblings or becomes active, inactive,
    // enabled or disabled. A system that keeps a plan of a tree (the UI layout) walks the
    // tree again only when this moved.
    std::uint64_t hierarchyVersion() const { return _hierarchyVersion; }
    void NoteHierarchyChange() { ++_hierarchyVersion; }
    // A new number each call: a Transform's world matrix takes one each time it is worked
    // out, so that its children can tell theirs is stale.
    std::uint64_t NextMatrixGeneration() { return ++_matrixGeneration; }

    // Bookkeeping for the component hooks (called by GameObject and Component).
    void OnComponentLive(Component& component);
    void OnComponentDead(Component& component);
    std::size_t LiveComponentCount() const;

    // Where an object made without a parent goes, and a detached, inactive copy of an
    // object tree: both are the engine's to say, since it knows the scenes and the data.
    virtual Scene& SceneForNewObjects() = 0;
    virtual std::unique_ptr<GameObject> CopyTree(const GameObject& original) = 0;

protected:
    explicit Lifecycle(Engine& engine) : _engine(engine) {}
    virtual ~Lifecycle();

    // The steps of a frame, in the order the engine runs them.
    void AdvanceTime(float deltaTime);
    void RunStarts();
    void RunFixedSteps();
    void RunHook(FrameHook hook);
    template <class F>
    void ForEachSystem(F&& hook) {
        // Systems may be added from inside a hook (the first tween started by a click): walk
        // by index and let a new system join from the next hook on.
        for (std::size_t i = 0; i < _systems.size(); ++i) hook(*_systems[i]);
    }
    void ProcessDestroys();
    // Shutdown: pending work first, then the systems, while the objects' owners still exist.
    void DropPendingWork();
    void DropSystems();

private:
    void CompactHook(int hook);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);

    Engine& _engine;
    Time _time;
    double _fixedAccumulator = 0.0;
    int _targetFrameRate = -1;
    RoutineScheduler _routines{_time};

    // Enabled components on active objects, one list per frame hook holding those whose
    // class overrides it, each in the order they became live. Leaving one makes a hole.
    struct HookList {
        std::vector<Component*> components;
        std::size_t holes = 0;
    };
    HookList _hookLists[FrameHookCount];
    std::size_t _liveCount = 0;
    std::uint64_t _hierarchyVersion = 0;
    std::uint64_t _matrixGeneration = 0;
    int _iterating = 0;
    std::vector<Ref<Component>> _startQueue;

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double at;
    };
    std::vector<PendingDestroy> _pendingDestroys;
    double _earliestDestroy = std::numeric_limits<double>::infinity();  // of _pendingDestroys

    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::unordered_map<std::type_index, EngineSystem*> _systemsByType;
};

}  // namespace engine
