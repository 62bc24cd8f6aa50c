#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactPoint.h"

class btCollisionDispatcher;
class btCollisionObject;
class btPersistentManifold;

namespace engine {

class Collider;

// Turns Bullet's contact manifolds into enter / stay / exit events per pair of colliders:
// after each step it compares the pairs that touch (from a point of negative distance on)
// with the pairs that touched after the step before, and delivers the difference to the
// components of both sides. A pair whose bodies are all asleep reports no stays, since
// nothing changes between them; its enter and exit still come.
class ContactTracker {
public:
    // Reads the manifolds of the step just taken and works out its events.
    void Scan(btCollisionDispatcher& dispatcher);
    // Delivers the events: first the exits of colliders that left the simulation, then the
    // exits, enters and stays of the step.
    void Deliver();
    // A collider leaves the simulation: its pairs end. The exits are delivered with the next
    // step's events, or at once when the collider is being destroyed (it will be gone by
    // then). Without `deliver` they are dropped (a collider torn down without OnDisable).
    void Forget(Collider& collider, bool deliver = true);

private:
    enum class Phase : std::uint8_t { Enter, Stay };

    // A pair in contact. Its handles live as long as the contact, so a step only takes
    // new handles for the pairs that begin.
    struct Touch {
        std::uint64_t key;  // the ids of the two colliders, lower first
        Ref<Collider> a;    // the lower id
        Ref<Collider> b;
        bool trigger;
        bool ended;   // its collider left the simulation while the step's events ran
        bool asleep;  // no body on either side is awake: a stay is not reported
        Phase phase;
        std::uint32_t firstPoint;
        std::uint32_t pointCount;
        // Where Bullet keeps the pair, to tell a resting pair that Bullet skipped from one
        // that came apart.
        const btPersistentManifold* manifold;
        const btCollisionObject* object0;
        const btCollisionObject* object1;
    };
    // A pair found in this step's manifolds.
    struct Found {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        bool asleep;
        float nearest;  // the smallest separation of its points
        std::uint32_t firstPoint;
        std::uint32_t pointCount;
        const btPersistentManifold* manifold;
    };
    struct Point {
        Vector3 position;
        Vector3 normal;  // from b towards a
        float separation;
    };
    struct Exit {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger;
    };

    void Begin(const Found& found);
    bool StillResting(const Touch& touch) const;
    void DeliverExits(std::vector<Exit>& exits);
    void DeliverSide(Collider& self, Collider& other, bool trigger, int phase,
                     const Ref<Collider>& selfRef, const Ref<Collider>& otherRef,
                     const Touch* touch, bool selfIsA);
    static bool Involves(std::uint64_t key, const Collider& collider);
    static bool Awake(const Collider& collider);

    std::vector<Touch> _touching;  // sorted by key
    std::vector<Touch> _next;
    std::vector<Found> _found;
    std::vector<Point> _points;
    std::vector<const btPersistentManifold*> _resting;  // skipped this step, sorted
    std::vector<Exit> _exits;                           // pairs that came apart in the step
    std::vector<Exit> _leftExits;  // pairs of colliders that left the simulation
    std::vector<ContactPoint> _contactBuffer;
};

}  // namespace engine
