/*
 * Finds services by type, builds them on first use and hands them to components. A request goes
 * through Find, which walks from this container up its parents, and then Materialize, which runs
 * the factory once and keeps the result. Injection looks up the component's registered type and
 * calls its stored inject function, which resolves each parameter here.
 */
#include "engine/di/Container.h"

#include "engine/core/Scene.h"
#include "engine/di/ComponentRegistry.h"

namespace engine::di {

Container::Container(Lifecycle& lifecycle, Scene* scene, Container* parent)
    : _lifecycle(lifecycle), _scene(scene), _parent(parent) {}

Container::~Container() = default;

void Container::Store(std::type_index type, Binding binding) {
    if (_bindings.contains(type))
        Debug::LogWarning("Container: {} was bound twice; the later binding wins",
                          Demangle(type.name()));
    _bindings[type] = std::move(binding);
}

Container::Binding* Container::Find(std::type_index type, Container** owner) const {
    // The nearest binding wins, so a scene's own binding hides its parent's for the same type.
    for (const Container* c = this; c; c = c->_parent) {
        auto it = c->_bindings.find(type);
        if (it != c->_bindings.end()) {
            if (owner) *owner = const_cast<Container*>(c);
            return const_cast<Binding*>(&it->second);
        }
    }
    return nullptr;
}

void* Container::Materialize(Binding& binding, Container& owner) {
    if (binding.raw || !binding.factory) return binding.raw;
    // If A needs B and B needs A, the second request for A arrives while its factory is still
    // running; it gets null instead of recursing forever.
    if (binding.constructing) {
        Debug::LogError("Container: a service depends on itself while it is being constructed");
        return nullptr;
    }
    binding.constructing = true;
    auto [made, raw] = binding.factory(owner);
    binding.constructing = false;
    binding.owner = std::move(made);
    binding.raw = raw;
    return raw;
}

void* Container::ResolveRaw(std::type_index type, const std::string& name) {
    Container* owner = nullptr;
    Binding* b = Find(type, &owner);
    if (!b) {
        Debug::LogError("Container: nothing is bound for {}", name);
        return nullptr;
    }
    return Materialize(*b, *owner);
}

void Container::Inject(Component& component) {
    // typeid gives the object's dynamic type, so a reference to the base still finds the derived
    // entry. Unregistered types are skipped silently.
    const ComponentType* type = ComponentRegistry::Instance().Find(typeid(component));
    if (type && type->inject) type->inject(component, *this);
}

void Container::InjectGameObject(GameObject& root) {
    // Components may be added while injecting: walk by index.
    for (std::size_t i = 0; i < root.components().size(); ++i) Inject(*root.components()[i]);
    for (std::size_t i = 0; i < root.children().size(); ++i) InjectGameObject(*root.children()[i]);
}

GameObject* Container::InstantiatePrefab(const GameObject& original, Transform* parent) {
    auto copy = _lifecycle.CopyTree(original);
    // Injection must come before the copy joins a parent or scene, so its components have their
    // services by then.
    InjectGameObject(*copy);
    GameObject* raw = copy.get();
    if (parent) {
        parent->gameObject().AttachChild(std::move(copy));
    } else {
        (_scene ? *_scene : _lifecycle.SceneForNewObjects()).AddRoot(std::move(copy));
    }
    return raw;
}

}  // namespace engine::di
