#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/GameObject.h"
#include "engine/data/Reflector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Out of line: the Bullet members are complete only here.
Collider::Collider() = default;

Collider::~Collider() {
    // Only reached while registered when the object was torn down without OnDisable; the
    // contacts then end without callbacks, since this collider is half gone already.
    if (_world) _world->RemoveCollider(*this, false);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    // A trigger stands alone in Bullet while a solid part joins its body's shape.
    if (_world) _world->RehomeCollider(*this, false);
}

void Collider::SetCenter(const Vector3& center) {
    if (_center == center) return;
    _center = center;
    GeometryChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (_home != Home::None) return _body;
    return PhysicsWorld::FindBody(*this);
}

void Collider::Reflect(Reflector& r) {
    r.Field("_isTrigger", _isTrigger);
    r.Field("_center", _center);
}

void Collider::OnEnable() {
    PhysicsWorld::Of(engine()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::GeometryChanged() {
    if (_world) _world->RefitCollider(*this);
}

void Collider::ShapeKindChanged() {
    if (_world)
        _world->RehomeCollider(*this, true);
    else
        _shape.reset();
}

btCollisionShape& Collider::Shape() {
    if (!_shape) _shape = MakeShape();
    return *_shape;
}

void Collider::Refit(const Vector3& lossyScale) {
    FitShape(Shape(), glm::abs(lossyScale));
}

Vector3 Collider::FramePosition(const Pose& pose) const {
    return pose.Position + pose.Rotation * (_center * pose.Scale);
}

}  // namespace engine
