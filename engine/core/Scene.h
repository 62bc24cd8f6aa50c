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
    const std::vector<std::unique_ptr<GameObject>>& roots() const {
        if (_rootHoles) CloseRootHoles();
        return _roots;
    }
    di::Container* container() const { return _container.get(); }

    GameObject* FindRoot(std::string_view name) const;
    // "Root/Child/Leaf" from the roots of this scene.
    GameObject* Find(std::string_view path) const;

    void AddRoot(std::unique_ptr<GameObject> root, int index = -1);
    std::unique_ptr<GameObject> RemoveRoot(GameObject& root);
    int RootIndex(const GameObject& root) const;
    void SetRootIndex(GameObject& root, int index);
    void SetContainer(std::shared_ptr<di::Container> container);
    void SetLoaded(bool loaded) { _loaded = loaded; }
    // A scene open in an authoring tool: its objects are active (lookups see them) but no
    // component hook runs, so what the file says is what is edited and written back.
    bool editing() const { return _editing; }
    void SetEditing(bool editing) { _editing = editing; }

private:
    void CloseRootHoles() const;
    int SlotOf(const GameObject& root) const;
    void Renumber(std::size_t from) const;

    std::string _name;
    bool _loaded = false;
    bool _editing = false;
    // A root removed from the middle leaves a hole that is closed when the roots are next
    // looked at, so destroying many roots costs in proportion to their number. Each root
    // knows its place, so removing one needs no search.
    mutable std::vector<std::unique_ptr<GameObject>> _roots;
    mutable bool _rootHoles = false;
    // Shared so that this layer needs no definition of the container to let it go.
    std::shared_ptr<di::Container> _container;
};

}  // namespace engine
