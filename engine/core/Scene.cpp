#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    _roots.clear();
    _container.reset();
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : _roots)
        if (r->name() == name && !r->IsDestroyRequested()) return r.get();
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    GameObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root, int index) {
    GameObject* raw = root.get();
    raw->_parent = nullptr;
    raw->SetSceneRecursive(this);
    if (index < 0 || index > static_cast<int>(_roots.size()))
        _roots.push_back(std::move(root));
    else
        _roots.insert(_roots.begin() + index, std::move(root));
    raw->RefreshActive();
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject& root) {
    auto it =
        std::find_if(_roots.begin(), _roots.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

int Scene::RootIndex(const GameObject& root) const {
    for (std::size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i].get() == &root) return static_cast<int>(i);
    return -1;
}

void Scene::SetRootIndex(GameObject& root, int index) {
    auto owned = RemoveRoot(root);
    if (!owned) return;
    index = std::clamp(index, 0, static_cast<int>(_roots.size()));
    _roots.insert(_roots.begin() + index, std::move(owned));
}

void Scene::SetContainer(std::shared_ptr<di::Container> container) {
    _container = std::move(container);
}

}  // namespace engine
