/*
 * Supplies the collider base with a Bullet sphere and its volume. The shape is made with radius
 * one, and the real size goes in as local scaling when it is fitted.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/PhysicsTuning.h"

ENGINE_REGISTER_COMPONENT(engine::SphereCollider)

namespace engine {

namespace {
float Largest(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}
}  // namespace

void SphereCollider::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    GeometryChanged();
}

void SphereCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("_radius", _radius);
    // Reading sets _radius without passing through SetRadius, so the base is told here.
    if (r.reading()) ShapeKindChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape() const {
    // A unit sphere: Bullet reads the radius as the x scaling times one.
    return std::make_unique<btSphereShape>(1.0f);
}

void SphereCollider::FitShape(btCollisionShape& shape, const Vector3& scale) const {
    // A radius of -0.5 under scale (1, 2, 3) gives 1.5; the lower bound keeps a zero radius from
    // collapsing the shape.
    float radius = std::max(std::fabs(_radius) * Largest(scale), PhysicsTuning::MinExtent);
    shape.setLocalScaling(btVector3(radius, radius, radius));
}

float SphereCollider::Volume(const Vector3& scale) const {
    // Same radius as in FitShape but without the lower bound, so a zero radius has no volume.
    float radius = std::fabs(_radius) * Largest(scale);
    return 4.0f / 3.0f * math::Pi * radius * radius * radius;
}

}  // namespace engine
