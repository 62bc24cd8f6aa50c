#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AuthoringCommand.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Lifecycle;
class Transform;
class Reflector;
class Collider;
struct Collision;

// A behaviour attached to a game object. The engine calls the lifecycle hooks:
// Awake once when the object first becomes active, OnEnable/OnDisable as it is enabled and
// disabled, Start before its first Update, Update/LateUpdate each frame, FixedUpdate each
// physics step, the contact hooks on physics contacts and OnDestroy when it is destroyed.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Engine& engine() const;
    Lifecycle& lifecycle() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyRequested() const { return _destroyRequested; }
    // Whether its class overrides the contact hook (or may: see ContactHooksOf).
    bool HasContactHook(ContactHook hook) const { return _contactHooks & ContactHookBit(hook); }

    // This component as a T (its class, a base or an interface), or null.
    template <class T>
    T* As() {
        if (_typeId < 0) return dynamic_cast<T*>(this);
        return ComponentTypes::As<T>(this, _typeId);
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Authored fields, read from scene and template files and copied with the object.
    virtual void Reflect(Reflector&) {}

    // A named message (animation events, SendMessage); returns whether it was handled.
    virtual bool HandleMessage(std::string_view) { return false; }

    // Authoring only (the level tool, never the game): the commands this component offers
    // a level designer, and the rules to apply after one of its authored values was
    // edited (keeping a layout consistent with the value just set).
    virtual void AuthoringCommands(AuthoringCommandList&) {}
    virtual void OnValidate() {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

protected:
    Component() = default;
    // For a component whose hook has nothing left to do for the rest of its life: the
    // physics stops calling it (and skips the contacts nobody else listens to).
    void StopContactHook(ContactHook hook);

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable has run and OnDisable has not
    bool _destroyRequested = false;
    bool _startQueued = false;
    bool _counted = false;                          // in the lifecycle's count of live components
    std::uint8_t _frameHooks = AllFrameHooks;       // the FrameHook bits its class overrides
    std::uint8_t _contactHooks = AllContactHooks;   // the ContactHook bits its class overrides
    int _hookSlots[FrameHookCount] = {-1, -1, -1};  // its place in each hook's list
    int _typeId = -1;  // ComponentTypes id of the concrete class, once on an object
};

using Behaviour = Component;

}  // namespace engine
