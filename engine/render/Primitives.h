#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveKind.h"

namespace engine::Primitives {

// How finely shapes are cut into triangles. Low has about half the triangles of a curved
// shape and one quad for the plane, for renderers that pay for every one (software
// rasterisers); the shapes' sizes and texture coordinates are the same.
enum class Detail { Full, Low };

// The shared mesh of a built-in shape (built once, never changed); null for None.
std::shared_ptr<const Mesh> Get(PrimitiveKind kind, Detail detail = Detail::Full);

// The same shape with every corner shared by the faces that meet there: positions only, no
// normals or texture coordinates. Shadows need nothing more, and flat-faced shapes lit with
// normals found from the surface itself look the same; a box then has 8 corners, not 24.
std::shared_ptr<const Mesh> GetWelded(PrimitiveKind kind, Detail detail = Detail::Full);
Mesh Weld(const Mesh& mesh);

// Whether the shape encloses a volume, so that only the faces turned towards a light can
// be nearest to it; the quad and the plane are single sheets.
bool IsClosed(PrimitiveKind kind);

// Fresh meshes, for callers that want other tessellations.
Mesh MakeBox();
Mesh MakeSphere(int segments = 24, int rings = 16);
Mesh MakeCylinder(int segments = 24);
Mesh MakeCapsule(int segments = 24, int capRings = 8);
Mesh MakeCone(int segments = 24);
Mesh MakeTorus(int segments = 32, int tubeSegments = 12);
Mesh MakeQuad();
Mesh MakePlane(int cells = 10);

}  // namespace engine::Primitives
