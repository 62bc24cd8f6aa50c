#pragma once

#include <memory>

namespace engine {

class Engine;
class GameObject;

// Copies an object tree: the same names, flags, transforms and components, with the
// authored fields copied. References between objects of the tree point into the copy;
// references outside it, and shared assets, stay as they are. Run-time state (event
// subscriptions, routines) is not copied. The copy is detached and inactive.
std::unique_ptr<GameObject> CloneObjectTree(Engine& engine, const GameObject& original);

}  // namespace engine
