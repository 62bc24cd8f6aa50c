/*
 * Forwards a component's common queries to its game object, and switches the component and its
 * coroutines on and off through the lifecycle. The enabled flag is only a wish: the hooks run when
 * the object is active too, and _live records whether they have.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return _gameObject->transform();
}
Engine& Component::engine() const {
    return _gameObject->engine();
}
Lifecycle& Component::lifecycle() const {
    return _gameObject->lifecycle();
}
const std::string& Component::name() const {
    return _gameObject->name();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

void Component::StopContactHook(ContactHook hook) {
    // The object gathers its hooks again because its combined set may have changed with this bit.
    _contactHooks &= ~ContactHookBit(hook);
    if (_gameObject) _gameObject->GatherContactHooks();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_gameObject) lifecycle().NoteHierarchyChange();
    // The flag is already stored here, so a change on an inactive object is remembered but runs no
    // hook.
    if (!_gameObject || !_gameObject->activeInHierarchy() || _destroyRequested ||
        _gameObject->InEditedScene())
        return;
    if (enabled && !_live) {
        _live = true;
        OnEnable();
        lifecycle().OnComponentLive(*this);
    } else if (!enabled && _live) {
        // Mirrors the enabling branch: the lifecycle drops the component before OnDisable runs,
        // just as it learns of it only after OnEnable.
        _live = false;
        lifecycle().OnComponentDead(*this);
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Like any engine, a routine only runs on an active object.
    if (!_gameObject || !_gameObject->activeInHierarchy() || _destroyRequested ||
        _gameObject->InEditedScene())
        return {};
    // The component is passed as owner, which is how StopAllCoroutines finds its routines.
    return lifecycle().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    lifecycle().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    lifecycle().routines().StopAllOf(this);
}

}  // namespace engine
