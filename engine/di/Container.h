#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/TypeName.h"

namespace engine {
class Engine;
class GameObject;
class Component;
class Scene;
class Transform;
}  // namespace engine

namespace engine::di {

// Declares the services a class's constructor takes, in order, so the container can build it:
//   class SaveLoad { public: using Inject = di::Inject<PersistentProgress>;
//                    explicit SaveLoad(PersistentProgress*); };
template <class... Dependencies>
struct Inject {};

// The dependency-injection container. Services are bound by type; a scene's container sees
// the bindings of the project-wide container it was made from.
class Container {
public:
    Container(Lifecycle& lifecycle, Scene* scene, Container* parent = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Engine& engine() const { return _lifecycle.engine(); }
    Container* parent() const { return _parent; }
    // Where objects created through this container go: the container's scene, or for the
    // project-wide container the scene of objects that survive loads.
    Scene* scene() const { return _scene; }

    // An existing object; the container does not own it.
    template <class T>
    void BindInstance(T* instance) {
        Store(typeid(T), Binding{std::shared_ptr<void>(), instance, nullptr});
    }
    // An object the container shares (records, owned services).
    template <class T>
    void BindInstance(std::shared_ptr<T> instance) {
        void* raw = instance.get();
        Store(typeid(T), Binding{std::move(instance), raw, nullptr});
    }
    // One instance that the container constructs, with constructor injection, when it is
    // first needed. `Impl` lists its dependencies in `Impl::Inject`.
    template <class T, class Impl = T>
    void BindSingle() {
        Binding b;
        b.factory = [](Container& c) -> std::pair<std::shared_ptr<void>, void*> {
            std::shared_ptr<Impl> made = c.Construct<Impl>();
            T* asT = made.get();
            return {std::move(made), static_cast<void*>(asT)};
        };
        Store(typeid(T), std::move(b));
    }
    template <class T>
    void BindSingle(std::unique_ptr<T> instance) {
        BindInstance(std::shared_ptr<T>(std::move(instance)));
    }

    template <class T>
    bool HasBinding() const {
        return Find(typeid(T)) != nullptr;
    }
    // The bound instance or null; a missing binding is an error line naming the type.
    template <class T>
    T* Resolve() {
        void* raw = ResolveRaw(typeid(T), TypeName<T>());
        return static_cast<T*>(raw);
    }
    template <class T>
    T* TryResolve() {
        Container* owner = nullptr;
        Binding* b = Find(typeid(T), &owner);
        return b ? static_cast<T*>(Materialize(*b, *owner)) : nullptr;
    }
    template <class T>
    std::shared_ptr<T> ResolveShared() {
        T* raw = Resolve<T>();
        if (!raw) return nullptr;
        Binding* b = Find(typeid(T));
        return std::shared_ptr<T>(b->owner, raw);
    }

    // Builds a plain class with constructor injection.
    template <class T>
    std::shared_ptr<T> Construct() {
        if constexpr (requires { typename T::Inject; }) {
            return ConstructWith<T>(typename T::Inject{});
        } else {
            return std::make_shared<T>();
        }
    }

    // A copy of a template (or live object) whose components all receive their services
    // before any of them awakes.
    GameObject* InstantiatePrefab(const GameObject& original, Transform* parent = nullptr);
    template <class T>
    T* InstantiatePrefabForComponent(const T& original, Transform* parent = nullptr);
    // Calls the injection method of every component of the tree.
    void InjectGameObject(GameObject& root);
    void Inject(Component& component);

    // Resolves one parameter of an injection method or constructor.
    template <class P>
    P ResolveParameter() {
        if constexpr (std::is_pointer_v<P>) {
            return Resolve<std::remove_cv_t<std::remove_pointer_t<P>>>();
        } else if constexpr (requires { typename P::element_type; }) {
            return ResolveShared<typename P::element_type>();
        } else {
            static_assert(std::is_pointer_v<P>, "inject services as pointers or shared_ptr");
        }
    }

private:
    struct Binding {
        std::shared_ptr<void> owner;
        void* raw = nullptr;
        std::function<std::pair<std::shared_ptr<void>, void*>(Container&)> factory;
        bool constructing = false;
    };

    template <class T, class... D>
    std::shared_ptr<T> ConstructWith(::engine::di::Inject<D...>) {
        return std::make_shared<T>(ResolveParameter<D*>()...);
    }
    void Store(std::type_index type, Binding binding);
    // The binding for `type` here or in a parent; `owner` receives the container holding it.
    Binding* Find(std::type_index type, Container** owner = nullptr) const;
    // A single is built by the container that holds its binding, from that container's
    // view: a project-wide service never takes in the services of the scene that asked first.
    void* Materialize(Binding& binding, Container& owner);
    void* ResolveRaw(std::type_index type, const std::string& name);

    Lifecycle& _lifecycle;
    Scene* _scene;
    Container* _parent;
    std::unordered_map<std::type_index, Binding> _bindings;
};

// Calls `method` on `target` with every parameter resolved from `container`.
template <class T, class C, class R, class... P>
void CallInjected(T& target, R (C::*method)(P...), Container& container) {
    (static_cast<C&>(target).*method)(container.template ResolveParameter<std::decay_t<P>>()...);
}

// Components receive their services through a method named Constructor (or Construct).
template <class T>
void InjectComponent(T& component, Container& container) {
    if constexpr (requires { &T::Constructor; }) {
        CallInjected(component, &T::Constructor, container);
    } else if constexpr (requires { &T::Construct; }) {
        CallInjected(component, &T::Construct, container);
    }
}

template <class T>
T* Container::InstantiatePrefabForComponent(const T& original, Transform* parent) {
    const GameObject& source = original.gameObject();
    GameObject* copy = InstantiatePrefab(source, parent);
    if (!copy) return nullptr;
    return dynamic_cast<T*>(CopiedCounterpart(*copy, original));
}

}  // namespace engine::di
