#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/Pose.h"
#include "engine/physics/RigidbodyConstraints.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

// Puts its object under the physics. A dynamic body moves by gravity, forces and contacts,
// and the physics writes its pose back into the transform after each step; a kinematic body
// follows its transform and pushes dynamic bodies out of its way. The colliders on the
// object and on its children (down to the next body) make up its shape.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);
    // Velocity of the centre of mass, world space.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    // Linear and angular damping per second: each step keeps 1 / (1 + drag * step) of the
    // speed.
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    // Solver passes over the contacts of the island the body is in each step; an island is
    // solved with the largest count among its bodies. Fewer suit bodies nothing depends on
    // (rubble), more a stack that must hold.
    int solverIterations() const { return _solverIterations; }
    void SetSolverIterations(int iterations);

    // Forces act on the next physics step and are then used up; impulses and velocity
    // changes act at once. A kinematic body, or one outside the simulation, takes none.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body to `position` at the next physics step; a kinematic body sweeps there,
    // pushing what is in its way.
    void MovePosition(const Vector3& position);
    // The pose the physics holds for the object (its transform's until the body has joined).
    Vector3 position() const;
    Quaternion rotation() const;
    bool IsSleeping() const;
    void WakeUp();

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    // Push the settings into the Bullet body. ApplyMass also sets the kinematic flag, which
    // decides whether the body has a mass at all.
    void ApplyMass();
    void ApplyDamping();
    void ApplyFactors();
    void ApplyGravity();
    // Velocities with the frozen axes cleared.
    Vector3 MaskLinear(const Vector3& v) const;
    Vector3 MaskAngular(const Vector3& v) const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    int _solverIterations = PhysicsTuning::SolverIterations;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;

    // Simulation state, owned by PhysicsWorld while the body is registered.
    PhysicsWorld* _world = nullptr;
    bool _pending = false;
    bool _inserted = false;
    bool _shapeDirty = false;
    std::uint32_t _serial = 0;
    int _slot = -1;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
    btCollisionShape* _shapeInUse = nullptr;
    std::vector<Collider*> _parts;       // solid colliders making up the shape
    std::vector<Collider*> _shapeOrder;  // the parts in the order of the compound's children
    std::vector<Collider*> _followers;   // triggers that move with the body
    Vector3 _massCentre{0, 0, 0};        // centre of mass from the object's origin, object axes
    Pose _synced;                        // pose of the object at the last sync
    std::optional<Vector3> _moveTarget;
};

}  // namespace engine
