/*
 * Derives a mesh's box and radius from its vertices; later vertex changes show only after another
 * call.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::UpdateBounds() {
    if (Vertices.empty()) {
        _boundsMin = _boundsMax = Vector3(0);
        _radius = 0.0f;
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    _boundsMin = _boundsMax = Vertices.front().Position;
    float radiusSquared = 0.0f;
    for (const Vertex& v : Vertices) {
        _boundsMin = glm::min(_boundsMin, v.Position);
        _boundsMax = glm::max(_boundsMax, v.Position);
        radiusSquared = std::max(radiusSquared, glm::dot(v.Position, v.Position));
    }
    _radius = std::sqrt(radiusSquared);
}

}  // namespace engine
