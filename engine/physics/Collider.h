#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Pose.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// The shape an object occupies in the physics. A collider belongs to the nearest enabled
// Rigidbody on its object or up its parents and moves with it; without one it is static.
// A trigger only reports what enters it; a solid collider also pushes back. The object's
// layer (0..31) is the collider's layer for queries.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Offset of the shape from the object's origin, in the object's own (scaled) space.
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& center);
    // The body this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();

    // What each shape kind supplies: its Bullet shape, sized to the object's scale
    // (absolute values per axis), and its volume at that scale.
    virtual std::unique_ptr<btCollisionShape> MakeShape() const = 0;
    virtual void FitShape(btCollisionShape& shape, const Vector3& scale) const = 0;
    virtual float Volume(const Vector3& scale) const = 0;

    // The size changed: the shape is refitted in place.
    void GeometryChanged();
    // The kind of shape changed: the collider leaves the simulation and joins it again
    // (contacts carry on).
    void ShapeKindChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class ContactTracker;

    enum class Home { None, Standalone, BodyPart };

    btCollisionShape& Shape();
    // Sizes the shape for the object's lossy scale.
    void Refit(const Vector3& lossyScale);
    // The collider's frame in the world for an object pose: the pose moved by the centre.
    Vector3 FramePosition(const Pose& pose) const;

    bool _isTrigger = false;
    Vector3 _center{0, 0, 0};

    // Simulation state, owned by PhysicsWorld while the collider is registered.
    PhysicsWorld* _world = nullptr;
    Home _home = Home::None;
    bool _pending = false;
    Rigidbody* _body = nullptr;  // the body it is a part of, or the body a trigger follows
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // for static colliders and triggers
    std::uint32_t _id = 0;
    int _slot = -1;
    int _staticSlot = -1;
    // Contacts of this collider the tracker keeps aside while both sides rest.
    std::uint32_t _parkedTouches = 0;
    // Pose of the collider's object at the last sync: in the world for a static collider,
    // in its body's frame for a part or a trigger that follows a body.
    Pose _synced;
};

}  // namespace engine
