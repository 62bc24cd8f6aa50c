#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class PhysicsWorld;

// What a ray cast hit: the collider, the point on its surface, the surface normal there and
// the distance from the ray's origin.
class RaycastHit {
public:
    Collider* collider() const { return _collider; }
    Vector3 point() const { return _point; }
    Vector3 normal() const { return _normal; }
    float distance() const { return _distance; }
    // The body the collider belongs to, if any.
    Rigidbody* rigidbody() const;
    // The body's transform when there is a body, else the collider's.
    Transform* transform() const;

private:
    friend class PhysicsWorld;

    Collider* _collider = nullptr;
    Vector3 _point{0, 0, 0};
    Vector3 _normal{0, 0, 0};
    float _distance = 0;
};

}  // namespace engine
