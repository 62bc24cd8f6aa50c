/*
 * Drives components through time: it advances the clock, runs queued Start calls, calls the frame
 * hooks and carries out destruction. OnComponentLive enters a component in one list per hook it
 * overrides and in the start queue; OnComponentDead takes it out of the lists. RunHook passes over
 * components that have not started, so RunStarts has to come first for them, and RunFixedSteps
 * consumes the deltaTime that AdvanceTime computed. Hooks may add, disable or destroy components
 * at any point, which is why flags are set before hooks are called and lists are not compacted
 * during a pass.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

Lifecycle::~Lifecycle() = default;

void Lifecycle::AdvanceTime(float deltaTime) {
    if (deltaTime < 0) deltaTime = 0;
    // Only scaled time is clamped; unscaled time takes the whole frame. A 0.02 s frame below the
    // maximum, at timeScale 0.5, adds 0.02 to unscaledTime and 0.01 to time.
    float clamped = std::min(deltaTime, Time::MaximumDeltaTime);
    _time.unscaledDeltaTime = deltaTime;
    _time.unscaledTime += deltaTime;
    _time.deltaTime = clamped * _time.timeScale;
    _time.time += _time.deltaTime;
    ++_time.frameCount;
}

void Lifecycle::RunStarts() {
    // Components that appear during Start get theirs in this same pass, so every
    // component has started before its first update.
    for (int round = 0; round < 64 && !_startQueue.empty(); ++round) {
        // Taken out whole, so that a Start which makes more components live can append to
        // _startQueue without disturbing this loop. Whatever is still queued after 64 rounds waits
        // for the next call.
        std::vector<Ref<Component>> queue = std::move(_startQueue);
        _startQueue.clear();
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even if the component is skipped below, so that OnComponentLive can queue it
            // again when it is next enabled.
            c->_startQueued = false;
            if (c->_started || !c->_live || c->_destroyRequested) continue;
            // Set before Start, so that disabling and enabling itself in there does not queue a
            // second Start.
            c->_started = true;
            c->Start();
        }
    }
}

// Turns variable frame time into whole steps and carries the rest over. With a step of 0.02, a
// frame of 0.05 runs two steps and leaves 0.01 for the next frame. Since deltaTime is clamped and
// scaled, a long frame causes limited catch-up and a timeScale of 0 adds no steps.
void Lifecycle::RunFixedSteps() {
    _fixedAccumulator += _time.deltaTime;
    const double step = Time::FixedDeltaTime;
    // A tolerance keeps sums of frame times from dropping a step to rounding.
    while (_fixedAccumulator + 1e-7 >= step) {
        _fixedAccumulator -= step;
        _time.fixedTime += step;
        _time.inFixedStep = true;
        RunHook(FrameHook::FixedUpdate);
        ForEachSystem([](EngineSystem& s) { s.FixedStep(Time::FixedDeltaTime); });
        _time.inFixedStep = false;
    }
    // The tolerance can take a step slightly early and leave a tiny negative remainder.
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
}

void Lifecycle::RunHook(FrameHook hook) {
    const int h = static_cast<int>(hook);
    // Must precede the increment below, because CompactHook refuses to work while a pass is
    // running.
    CompactHook(h);
    // A counter rather than a flag, so that a pass started from inside a hook does not reopen
    // compaction for the outer one.
    ++_iterating;
    const std::vector<Component*>& list = _hookLists[h].components;
    // Components that become live during the pass join from the next pass on; the list may
    // grow (and move) meanwhile, so index it afresh each time.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A null entry belongs to a component that died; one that is not started yet waits for
        // RunStarts.
        if (!c || !c->_live || !c->_started) continue;
        switch (hook) {
            case FrameHook::Update:
                c->Update();
                break;
            case FrameHook::LateUpdate:
                c->LateUpdate();
                break;
            case FrameHook::FixedUpdate:
                c->FixedUpdate();
                break;
        }
    }
    --_iterating;
}

// Closes the gaps in place, keeping the order and rewriting each moved component's slot: A, null,
// B, null, C becomes A, B, C, with B at slot 1 and C at 2. During a pass it does nothing, since
// moving entries would make RunHook skip some.
void Lifecycle::CompactHook(int hook) {
    HookList& list = _hookLists[hook];
    if (list.holes == 0 || _iterating > 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.components.size(); ++i) {
        Component* c = list.components[i];
        if (!c) continue;
        c->_hookSlots[hook] = static_cast<int>(out);
        list.components[out++] = c;
    }
    list.components.resize(out);
    list.holes = 0;
}

void Lifecycle::OnComponentLive(Component& component) {
    // OnEnable may have disabled or destroyed it again before it got here.
    if (!component._live) return;
    for (int h = 0; h < FrameHookCount; ++h) {
        if (!(component._frameHooks & FrameHookBit(static_cast<FrameHook>(h)))) continue;
        // A nested activation inside OnEnable may have registered the component already; the slot,
        // _counted and _startQueued checks make a repeated call harmless.
        if (component._hookSlots[h] >= 0) continue;
        component._hookSlots[h] = static_cast<int>(_hookLists[h].components.size());
        _hookLists[h].components.push_back(&component);
    }
    if (!component._counted) {
        component._counted = true;
        ++_liveCount;
    }
    if (!component._started && !component._startQueued) {
        component._startQueued = true;
        _startQueue.emplace_back(&component);
    }
}

// Also works for a component that was never registered, such as one disabled within its own
// OnEnable: it is not counted and its slots are negative.
void Lifecycle::OnComponentDead(Component& component) {
    if (component._counted) {
        component._counted = false;
        --_liveCount;
    }
    for (int h = 0; h < FrameHookCount; ++h) {
        HookList& list = _hookLists[h];
        if (component._hookSlots[h] >= 0) {
            // Blanked instead of erased, so the slots stored in the other components stay valid.
            list.components[component._hookSlots[h]] = nullptr;
            component._hookSlots[h] = -1;
            ++list.holes;
        }
        // Holes are closed before the next hook runs, or once they are half the list: a
        // batch of destructions costs in proportion to its size.
        if (list.holes * 2 > list.components.size()) CompactHook(h);
    }
}

std::size_t Lifecycle::LiveComponentCount() const {
    return _liveCount;
}

void Lifecycle::Destroy(GameObject& object, float delay) {
    // Measured in scaled time, so a delayed destruction does not advance while timeScale is 0. A
    // negative delay counts as none, and even then the work waits for ProcessDestroys.
    const double at = _time.time + std::max(0.0f, delay);
    _pendingDestroys.push_back({Ref<GameObject>(object), {}, at});
    _earliestDestroy = std::min(_earliestDestroy, at);
}

void Lifecycle::Destroy(Component& component, float delay) {
    const double at = _time.time + std::max(0.0f, delay);
    _pendingDestroys.push_back({{}, Ref<Component>(component), at});
    _earliestDestroy = std::min(_earliestDestroy, at);
}

void Lifecycle::DestroyImmediate(GameObject& object) {
    DestroyNow(object);
}

// Destroys what is due, in the order it was requested. OnDisable or OnDestroy may request more
// destructions; those already due are handled in the next round, up to 16 rounds per call.
void Lifecycle::ProcessDestroys() {
    for (int round = 0; round < 16 && !_pendingDestroys.empty(); ++round) {
        // Most frames nothing is due yet (timed destructions wait seconds): say so without
        // walking the list.
        const double now = _time.time + 1e-9;
        if (_earliestDestroy > now) return;
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        double earliestLater = std::numeric_limits<double>::infinity();
        for (auto& p : _pendingDestroys) {
            if (p.at <= now) {
                due.push_back(std::move(p));
            } else {
                earliestLater = std::min(earliestLater, p.at);
                later.push_back(std::move(p));
            }
        }
        // The list and its earliest time are replaced before any hook runs, because hooks may call
        // Destroy, which appends to the one and lowers the other.
        _pendingDestroys = std::move(later);
        _earliestDestroy = earliestLater;
        if (due.empty()) return;
        for (auto& p : due) {
            if (GameObject* go = p.object.Get())
                DestroyNow(*go);
            else if (Component* c = p.component.Get())
                DestroyNow(*c);
        }
    }
}

void Lifecycle::DropPendingWork() {
    _pendingDestroys.clear();
    // Infinity stands for an empty list; a stale earlier time would defeat the quick exit in
    // ProcessDestroys.
    _earliestDestroy = std::numeric_limits<double>::infinity();
    _startQueue.clear();
}

void Lifecycle::DropSystems() {
    _systems.clear();
    _systemsByType.clear();
}

static void TearDown(GameObject& object) {
    // Deactivation runs OnDisable and ends the routines of the whole subtree.
    if (object.activeSelf()) object.SetActive(false);
    // Branches that were already inactive are not entered by the deactivation above, so the whole
    // subtree is walked again for routines.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        for (std::size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            go->lifecycle().routines().StopAllOf(c);
        }
        for (auto& child : go->children()) stack.push_back(child.get());
    }
}

// Marks the whole subtree before running any hook, so a hook that destroys part of it again
// returns at once and the component lists do not shrink underway. OnDisable then runs throughout,
// followed by OnDestroy, parents before children. The memory goes when `owned` leaves scope, after
// the last hook.
void Lifecycle::DestroyNow(GameObject& object) {
    if (object._destroyRequested) return;
    NoteHierarchyChange();
    std::vector<GameObject*> all{&object};
    for (std::size_t i = 0; i < all.size(); ++i)
        for (auto& child : all[i]->_children) all.push_back(child.get());
    for (GameObject* go : all) {
        go->_destroyRequested = true;
        for (auto& c : go->_components) c->_destroyRequested = true;
    }
    TearDown(object);
    for (GameObject* go : all)
        for (std::size_t i = 0; i < go->_components.size(); ++i)
            if (go->_components[i]->_awoken) go->_components[i]->OnDestroy();
    auto owned = object.Detach();
    if (!owned) Debug::LogError("Cannot destroy '{}': it belongs to no scene", object.name());
}

// For a root already taken out of its scene; the tree is freed on return. Unlike in DestroyNow,
// components are marked just before their own object's OnDestroy calls, so GetComponent still
// finds them during OnDisable.
void Lifecycle::DestroyTreeNow(std::unique_ptr<GameObject> root) {
    if (!root) return;
    GameObject& object = *root;
    if (object._destroyRequested) return;
    NoteHierarchyChange();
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

void Lifecycle::DestroyNow(Component& component) {
    if (component._destroyRequested) return;
    NoteHierarchyChange();
    component._destroyRequested = true;
    if (component._live) {
        component._live = false;
        OnComponentDead(component);
        component.OnDisable();
    }
    _routines.StopAllOf(&component);
    if (component._awoken) component.OnDestroy();
    auto& list = component.gameObject()._components;
    // Looked up after the hooks, which may have added components and moved the list.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& p) { return p.get() == &component; });
    // Frees the component, so the reference passed in is dangling from here on.
    if (it != list.end()) list.erase(it);
}

}  // namespace engine
