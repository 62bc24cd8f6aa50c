/*
 * Keeps a Bullet body in line with the component's authored values. The Bullet body exists from
 * construction on, so setters work before the component is enabled; enabling registers it with the
 * PhysicsWorld, and disabling or destruction takes it out. Setters store a value and carry it over
 * through the Apply methods, while a change between kinematic and dynamic goes through the world
 * once there is one. Loading writes the fields directly, then checks and applies them together.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/IslandSolver.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

ENGINE_REGISTER_COMPONENT(engine::Rigidbody)

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Bullet takes mass 0 as immovable, so a dynamic body keeps at least this much.
constexpr float MinMass = 1e-7f;
constexpr int MaxSolverIterations = 255;

// Bullet damps by (1 - d)^dt; drag as authored keeps 1 / (1 + drag * dt) per step.
float BulletDamping(float drag) {
    const float step = Time::FixedDeltaTime;
    // Raised to the power of the step, the exponent -1 / step cancels out. With drag 5 and a step
    // of 0.02 s, the base is 1.1 and d about 0.9915; (1 - d)^0.02 then gives 1 / 1.1, so about
    // 0.909 of the speed is left after a step.
    return 1.0f - std::pow(1.0f + drag * step, -1.0f / step);
}

}  // namespace

Rigidbody::Rigidbody() {
    // Without parts a body has an empty compound shape; Bullet handles that as a point.
    _compound = std::make_unique<btCompoundShape>(false, 0);
    // The null is the motion state: Bullet has no callback to the transform, and poses are carried
    // across by the world.
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _compound.get(),
                                                  btVector3(0, 0, 0));
    info.m_friction = PhysicsTuning::SurfaceFriction;
    _body = std::make_unique<btRigidBody>(info);
    // Set before ApplyMass, which reads the shape in use to work out the inertia.
    _shapeInUse = _compound.get();
    ApplyMass();
    ApplyDamping();
    ApplyFactors();
}

Rigidbody::~Rigidbody() {
    // A body destroyed while still registered must leave first, or the world would keep a dangling
    // pointer.
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up at
    // the minimum.
    if (!(mass >= MinMass)) mass = MinMass;
    if (_mass == mass) return;
    _mass = mass;
    ApplyMass();
}

Vector3 Rigidbody::velocity() const {
    return FromBt(_body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // Bullet's axis factors act on forces and impulses, not on a velocity set directly, so frozen
    // axes are cleared here.
    _body->setLinearVelocity(ToBt(MaskLinear(velocity)));
    // A sleeping body would not move with its new velocity. Kinematic bodies are left out, as the
    // world decides when those wake and rest.
    if (!_isKinematic) _body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return FromBt(_body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    _body->setAngularVelocity(ToBt(MaskAngular(angularVelocity)));
    if (!_isKinematic) _body->activate(true);
}

void Rigidbody::SetSolverIterations(int iterations) {
    _solverIterations = std::clamp(iterations, 1, MaxSolverIterations);
    IslandSolver::SetIterations(*_body, _solverIterations);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    ApplyGravity();
    if (!_isKinematic) _body->activate(true);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    // A registered body sits in lists that depend on its kind, so the world makes the change;
    // otherwise mass and flags are enough.
    if (_world)
        _world->BodyKindChanged(*this);
    else
        ApplyMass();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints & RigidbodyConstraints::FreezeAll;
    ApplyFactors();
    // A frozen axis stops at once, as if it had never moved.
    _body->setLinearVelocity(ToBt(MaskLinear(FromBt(_body->getLinearVelocity()))));
    _body->setAngularVelocity(ToBt(MaskAngular(FromBt(_body->getAngularVelocity()))));
}

void Rigidbody::SetDrag(float drag) {
    // With 0 as the first argument, NaN gives 0 as well as negative values do.
    _drag = std::max(0.0f, drag);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = std::max(0.0f, angularDrag);
    ApplyDamping();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Nothing is kept for later: a force on a kinematic or unregistered body is dropped.
    if (_isKinematic || !_world) return;
    const btVector3 v = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            _body->applyCentralForce(v);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first cancels it: an acceleration of 3 on
            // mass 2 becomes a force of 6, and 6 / 2 is 3 again.
            _body->applyCentralForce(v * _mass);
            break;
        case ForceMode::Impulse:
            // Impulses change the velocity at once, while forces add up until the next step.
            _body->applyCentralImpulse(v);
            break;
        case ForceMode::VelocityChange:
            _body->applyCentralImpulse(v * _mass);
            break;
    }
    _body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (_isKinematic || !_world) return;
    // The modes that ignore the mass ignore the inertia too: the torque becomes the one
    // that gives this angular acceleration (or change of angular velocity).
    auto withoutInertia = [this](const btVector3& t) {
        const btMatrix3x3& basis = _body->getWorldTransform().getBasis();
        // The local inertia is one number per body axis, so the torque is turned into the body's
        // axes (the transpose undoes the rotation), scaled there and turned back. An unturned body
        // with inertia 2 about x needs a torque of 6 for an angular acceleration of 3.
        return basis * ((basis.transpose() * t) * _body->getLocalInertia());
    };
    const btVector3 v = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            _body->applyTorque(v);
            break;
        case ForceMode::Acceleration:
            _body->applyTorque(withoutInertia(v));
            break;
        case ForceMode::Impulse:
            _body->applyTorqueImpulse(v);
            break;
        case ForceMode::VelocityChange:
            _body->applyTorqueImpulse(withoutInertia(v));
            break;
    }
    _body->activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!_world) {
        transform().SetPosition(position);
        return;
    }
    // Only the target is noted here, and a later call replaces it. The watch is refreshed because
    // a body with a move waiting no longer counts as quick, and a push could otherwise pass it by.
    _moveTarget = position;
    _world->RefreshWatch(*this);
}

Vector3 Rigidbody::position() const {
    if (!_inserted) return transform().position();
    const btTransform& t = _body->getWorldTransform();
    // Bullet's origin is the centre of mass, so the offset, turned into world axes, is taken off.
    // Unturned, an origin of (5, 3, 0) with the mass centre at (0, 1, 0) gives (5, 2, 0).
    return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * _massCentre;
}

Quaternion Rigidbody::rotation() const {
    if (!_inserted) return transform().rotation();
    return FromBt(_body->getWorldTransform().getRotation());
}

bool Rigidbody::IsSleeping() const {
    return _inserted && !_body->isActive();
}

void Rigidbody::WakeUp() {
    if (!_isKinematic) _body->activate(true);
}

void Rigidbody::Reflect(Reflector& r) {
    r.Field("_mass", _mass);
    r.Field("_drag", _drag);
    r.Field("_angularDrag", _angularDrag);
    r.Field("_useGravity", _useGravity);
    r.Field("_isKinematic", _isKinematic);
    r.Field("_constraints", _constraints);
    // Writing ends here; the checks and updates below concern only values just read.
    if (!r.reading()) return;
    // Unlike SetMass, which raises a bad value to the minimum, loading reports it and falls back
    // to 1. NaN is caught too.
    if (!(_mass >= MinMass)) {
        r.ReportError("_mass",
                      "expected a mass above 0, got " + std::to_string(_mass) + "; using 1");
        _mass = 1.0f;
    }
    if (!(_drag >= 0)) {
        r.ReportError("_drag", "expected 0 or more, got " + std::to_string(_drag));
        _drag = 0;
    }
    if (!(_angularDrag >= 0)) {
        r.ReportError("_angularDrag", "expected 0 or more, got " + std::to_string(_angularDrag));
        _angularDrag = 0.05f;
    }
    ApplyDamping();
    ApplyFactors();
    // The former kind has been overwritten by now, so this runs whether or not it changed.
    if (_world)
        _world->BodyKindChanged(*this);
    else
        ApplyMass();
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(engine()).AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::ApplyMass() {
    btRigidBody& body = *_body;
    if (_isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (_shapeInUse == _compound.get() && _compound->getNumChildShapes() == 0) {
            // No shape: the inertia of a small ball, so torques still turn the body.
            inertia.setValue(0.1f * _mass, 0.1f * _mass, 0.1f * _mass);
        } else {
            _shapeInUse->calculateLocalInertia(_mass, inertia);
        }
        // A shape scaled to almost nothing must not spin infinitely fast.
        const float least = 1e-6f * _mass;
        // The floor also keeps out 0, which Bullet reads as an axis that cannot turn. For mass 10
        // each axis gets at least 1e-5.
        inertia.setValue(std::max(inertia.x(), least), std::max(inertia.y(), least),
                         std::max(inertia.z(), least));
        body.setMassProps(_mass, inertia);
    }
    // Bullet marks a body without mass as static; a kinematic body is not static, so it
    // stays in the simulation's list of moving bodies and can fall asleep when left alone.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (_isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // This must follow setMassProps, which sets or clears the static flag itself according to the
    // mass.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    // Bullet stores gravity as a force, acceleration times mass, so a new mass needs it set again.
    ApplyGravity();
}

void Rigidbody::ApplyDamping() {
    _body->setDamping(BulletDamping(_drag), BulletDamping(_angularDrag));
}

void Rigidbody::ApplyFactors() {
    auto free = [this](RigidbodyConstraints flag) {
        // A factor of 0 cancels what forces and contacts would add along that axis; 1 lets it
        // through.
        return HasFlags(_constraints, flag) ? 0.f : 1.f;
    };
    _body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                     free(RigidbodyConstraints::FreezePositionY),
                                     free(RigidbodyConstraints::FreezePositionZ)));
    _body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                      free(RigidbodyConstraints::FreezeRotationY),
                                      free(RigidbodyConstraints::FreezeRotationZ)));
}

void Rigidbody::ApplyGravity() {
    btRigidBody& body = *_body;
    const Vector3 gravity = _world ? _world->gravity() : Vector3(0, PhysicsTuning::Gravity, 0);
    if (_useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity));
    } else {
        // Without this flag Bullet would give the body the world's gravity again when it is added
        // to the world, undoing the zero below.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

Vector3 Rigidbody::MaskLinear(const Vector3& v) const {
    // The axes are the world's, not the body's: with Y frozen, (1, 2, 3) becomes (1, 0, 3).
    return {HasFlags(_constraints, RigidbodyConstraints::FreezePositionX) ? 0 : v.x,
            HasFlags(_constraints, RigidbodyConstraints::FreezePositionY) ? 0 : v.y,
            HasFlags(_constraints, RigidbodyConstraints::FreezePositionZ) ? 0 : v.z};
}

Vector3 Rigidbody::MaskAngular(const Vector3& v) const {
    return {HasFlags(_constraints, RigidbodyConstraints::FreezeRotationX) ? 0 : v.x,
            HasFlags(_constraints, RigidbodyConstraints::FreezeRotationY) ? 0 : v.y,
            HasFlags(_constraints, RigidbodyConstraints::FreezeRotationZ) ? 0 : v.z};
}

}  // namespace engine
