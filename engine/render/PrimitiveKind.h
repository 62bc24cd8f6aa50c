#pragma once

#include "engine/data/EnumNames.h"

namespace engine {

// The built-in shapes, sized like the usual engine primitives so that scenes can be
// authored with familiar numbers:
//   Box      1 x 1 x 1, centred
//   Sphere   diameter 1
//   Cylinder diameter 1, height 2 along y
//   Capsule  diameter 1, height 2 along y (caps included)
//   Cone     base diameter 1 at y = -0.5, apex at y = 0.5
//   Torus    ring radius 0.4, tube radius 0.1, lying in the xz plane
//   Quad     1 x 1 in the xy plane, facing -z (towards a camera looking along +z)
//   Plane    10 x 10 in the xz plane, facing +y
enum class PrimitiveKind { None, Box, Sphere, Cylinder, Capsule, Cone, Torus, Quad, Plane };

}  // namespace engine

ENGINE_ENUM_NAMES(engine::PrimitiveKind, "None", "Box", "Sphere", "Cylinder", "Capsule", "Cone",
                  "Torus", "Quad", "Plane");
