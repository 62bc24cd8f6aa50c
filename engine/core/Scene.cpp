/*
 * Keeps the root objects of a scene in an ordered list, with each root storing its own slot.
 * RemoveRoot empties a slot in place; the holes are closed before the list is read through
 * roots(), inserted into or asked for an index, which brings slots and order back in step.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    // Left to member order, the container would be released first, as it is declared last.
    // Clearing here keeps it held while the roots are destroyed.
    _roots.clear();
    _container.reset();
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots())
        if (r->name() == name && !r->IsDestroyRequested()) return r.get();
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    // For "A/B/C" the root is A and the rest, "B/C", is looked up below it; without a slash substr
    // yields the whole path.
    GameObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}

void Scene::CloseRootHoles() const {
    std::erase_if(_roots, [](const auto& p) { return p == nullptr; });
    _rootHoles = false;
    Renumber(0);
}

void Scene::Renumber(std::size_t from) const {
    for (std::size_t i = from; i < _roots.size(); ++i) _roots[i]->_rootIndex = static_cast<int>(i);
}

void Scene::AddRoot(std::unique_ptr<GameObject> root, int index) {
    // Holes go first, so that index counts real roots only.
    if (_rootHoles) CloseRootHoles();
    GameObject* raw = root.get();
    raw->lifecycle().NoteHierarchyChange();
    raw->_parent = nullptr;
    raw->_transform.NoteChange();
    raw->SetSceneRecursive(this);
    if (index < 0 || index >= static_cast<int>(_roots.size())) {
        raw->_rootIndex = static_cast<int>(_roots.size());
        _roots.push_back(std::move(root));
    } else {
        _roots.insert(_roots.begin() + index, std::move(root));
        Renumber(static_cast<std::size_t>(index));
    }
    raw->RefreshActive();
}

int Scene::SlotOf(const GameObject& root) const {
    const int slot = root._rootIndex;
    // The pointer comparison rejects a root of another scene whose index happens to fit this list.
    if (slot >= 0 && slot < static_cast<int>(_roots.size()) && _roots[slot].get() == &root)
        return slot;
    return -1;
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject& root) {
    const int slot = SlotOf(root);
    if (slot < 0) return nullptr;
    root.lifecycle().NoteHierarchyChange();
    auto owned = std::move(_roots[slot]);
    owned->_rootIndex = -1;
    // Removing the last root also drops holes before it: taking C from [A, hole, C] leaves [A].
    if (slot + 1 == static_cast<int>(_roots.size())) {
        while (!_roots.empty() && !_roots.back()) _roots.pop_back();
        if (_roots.empty()) _rootHoles = false;
    } else {
        _rootHoles = true;
    }
    return owned;
}

int Scene::RootIndex(const GameObject& root) const {
    if (_rootHoles) CloseRootHoles();
    return SlotOf(root);
}

void Scene::SetRootIndex(GameObject& root, int index) {
    auto owned = RemoveRoot(root);
    if (!owned) return;
    if (_rootHoles) CloseRootHoles();
    // The root is already out of the list here, so moving A to 2 in [A, B, C] inserts at the end
    // of [B, C].
    index = std::clamp(index, 0, static_cast<int>(_roots.size()));
    _roots.insert(_roots.begin() + index, std::move(owned));
    Renumber(static_cast<std::size_t>(index));
}

void Scene::SetContainer(std::shared_ptr<di::Container> container) {
    _container = std::move(container);
}

}  // namespace engine
