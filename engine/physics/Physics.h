#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Engine;
class RaycastHit;

// Queries on an engine's physics. Layer masks are 32-bit: bit n stands for layer n. Both
// queries see triggers as well as solid colliders, and the scene as it stands when they
// are asked (transforms moved since the last step included).
class Physics {
public:
    static constexpr int AllLayers = -1;

    Physics() = delete;

    // Writes the colliders that overlap the sphere into `results`, at most results.size()
    // of them (the buffer is the caller's and keeps its size); returns how many it wrote.
    static int OverlapSphereNonAlloc(Engine& engine, const Vector3& centre, float radius,
                                     std::vector<Collider*>& results, int layerMask = AllLayers);
    // The nearest hit along the ray within maxDistance; `direction` need not be normalised.
    static bool Raycast(Engine& engine, const Vector3& origin, const Vector3& direction,
                        RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = AllLayers);
};

}  // namespace engine
