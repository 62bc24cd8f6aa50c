#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace Authoring {

// Finds the object at "Root/Child/Leaf" among the scene's roots. A path that names nothing,
// or that could mean two objects (two siblings of that name), finds nothing and says why in
// `error`: a designer must never edit an object other than the one meant.
engine::GameObject* FindObject(const engine::Scene& scene, std::string_view path,
                               std::string* error = nullptr);

// Every live object of the scene, parents before children, in sibling order.
std::vector<engine::GameObject*> AllObjects(const engine::Scene& scene);

// The live children (or roots) of `parent` (null: the scene's roots).
std::vector<engine::GameObject*> LiveChildren(const engine::Scene& scene,
                                              const engine::GameObject* parent);

// `wanted`, or "wanted (2)", "wanted (3)" ... so that no live sibling has that name.
std::string UniqueChildName(const engine::Scene& scene, const engine::GameObject* parent,
                            const std::string& wanted);

// The component type name that files use ("CameraControl"), or the demangled name for a
// type that is not registered.
std::string ComponentTypeName(const engine::Component& component);

}  // namespace Authoring
