#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around the centre; a non-uniform scale takes its largest axis.
class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;
    void FitShape(btCollisionShape& shape, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
