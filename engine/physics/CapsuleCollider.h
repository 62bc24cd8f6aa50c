#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around the centre along one axis of the object (0 = x, 1 = y, 2 = z). The
// height runs from end to end, caps included; a height under twice the radius is a sphere.
// The radius scales with the larger of the two other axes.
class CapsuleCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    void SetDirection(int direction);

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;
    void FitShape(btCollisionShape& shape, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    // World radius and end-to-end length for a scale.
    void Measure(const Vector3& scale, float& radius, float& length) const;

    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
