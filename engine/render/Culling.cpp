/*
 * Tests bounding spheres against a view volume and a fog distance. FrustumPlanes derives the
 * planes, and the sphere tests compare signed distances to them with the radius. A sphere outside
 * near a corner can still pass, since it need not be wholly behind one plane.
 */
#include "engine/render/Culling.h"

#include <glm/geometric.hpp>

namespace engine::culling {

namespace {
float Distance(const Vector4& plane, const Vector3& point) {
    return glm::dot(Vector3(plane), point) + plane.w;
}
}  // namespace

Planes FrustumPlanes(const Matrix4& m) {
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    // Clip space keeps -w <= x <= w, so w + x >= 0 gives the left plane and w - x >= 0 the right.
    Planes p = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // Unit normals make plane distances comparable with a radius.
    for (Vector4& plane : p) plane /= glm::length(Vector3(plane));
    return p;
}

bool SphereInside(const Planes& planes, const Vector3& centre, float radius) {
    for (const Vector4& plane : planes)
        if (Distance(plane, centre) < -radius) return false;
    return true;
}

bool SweptSphereInside(const Planes& planes, const Vector3& centre, float radius,
                       const Vector3& direction, float length) {
    const Vector3 end = centre + direction * length;
    // The swept shape is convex: it is outside a plane when both of its ends are.
    for (const Vector4& plane : planes)
        if (Distance(plane, centre) < -radius && Distance(plane, end) < -radius) return false;
    return true;
}

bool FullyFogged(const Vector3& eye, const Vector3& centre, float radius, float fogEnd) {
    return glm::length(centre - eye) - radius > fogEnd;
}

}  // namespace engine::culling
