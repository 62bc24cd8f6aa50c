#pragma once

#include <utility>
#include <vector>

#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A solid contact as one side sees it: what it touched and where. Handed to
// OnCollisionEnter/Stay/Exit; an exit carries no contact points.
struct Collision {
public:
    Collision(Collider& collider, Rigidbody* rigidbody, std::vector<ContactPoint> contacts)
        : _collider(&collider), _rigidbody(rigidbody), _contacts(std::move(contacts)) {}

    // The other collider, and the rigid body it belongs to (none for a static collider).
    Collider* collider() const { return _collider; }
    Rigidbody* rigidbody() const { return _rigidbody; }
    // The other body's object when there is a body, else the other collider's object.
    GameObject& gameObject() const;
    Transform& transform() const;

    const std::vector<ContactPoint>& contacts() const { return _contacts; }
    int contactCount() const { return static_cast<int>(_contacts.size()); }
    const ContactPoint& GetContact(int index) const { return _contacts.at(index); }

private:
    friend class ContactTracker;  // lends its buffer of points from one collision to the next

    Collider* _collider;
    Rigidbody* _rigidbody;
    std::vector<ContactPoint> _contacts;
};

}  // namespace engine
