#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Rigidbody;

// Pushes and turns the Rigidbody on its object by a steady world-space force and torque on
// every physics step.
class ConstantForce : public Component {
public:
    Vector3 force() const { return _force; }
    void SetForce(const Vector3& force) { _force = force; }
    Vector3 torque() const { return _torque; }
    void SetTorque(const Vector3& torque) { _torque = torque; }

    void Reflect(Reflector& r) override;
    void FixedUpdate() override;

private:
    Vector3 _force{0, 0, 0};
    Vector3 _torque{0, 0, 0};
    Ref<Rigidbody> _body;
};

}  // namespace engine
