#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex {
    Vector3 Position;
    Vector3 Normal;
    Vector2 Uv;
};

// Triangles with normals and texture coordinates, in the object's own space. A triangle
// (a, b, c) faces the side that cross(b - a, c - a) points to; the renderer culls the
// other side. Meshes are shared and never change once built.
class Mesh {
public:
    std::vector<Vertex> Vertices;
    std::vector<std::uint32_t> Indices;

    // Smallest box around every vertex; both corners are zero for an empty mesh.
    Vector3 BoundsMin() const { return _boundsMin; }
    Vector3 BoundsMax() const { return _boundsMax; }
    // Radius of a sphere around the object's origin that holds every vertex.
    float BoundingRadius() const { return _radius; }
    std::size_t TriangleCount() const { return Indices.size() / 3; }

    // Recomputes the bounds; builders call it once the vertices are in.
    void UpdateBounds();

private:
    Vector3 _boundsMin{0, 0, 0};
    Vector3 _boundsMax{0, 0, 0};
    float _radius = 0.0f;
};

}  // namespace engine
