#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (edge lengths in the object's space) around the centre.
class BoxCollider : public Collider {
public:
    Vector3 size() const { return _size; }
    void SetSize(const Vector3& size);

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;
    void FitShape(btCollisionShape& shape, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    Vector3 _size{1, 1, 1};
};

}  // namespace engine
