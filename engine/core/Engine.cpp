/*
 * Runs the frame loop and keeps the books on live components, pending starts and deferred
 * destruction. Tick advances the clock, then passes control through scenes, starts, fixed steps,
 * systems, updates and routines, and ends with the destruction that is due. Components enter the
 * live list through OnComponentLive and leave it through OnComponentDead, while ForEachLive calls
 * the frame hooks on those that have started. Destroy only queues work; ProcessDestroys hands it
 * to the DestroyNow overloads, which run the closing hooks before memory is released.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ObjectCopier.h"
#include "engine/data/PrefsStore.h"
#include "engine/data/Resources.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/di/Container.h"

namespace engine {

Engine::Engine(EngineOptions options)
    : _assetsDir(options.assetsDir),
      _random(options.seed),
      _prefs(options.prefs ? std::move(options.prefs) : PrefsStore::InMemory()) {
    _resources = std::make_unique<Resources>(*this, _assetsDir);
    _templates = std::make_unique<TemplateLibrary>(*this, _assetsDir / "templates");
    _scenes = std::make_unique<SceneManager>(*this, _assetsDir / "scenes");
    // Built after the scene manager because it takes the address of the persistent scene.
    _projectContainer =
        std::make_unique<di::Container>(*this, &_scenes->dontDestroyScene(), nullptr);
    // The platform's own services are there for every installer and component.
    _projectContainer->BindInstance<Engine>(this);
    _projectContainer->BindInstance<PrefsStore>(_prefs.get());
    _projectContainer->BindInstance<Network>(&_network);
    _projectContainer->BindInstance<LinkOpener>(&_links);
    _projectContainer->BindInstance<Random>(&_random);
}

Engine::~Engine() {
    // Objects go first, while the systems their hooks talk to still exist.
    _scenes->UnloadAll();
    // Hooks run by UnloadAll may have queued more work; it is dropped here without running.
    _pendingDestroys.clear();
    _startQueue.clear();
    // Reset by hand because members are destroyed in reverse order of declaration, which would
    // otherwise free the scene manager before the container that was given one of its scenes.
    _projectContainer.reset();
    _templates.reset();
    _systems.clear();
    _systemsByType.clear();
}

void Engine::Tick(float deltaTime) {
    if (deltaTime < 0) deltaTime = 0;
    // Only scaled time is clamped; the unscaled clock takes the whole frame. With a time scale of
    // 0 the scaled delta is 0, so no fixed time builds up and delayed destroys wait.
    float clamped = std::min(deltaTime, Time::MaximumDeltaTime);
    _time.unscaledDeltaTime = deltaTime;
    _time.unscaledTime += deltaTime;
    _time.deltaTime = clamped * _time.timeScale;
    _time.time += _time.deltaTime;
    ++_time.frameCount;

    _prefs->RetryPendingWrites();  // what a locked or full store could not take last time
    _scenes->Update();
    RunStarts();
    RunFixedSteps();

    ForEachSystem([](EngineSystem& s) { s.PreUpdate(); });
    ForEachLive([](Component& c) { c.Update(); });

    _routines.ResumeDue();
    ForEachSystem([](EngineSystem& s) { s.PostUpdate(); });

    ForEachLive([](Component& c) { c.LateUpdate(); });
    ForEachSystem([](EngineSystem& s) { s.LateStep(); });
    ForEachSystem([](EngineSystem& s) { s.Render(); });

    ProcessDestroys();
}

template <class F>
void Engine::ForEachSystem(F&& hook) {
    // Systems may be added from inside a hook (the first tween started by a click): walk
    // by index and let a new system join from the next hook on.
    for (std::size_t i = 0; i < _systems.size(); ++i) hook(*_systems[i]);
}

// Each round takes the whole queue, and a Start that enables further components fills the next
// one. After 64 rounds the rest stay queued for the next Tick, and ForEachLive skips them until
// then.
void Engine::RunStarts() {
    // Components that appear during Start get theirs in this same pass, so every
    // component has started before its first update.
    for (int round = 0; round < 64 && !_startQueue.empty(); ++round) {
        // Moved out first, so a Start that appends to the queue cannot invalidate this loop.
        std::vector<Ref<Component>> queue = std::move(_startQueue);
        _startQueue.clear();
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks: a component that is disabled now can then be queued again
            // when it is next enabled.
            c->_startQueued = false;
            if (c->_started || !c->_live || c->_destroyRequested) continue;
            // Set before the call, so a component that disables and re-enables itself inside Start
            // is not queued a second time.
            c->_started = true;
            c->Start();
        }
    }
}

void Engine::RunFixedSteps() {
    _fixedAccumulator += _time.deltaTime;
    const double step = Time::FixedDeltaTime;
    // A tolerance keeps sums of frame times from dropping a step to rounding.
    while (_fixedAccumulator + 1e-7 >= step) {
        _fixedAccumulator -= step;
        _time.fixedTime += step;
        _time.inFixedStep = true;
        ForEachLive([](Component& c) { c.FixedUpdate(); });
        ForEachSystem([](EngineSystem& s) { s.FixedStep(Time::FixedDeltaTime); });
        _time.inFixedStep = false;
    }
    // The tolerance can let a step run slightly early and leave a tiny negative remainder, which
    // is dropped here.
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
}

// The count is taken up front, so components enabled by a hook wait for the next pass. Entries are
// read by index because an append may reallocate the list. The counter, rather than a flag, lets
// passes nest.
template <class F>
void Engine::ForEachLive(F&& hook) {
    ++_iterating;
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _live[i];
        if (c && c->_live && c->_started) hook(*c);
    }
    --_iterating;
    CompactLive();
}

// Closes the gaps while keeping order: [A, null, C] becomes [A, C] and C's slot goes from 2 to 1.
// It must wait until no pass is running, since shifting entries would make a running loop skip
// some.
void Engine::CompactLive() {
    if (!_liveHasHoles || _iterating > 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < _live.size(); ++i) {
        if (!_live[i]) continue;
        _live[i]->_updateSlot = static_cast<int>(out);
        _live[out++] = _live[i];
    }
    _live.resize(out);
    _liveHasHoles = false;
}

void Engine::OnComponentLive(Component& component) {
    // OnEnable may have disabled or destroyed it again before it got here.
    if (!component._live) return;
    // A slot of -1 means not listed, so repeated calls do not add the component twice.
    if (component._updateSlot < 0) {
        component._updateSlot = static_cast<int>(_live.size());
        _live.push_back(&component);
    }
    if (!component._started && !component._startQueued) {
        component._startQueued = true;
        _startQueue.emplace_back(&component);
    }
}

void Engine::OnComponentDead(Component& component) {
    // The slot is blanked, not erased, to keep the indices of a running pass valid.
    if (component._updateSlot >= 0) {
        _live[component._updateSlot] = nullptr;
        component._updateSlot = -1;
        _liveHasHoles = true;
    }
    CompactLive();
}

std::size_t Engine::LiveComponentCount() const {
    return static_cast<std::size_t>(
        std::count_if(_live.begin(), _live.end(), [](Component* c) { return c != nullptr; }));
}

// Without a parent or an active scene, the object goes to the persistent scene.
GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    if (parent) {
        parent->gameObject().AttachChild(std::move(object));
    } else {
        Scene* scene = _scenes->activeScene();
        (scene ? *scene : _scenes->dontDestroyScene()).AddRoot(std::move(object));
    }
    return raw;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    auto copy = CloneObjectTree(*this, original);
    GameObject* raw = copy.get();
    if (parent) {
        parent->gameObject().AttachChild(std::move(copy));
    } else {
        Scene* scene = _scenes->activeScene();
        (scene ? *scene : _scenes->dontDestroyScene()).AddRoot(std::move(copy));
    }
    return raw;
}

// The due time is on the scaled clock and a negative delay counts as 0. Called at time 10 with a
// delay of 2, it takes effect at the end of the first frame whose time reaches 12.
void Engine::Destroy(GameObject& object, float delay) {
    _pendingDestroys.push_back({Ref<GameObject>(object), {}, _time.time + std::max(0.0f, delay)});
}

void Engine::Destroy(Component& component, float delay) {
    _pendingDestroys.push_back(
        {{}, Ref<Component>(component), _time.time + std::max(0.0f, delay)});
}

void Engine::DestroyImmediate(GameObject& object) { DestroyNow(object); }

// Whole trees move: a call on a child takes its topmost parent along. A root that is in no scene
// is left alone.
void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    if (root->scene() == &_scenes->dontDestroyScene() || !root->scene()) return;
    auto owned = root->scene()->RemoveRoot(*root);
    if (owned) _scenes->dontDestroyScene().AddRoot(std::move(owned));
}

// Repeats because an OnDestroy hook may queue more; up to 16 rounds run per frame and the
// remainder waits.
void Engine::ProcessDestroys() {
    for (int round = 0; round < 16 && !_pendingDestroys.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        // Splitting the queue before any hook runs leaves the member free to receive new requests.
        for (auto& p : _pendingDestroys)
            (p.at <= _time.time + 1e-9 ? due : later).push_back(std::move(p));
        _pendingDestroys = std::move(later);
        if (due.empty()) return;
        for (auto& p : due) {
            if (GameObject* go = p.object.Get())
                DestroyNow(*go);
            else if (Component* c = p.component.Get())
                DestroyNow(*c);
        }
    }
}

static void TearDown(GameObject& object) {
    // Deactivation runs OnDisable and ends the routines of the whole subtree.
    if (object.activeSelf()) object.SetActive(false);
    // Walks the tree even if the object was already inactive, so routines of its components are
    // stopped in that case too.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        for (std::size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            go->engine().routines().StopAllOf(c);
        }
        for (auto& child : go->children()) stack.push_back(child.get());
    }
}

void Engine::DestroyNow(GameObject& object) {
    if (object._destroyRequested) return;
    std::vector<GameObject*> all{&object};
    for (std::size_t i = 0; i < all.size(); ++i)
        for (auto& child : all[i]->_children) all.push_back(child.get());
    // The whole tree is flagged before any hook runs, so a nested destroy of any part of it
    // returns at once.
    for (GameObject* go : all) {
        go->_destroyRequested = true;
        for (auto& c : go->_components) c->_destroyRequested = true;
    }
    TearDown(object);
    for (GameObject* go : all)
        for (std::size_t i = 0; i < go->_components.size(); ++i)
            if (go->_components[i]->_awoken) go->_components[i]->OnDestroy();
    // Detach hands over ownership, and the tree is freed when this function returns, after the
    // last use of the collected pointers.
    auto owned = object.Detach();
    if (!owned) Debug::LogError("Cannot destroy '{}': it belongs to no scene", object.name());
}

// Takes a root its scene has already given up; the parameter owns the tree and frees it on return.
void Engine::DestroyTreeNow(std::unique_ptr<GameObject> root) {
    if (!root) return;
    GameObject& object = *root;
    if (object._destroyRequested) return;
    std::vector<GameObject*> all{&object};
    for (std::size_t i = 0; i < all.size(); ++i)
        for (auto& child : all[i]->_children) all.push_back(child.get());
    for (GameObject* go : all) go->_destroyRequested = true;
    object.RefreshActive();  // its scene is no longer loaded: OnDisable everywhere
    TearDown(object);
    for (GameObject* go : all) {
        for (auto& c : go->_components) c->_destroyRequested = true;
        for (std::size_t i = 0; i < go->_components.size(); ++i)
            if (go->_components[i]->_awoken) go->_components[i]->OnDestroy();
    }
}

// The component leaves the live list before OnDisable, and its routines end before OnDestroy.
// OnDestroy runs only if it had awoken.
void Engine::DestroyNow(Component& component) {
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    if (component._live) {
        component._live = false;
        OnComponentDead(component);
        component.OnDisable();
    }
    _routines.StopAllOf(&component);
    if (component._awoken) component.OnDestroy();
    auto& list = component.gameObject()._components;
    // Looked up after the hooks, which may have changed the list. Erasing frees the component, so
    // the reference is dead afterwards.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

// Lists parents before their children, with the persistent scene last. A skipped object takes its
// whole subtree with it.
void Engine::CollectAll(std::vector<GameObject*>& out, bool includeInactive) const {
    auto visit = [&](auto& self, GameObject& go) -> void {
        if (go.IsDestroyRequested()) return;
        if (!includeInactive && !go.activeInHierarchy()) return;
        out.push_back(&go);
        for (auto& child : go.children()) self(self, *child);
    };
    for (auto& scene : _scenes->loadedScenes())
        for (auto& root : scene->roots()) visit(visit, *root);
    for (auto& root : _scenes->dontDestroyScene().roots()) visit(visit, *root);
}

// The first match in scene order wins; the persistent scene is asked last.
GameObject* Engine::Find(std::string_view path) const {
    for (auto& scene : _scenes->loadedScenes())
        if (GameObject* go = scene->Find(path)) return go;
    return _scenes->dontDestroyScene().Find(path);
}

}  // namespace engine
