#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine::culling {

// The six planes of a view volume (left, right, bottom, top, near, far), each as
// (normal, distance) with the normal pointing inwards.
using Planes = std::array<Vector4, 6>;

// The planes of the volume a view-projection matrix maps onto clip space.
Planes FrustumPlanes(const Matrix4& viewProjection);

// False only when the sphere is wholly outside one of the planes.
bool SphereInside(const Planes& planes, const Vector3& centre, float radius);

// Whether a sphere moved along `direction` (a unit vector) for `length` metres may touch
// the volume: a caster's test for throwing a shadow into the view. False only when the
// whole swept shape lies outside one plane.
bool SweptSphereInside(const Planes& planes, const Vector3& centre, float radius,
                       const Vector3& direction, float length);

// Whether a sphere lies wholly beyond the distance at which fog has swallowed everything.
bool FullyFogged(const Vector3& eye, const Vector3& centre, float radius, float fogEnd);

}  // namespace engine::culling
