#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;

// One point where two colliders touch, seen from one of them: the normal points from the
// other collider towards this one, and the separation is negative while they overlap.
class ContactPoint {
public:
    ContactPoint() = default;
    ContactPoint(const Vector3& point, const Vector3& normal, float separation,
                 Collider* thisCollider, Collider* otherCollider)
        : _point(point),
          _normal(normal),
          _separation(separation),
          _thisCollider(thisCollider),
          _otherCollider(otherCollider) {}

    Vector3 point() const { return _point; }
    Vector3 normal() const { return _normal; }
    float separation() const { return _separation; }
    Collider* thisCollider() const { return _thisCollider; }
    Collider* otherCollider() const { return _otherCollider; }

private:
    Vector3 _point{0, 0, 0};
    Vector3 _normal{0, 1, 0};
    float _separation = 0;
    Collider* _thisCollider = nullptr;
    Collider* _otherCollider = nullptr;
};

}  // namespace engine
