#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
namespace di {
class Container;
}

// A loaded scene: its root objects and the container its components were injected from.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    bool isLoaded() const { return _loaded; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    di::Container* container() const { return _container.get(); }

    GameObject* FindRoot(std::string_view name) const;
    // "Root/Child/Leaf" from the roots of this scene.
    GameObject* Find(std::string_view path) const;

    void AddRoot(std::unique_ptr<GameObject> root, int index = -1);
    std::unique_ptr<GameObject> RemoveRoot(GameObject& root);
    int RootIndex(const GameObject& root) const;
    void SetRootIndex(GameObject& root, int index);
    void SetContainer(std::unique_ptr<di::Container> container);
    void SetLoaded(bool loaded) { _loaded = loaded; }
    // A scene open in an authoring tool: its objects are active (lookups see them) but no
    // component hook runs, so what the file says is what is edited and written back.
    bool editing() const { return _editing; }
    void SetEditing(bool editing) { _editing = editing; }

private:
    std::string _name;
    bool _loaded = false;
    bool _editing = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::unique_ptr<di::Container> _container;
};

}  // namespace engine
