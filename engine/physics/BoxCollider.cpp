#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/PhysicsTuning.h"

ENGINE_REGISTER_COMPONENT(engine::BoxCollider)

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    if (_size == size) return;
    _size = size;
    GeometryChanged();
}

void BoxCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("_size", _size);
    if (r.reading()) ShapeKindChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape() const {
    // A unit box: the scaling below sets its real half extents.
    return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
}

void BoxCollider::FitShape(btCollisionShape& shape, const Vector3& scale) const {
    auto& box = static_cast<btBoxShape&>(shape);
    Vector3 half = glm::max(glm::abs(_size) * scale * 0.5f, Vector3(PhysicsTuning::MinExtent));
    box.setLocalScaling(btVector3(half.x * 2, half.y * 2, half.z * 2));
    // Bullet rounds a box's edges by its margin, which sits inside the half extents; a thin
    // box keeps a margin it can hold.
    float smallest = std::min({half.x, half.y, half.z});
    box.setMargin(std::min(PhysicsTuning::BoxMargin, smallest * 0.5f));
}

float BoxCollider::Volume(const Vector3& scale) const {
    Vector3 s = glm::abs(_size) * scale;
    return s.x * s.y * s.z;
}

}  // namespace engine
