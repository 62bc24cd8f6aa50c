/*
 * Keeps scene nodes in an owning tree and turns changes of activity or place into component hooks.
 * Each node caches whether it is active in the hierarchy; RefreshActive recomputes that from its
 * own flag and its parent's cache, runs Awake, OnEnable or OnDisable, and passes the change down
 * to the children. Components that go live or dead are reported to the Lifecycle, which schedules
 * their later hooks. A move takes ownership out with Detach and hands it to AttachChild or the
 * scene, and the parent and scene pointers must be set before the refresh reads them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Lifecycle& lifecycle, std::string name)
    : _lifecycle(lifecycle), _name(std::move(name)) {}

GameObject::~GameObject() {
    _lifecycle.NoteHierarchyChange();
    // Children first, then components, so nothing outlives what it hangs on.
    _children.clear();
    _components.clear();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    _lifecycle.NoteHierarchyChange();
    raw->_gameObject = this;
    raw->_typeId = ComponentTypes::IdOf(typeid(*raw));
    raw->_frameHooks = ComponentTypes::FrameHooks(raw->_typeId);
    raw->_contactHooks = ComponentTypes::ContactHooks(raw->_typeId);
    _contactHooks |= raw->_contactHooks;
    _components.push_back(std::move(component));
    // On an inactive object the hooks wait: RefreshActive runs Awake at the first activation.
    if (_activeInHierarchy && !InEditedScene()) {
        raw->_awoken = true;
        raw->Awake();
        // Awake may have disabled the component or deactivated the object, so the conditions are
        // read again before OnEnable.
        if (raw->_enabled && _activeInHierarchy && !raw->_destroyRequested) {
            // Set before OnEnable, so that a deactivation from inside it finds the component live
            // and runs OnDisable; OnComponentLive then sees the cleared flag and registers
            // nothing.
            raw->_live = true;
            raw->OnEnable();
            _lifecycle.OnComponentLive(*raw);
        }
    }
    return raw;
}

void GameObject::GatherContactHooks() {
    // AddComponent only ORs bits in, so starting from zero is what drops the bits of components
    // that are gone.
    _contactHooks = 0;
    for (const auto& c : _components) _contactHooks |= c->_contactHooks;
}

bool GameObject::InEditedScene() const {
    return _scene != nullptr && _scene->editing();
}

// One step up is enough, because the parent's cached flag already covers its own ancestors; a
// parent must therefore be refreshed before its children. A root is active only in a loaded scene.
bool GameObject::ParentChainActive() const {
    if (_parent) return _parent->_activeInHierarchy;
    return _scene != nullptr && _scene->isLoaded();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    bool now = _activeSelf && ParentChainActive();
    if (now == _activeInHierarchy) return;
    // Stored before the hooks run: a hook that calls SetActive re-enters this method and must
    // compare against the new state.
    _activeInHierarchy = now;
    _lifecycle.NoteHierarchyChange();
    if (now && InEditedScene()) {
        for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActive();
    } else if (now) {
        // Components may add components while they awake: walk by index.
        for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
            Component* c = _components[i].get();
            if (c->_destroyRequested) continue;
            if (!c->_awoken) {
                c->_awoken = true;
                c->Awake();
            }
            // Awake may have switched the object off and on again, and that nested refresh already
            // made the component live; the _live test prevents a second OnEnable.
            if (c->_enabled && !c->_live && _activeInHierarchy && !c->_destroyRequested) {
                c->_live = true;
                c->OnEnable();
                _lifecycle.OnComponentLive(*c);
            }
        }
        // If a hook above deactivated the object, the nested refresh has already dealt with the
        // children, so the walk stops.
        for (std::size_t i = 0; i < _children.size() && _activeInHierarchy; ++i)
            _children[i]->RefreshActive();
    } else {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->_live) {
                c->_live = false;
                _lifecycle.OnComponentDead(*c);
                c->OnDisable();
            }
            // Routines belong to an active object: deactivation ends them.
            _lifecycle.routines().StopAllOf(c);
        }
        for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActive();
    }
}

// Counts the live components of the same type before the original, then skips that many in the
// copy. For components A, B, A with the last as original, rank is 1: the copy's first A lowers it
// to 0 and the second A is returned. Null if the copy has too few.
Component* CopiedCounterpart(const GameObject& copy, const Component& original) {
    const std::type_info& type = typeid(original);
    int rank = 0;
    for (const auto& c : original.gameObject().components()) {
        if (c.get() == &original) break;
        if (typeid(*c) == type && !c->IsDestroyRequested()) ++rank;
    }
    for (const auto& c : copy.components())
        if (typeid(*c) == type && !c->IsDestroyRequested() && rank-- == 0) return c.get();
    return nullptr;
}

bool GameObject::SendMessage(std::string_view message) {
    bool handled = false;
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (!_components[i]->_destroyRequested && _components[i]->HandleMessage(message))
            handled = true;
    return handled;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

// Hands the caller ownership of this object, so dropping the result destroys it with its subtree.
// Null means nobody owned it. A child keeps its scene pointer and active flag until it is attached
// again.
std::unique_ptr<GameObject> GameObject::Detach() {
    _lifecycle.NoteHierarchyChange();
    std::unique_ptr<GameObject> self;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& p) { return p.get() == this; });
        if (it != siblings.end()) {
            self = std::move(*it);
            siblings.erase(it);
        }
        _parent->_transform.NoteChange();
        _parent = nullptr;
    } else if (_scene) {
        self = _scene->RemoveRoot(*this);
    }
    return self;
}

void GameObject::AttachChild(std::unique_ptr<GameObject> child, int index) {
    GameObject* raw = child.get();
    _lifecycle.NoteHierarchyChange();
    raw->_parent = this;
    raw->_transform.NoteChange();
    _transform.NoteChange();
    raw->SetSceneRecursive(_scene);
    if (index < 0 || index > static_cast<int>(_children.size()))
        _children.push_back(std::move(child));
    else
        _children.insert(_children.begin() + index, std::move(child));
    // Last, since it reads the new parent and scene. A subtree moved between two active parents
    // keeps its cached flag, so no hooks run.
    raw->RefreshActive();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    for (GameObject* p = parent; p; p = p->_parent)
        if (p == this) return;  // never parent an object under itself
    // World values depend on the old parent chain, so they are read before Detach breaks it.
    Vector3 worldPos = _transform.position();
    Quaternion worldRot = _transform.rotation();
    Vector3 worldScale = _transform.lossyScale();
    Scene* scene = _scene;
    std::unique_ptr<GameObject> self = Detach();
    if (!self) return;
    if (parent) {
        parent->AttachChild(std::move(self));
    } else if (scene) {
        scene->AddRoot(std::move(self));
    } else {
        return;  // a detached root without a scene has nowhere to live
    }
    if (worldPositionStays) {
        _transform.SetPosition(worldPos);
        _transform.SetRotation(worldRot);
        // Local scale is world scale over parent scale per axis: 6 under a parent of 2 gives 3. On
        // an axis where the parent's scale is 0, the world value is kept.
        Vector3 parentScale = parent ? parent->_transform.lossyScale() : Vector3(1, 1, 1);
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        _transform.SetLocalScale({safeDiv(worldScale.x, parentScale.x),
                                  safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)});
    }
}

int GameObject::GetSiblingIndex() const {
    if (_parent) {
        const auto& s = _parent->_children;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    return _scene ? _scene->RootIndex(*this) : 0;
}

void GameObject::SetSiblingIndex(int index) {
    _lifecycle.NoteHierarchyChange();
    if (_parent) {
        auto& s = _parent->_children;
        int current = GetSiblingIndex();
        if (current < 0) return;
        auto self = std::move(s[current]);
        s.erase(s.begin() + current);
        // The range is that of the list without this object, so the index is the final place: in
        // A, B, C, D, moving A to 2 gives B, C, A, D.
        index = std::clamp(index, 0, static_cast<int>(s.size()));
        s.insert(s.begin() + index, std::move(self));
        _parent->_transform.NoteChange();
    } else if (_scene) {
        _scene->SetRootIndex(*this, index);
    }
}

}  // namespace engine
