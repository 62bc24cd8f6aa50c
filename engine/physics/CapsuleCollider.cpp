/*
 * Sizes a capsule in two stages: a Bullet shape of unit size is made for the chosen axis, then
 * local scaling stretches it to the measured radius and straight part. A new radius or height
 * therefore only refits the shape, while a new direction needs another Bullet class and a rebuild.
 * Fitting and volume share one measurement.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/PhysicsTuning.h"

ENGINE_REGISTER_COMPONENT(engine::CapsuleCollider)

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (_height == height) return;
    _height = height;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    direction = std::clamp(direction, 0, 2);
    if (_direction == direction) return;
    _direction = direction;
    // Bullet has one capsule class per axis.
    ShapeKindChanged();
}

void CapsuleCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("_radius", _radius);
    r.Field("_height", _height);
    r.Field("_direction", _direction);
    if (!r.reading()) return;
    // A bad value that was read falls back to y, while the setter clamps: 5 becomes 1 here but 2
    // there.
    if (_direction < 0 || _direction > 2) {
        r.ReportError("_direction", "expected 0 (x), 1 (y) or 2 (z), got " +
                                        std::to_string(_direction) + "; using 1 (y)");
        _direction = 1;
    }
    ShapeKindChanged();
}

void CapsuleCollider::Measure(const Vector3& scale, float& radius, float& length) const {
    const int axis = _direction;
    // The remainder wraps round to the other two axes: for direction 1 they are z and x. Scale (2,
    // 3, 1) with radius 0.5 and height 2 gives radius 1 and length 6.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    radius = std::fabs(_radius) * across;
    length = std::fabs(_height) * scale[axis];
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape() const {
    // Radius 1 and a straight part of 1: the scaling below sets the real sizes.
    switch (_direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(1.0f, 1.0f);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(1.0f, 1.0f);
        default:
            return std::make_unique<btCapsuleShape>(1.0f, 1.0f);
    }
}

void CapsuleCollider::FitShape(btCollisionShape& shape, const Vector3& scale) const {
    float radius = 0, length = 0;
    Measure(scale, radius, length);
    radius = std::max(radius, PhysicsTuning::MinExtent);
    // Bullet's capsule height is the straight part between the caps. It stays above zero:
    // Bullet divides by the previous scaling when it rescales.
    float straight = std::max(length - 2 * radius, PhysicsTuning::MinExtent);
    btVector3 scaling(radius, radius, radius);
    // Radius 1 and length 6 along y leave a straight part of 4, so the scaling is (1, 4, 1).
    scaling[_direction] = straight;
    shape.setLocalScaling(scaling);
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float radius = 0, length = 0;
    Measure(scale, radius, length);
    // Zero is fine here, as nothing divides by it: the two caps alone give a sphere's volume.
    float straight = std::max(length - 2 * radius, 0.0f);
    return math::Pi * radius * radius * (straight + 4.0f / 3.0f * radius);
}

}  // namespace engine
