#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of a scene: a name, an active flag, a layer, a transform and components. It owns
// its components and its children; sibling order is the order of `children()`.
class GameObject : public Object {
public:
    GameObject(Lifecycle& lifecycle, std::string name);
    ~GameObject() override;

    Engine& engine() const { return _lifecycle.engine(); }
    Lifecycle& lifecycle() const { return _lifecycle; }
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Scene* scene() const { return _scene; }
    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    bool IsDestroyRequested() const { return _destroyRequested; }
    // The ContactHook bits of its components together (a component that left may still
    // count): a contact asks this before it walks the components.
    std::uint8_t contactHooks() const { return _contactHooks; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        // Once per class: which frame and contact hooks it overrides, for the untyped path below.
        [[maybe_unused]] static const int typeId = ComponentTypes::IdOf<T>();
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->_destroyRequested)
                if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : _components)
            if (auto* t = c->template As<T>()) result.push_back(t);
        return result;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->_parent)
            if (auto* t = go->GetComponent<T>()) return t;
        return nullptr;
    }

    // Calls HandleMessage on every component; returns whether any handled it.
    bool SendMessage(std::string_view message);

    // Hierarchy changes, used by Transform and by scenes.
    void SetParent(GameObject* parent, bool worldPositionStays);
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;
    std::unique_ptr<GameObject> Detach();
    void AttachChild(std::unique_ptr<GameObject> child, int index = -1);

    // Recomputes the active-in-hierarchy flag and runs the hooks it implies.
    void RefreshActive();
    // In a scene open for authoring: active, but its components' hooks never run.
    bool InEditedScene() const;

private:
    friend class Lifecycle;
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = c->template As<T>()) out.push_back(t);
        for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* scene);
    bool ParentChainActive() const;
    friend class Component;
    void GatherContactHooks();

    Lifecycle& _lifecycle;
    std::string _name;
    Transform _transform{*this};
    int _layer = 0;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyRequested = false;
    std::uint8_t _contactHooks = 0;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    int _rootIndex = -1;  // the place among its scene's roots, kept by the scene
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

// The component of `copy` that was copied from `original` (a component of the copied
// object): the same type at the same rank among the live components of that type.
Component* CopiedCounterpart(const GameObject& copy, const Component& original);

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine
