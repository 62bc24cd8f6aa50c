#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactPoint.h"

class btCollisionDispatcher;
class btCollisionObject;
class btPersistentManifold;

namespace engine {

class Collider;

// Turns Bullet's contact manifolds into enter / stay / exit events per pair of colliders:
// after each step it compares the pairs that touch (from a point of negative distance, or
// one the solver pushed at, on)
// with the pairs that touched after the step before, and delivers the difference to the
// components of both sides. A pair whose bodies are all asleep reports no stays, since
// nothing changes between them; its enter and exit still come.
//
// A pair of two colliders at rest (PhysicsWorld::RestApart: a resting brick in a static trigger)
// has no pair in Bullet at all. Its contact is kept aside, out of the steps' walks, until
// either side wakes, moves or leaves (Revive, Forget); it then goes on or ends as any other.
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
    // The collider may no longer be at rest: its contacts kept aside are looked at again
    // from the next scan.
    void Revive(const Collider& collider);
    // The pairs in contact each step looks at: all but those kept aside.
    int watchedCount() const { return static_cast<int>(_touching.size()); }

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
        bool parked;  // both sides came to rest: it leaves the list for _parked
        Phase phase;
        std::uint32_t firstPoint;
        std::uint32_t pointCount;
        // Where Bullet keeps the pair, to tell a resting pair that Bullet skipped from one
        // that came apart: the manifold and its place in the dispatcher's list when last
        // seen (a lookup by place, which holds unless manifolds were released meanwhile).
        const btPersistentManifold* manifold;
        int manifoldIndex;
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
        bool pushed;    // the step's solver pushed at one of its points
        std::uint32_t firstPoint;
        std::uint32_t pointCount;
        const btPersistentManifold* manifold;
        int manifoldIndex;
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

    struct Order {
        std::uint64_t key;
        std::uint32_t index;
    };

    void SortFound();
    void Begin(const Found& found);
    // A found pair kept aside goes on (Bullet paired it again without a revive); returns
    // whether it was kept aside.
    bool TakeParked(const Found& found);
    // A pair that touched before goes on: it stays, with what this step found of it.
    static void GoOn(Touch& touch, const Found& found);
    void Park();
    void Unpark();
    static void CountParked(Touch& touch, int change);
    bool StillResting(Touch& touch, const btCollisionDispatcher& dispatcher);
    bool IsLiveManifold(const Touch& touch, const btCollisionDispatcher& dispatcher);
    void DeliverExits(std::vector<Exit>& exits);
    void DeliverSide(Collider& self, Collider& other, bool trigger, int phase,
                     const Ref<Collider>& selfRef, const Ref<Collider>& otherRef,
                     const Touch* touch, bool selfIsA);
    static bool Involves(std::uint64_t key, const Collider& collider);
    // Whether a component of the collider's object, or of the object carrying its body,
    // has the hook.
    static bool Listens(const Collider& collider, ContactHook hook);
    static bool Awake(const Collider& collider);

    // The pairs in contact, sorted by key. A step changes them in place; only a step where
    // pairs begin or end builds the list again (into _next, the buffers swapping).
    std::vector<Touch> _touching;
    std::vector<Touch> _next;
    std::vector<Touch> _begun;  // pairs that begin this step, in key order
    // The pairs kept aside while both sides rest, sorted by key, and the buffers that move
    // pairs in and out of it.
    std::vector<Touch> _parked;
    std::vector<Touch> _moving;
    std::vector<std::uint32_t> _reviveIds;  // of colliders revived since the last scan
    std::vector<Found> _found;
    std::vector<Found> _sorted;  // the buffer SortFound puts the pairs in order into
    std::vector<Order> _order;
    std::vector<Point> _points;
    // Every manifold of the step, sorted; gathered only when a place lookup missed.
    std::vector<const btPersistentManifold*> _live;
    bool _liveGathered = false;
    std::vector<std::uint32_t> _enters;  // the touches a delivery may tell of an enter
    std::vector<std::uint32_t> _stays;   // and of a stay
    std::vector<Exit> _exits;            // pairs that came apart in the step
    std::vector<Exit> _leftExits;        // pairs of colliders that left the simulation
    std::vector<ContactPoint> _contactBuffer;
};

}  // namespace engine
