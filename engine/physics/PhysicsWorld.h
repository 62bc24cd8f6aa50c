#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TransformFlags.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Pose.h"

class btBroadphaseInterface;
struct btBroadphaseProxy;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Collider;
class Engine;
class GameObject;
class IslandSolver;
class PairFilter;
class RaycastHit;
class Rigidbody;

// The physics of one engine, on a Bullet world. Each fixed step (0.02 s, after the
// components' FixedUpdate) it brings in the colliders and bodies enabled since the last
// step, pushes the transforms that code moved, steps Bullet, writes the dynamic bodies back
// into their transforms and reports the contacts that began, went on or ended.
class PhysicsWorld : public EngineSystem {
public:
    // The engine's physics, added to the engine on first use.
    static PhysicsWorld& Of(Engine& engine);

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float step) override;

    Vector3 gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity);

    // Brings the simulation up to date with the scene now; queries do this themselves.
    void SyncTransforms();

    // The colliders that overlap a sphere, on the layers of the mask, written into
    // `results` (which keeps its size) in the order they joined the simulation; returns how
    // many were written.
    int OverlapSphere(const Vector3& centre, float radius, std::vector<Collider*>& results,
                      int layerMask);
    // The nearest collider on the layers of the mask that a ray meets within maxDistance.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance, int layerMask);

    // The bodies Bullet moves through its own loops each step: the dynamic ones and the
    // kinematic ones not at rest. A kinematic body at rest is held as a static object.
    int steppedBodyCount() const;
    // What each step walks through besides: Bullet's objects, the pairs its broadphase
    // keeps, and the contacts looked at after the step. Pieces at rest in a static trigger
    // count in none of them.
    struct StepLoad {
        int objects = 0;
        int pairs = 0;
        int contacts = 0;
    };
    StepLoad stepLoad() const;

    Engine& engine() const { return _engine; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class ContactTracker;

    // Registration, from the components' OnEnable / OnDisable and setters.
    void AddCollider(Collider& collider);
    // `deliverExits` is false only for a collider torn down without OnDisable.
    void RemoveCollider(Collider& collider, bool deliverExits = true);
    void RefitCollider(Collider& collider);
    // The collider leaves Bullet and joins again at the next sync (trigger flag or shape
    // kind changed); with `dropShape` its shape is made anew.
    void RehomeCollider(Collider& collider, bool dropShape);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyKindChanged(Rigidbody& body);

    void Flush();
    void Push();
    void Pull();

    void Home(Collider& collider);
    // Takes the collider out of Bullet; a body it was part of is rebuilt unless it is
    // leaving itself.
    void Unhome(Collider& collider, bool rebuildBody = true);
    void InsertStandalone(Collider& collider);
    void PlaceStandalone(Collider& collider, const Pose& pose);
    void WatchStatic(Collider& collider);
    void UnwatchStatic(Collider& collider);
    void InsertBody(Rigidbody& body);
    void ExtractBody(Rigidbody& body);
    void PlaceBody(Rigidbody& body, const Pose& pose);
    void RebuildShape(Rigidbody& body, const Pose& pose);
    void MarkShapeDirty(Rigidbody& body);
    void ForgetContactPoints(const btCollisionObject& object);
    int GroupOf(const Collider& collider) const;
    int GroupOf(const Rigidbody& body) const;
    static Rigidbody* FindBody(const Collider& collider);
    // A pair Bullet would look at but leaves out while both sides rest (PairFilter): a part
    // of a kinematic body held at rest, and a static trigger nothing has moved.
    static bool RestApart(const Collider& a, const Collider& b);
    static Collider* ColliderAt(const btCollisionObject* object, int childIndex);

    Engine& _engine;
    Vector3 _gravity;

    // Bullet's parts, in the order they must be made (and the reverse of their end).
    std::unique_ptr<PairFilter> _filter;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<IslandSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;

    // What Push reads to tell, without touching the body itself, that nothing has moved it
    // since the last sync: the local values of its transform, and whether its parent moved.
    struct Watch {
        // What the quick test reads, together.
        const GameObject* object = nullptr;
        Pose local;                 // the transform's local values at the last sync
        bool dynamic = false;       // in Bullet and not kinematic: pulled after each step
        std::uint32_t changes = 0;  // the transform's change count at the last sync
        Rigidbody* body = nullptr;
        const GameObject* parent = nullptr;  // the parent at the last sync
    };
    // What the quick test of a push reads, kept apart from the rest of a watch (at the same
    // slot) so that a push over bodies at rest reads a few bytes of each.
    struct Hot {
        int parentWatch = -1;  // the parent's entry in _parentWatches
        bool quick = false;    // in Bullet, one shape on its own object, no followers, no move
        bool recheck = false;  // synced between pushes under a parent: look again
        // The transform raises this slot's flag in _moved when it changes: an unmoved body
        // is then told without touching its transform or its object.
        bool flagged = false;
        // A kinematic body woken by a move or a change: once a step has seen it where it
        // stays, it sleeps until it moves again, so a piece at rest costs the step nothing.
        bool nap = false;
        // Asleep and held in Bullet as a static object, out of its list of moving bodies.
        bool held = false;
        std::uint32_t wokeAt = 0;     // the step count when it woke: it naps after a later one
        std::uint64_t visitedAt = 0;  // the push that last looked at it
        // Looked at on every push, whatever the flags say: not flagged, not quick, to be
        // checked again, or waiting to nap.
        bool Attends() const { return !flagged || !quick || recheck || nap; }
    };
    Hot& HotOf(const Watch& watch) { return _hot[&watch - _watches.data()]; }
    // The parents of bodies, each looked at once per push however many children it has
    // (the bricks of a wall): its world pose and its children when it was last looked at.
    struct ParentWatch {
        const GameObject* key = nullptr;  // as filed in _parentWatchOf
        Ref<GameObject> ref;
        Pose pose;
        std::vector<const GameObject*> children;
        std::uint64_t seenAt = 0;
        // The change counts of the parent and those above it when it was last looked at:
        // while they hold, neither its place nor its children changed.
        std::vector<std::pair<const GameObject*, std::uint32_t>> chain;
        std::vector<int> slots;  // of the bodies below it, to look at when it moved
        bool moved = true;
        int users = 0;
    };
    ParentWatch* AttachParent(Watch& watch, const GameObject& parent);
    void LookAt(ParentWatch& parent);
    void LeaveParent(Watch& watch);
    // Notes the transform's local values after a sync; `inPush` when the sync came from a
    // push (which also brought the parent's entry up to date).
    void Remember(Rigidbody& body, bool inPush);
    void RefreshWatch(Rigidbody& body);
    void PushBody(Rigidbody& body, const Pose& pose);
    void PushSlot(std::size_t slot);
    // A push looks at the slots raised, those below a parent that moved and those that
    // attend every push; the list of the last is made again when one of them changes.
    void AttendChanged() { _attendDirty = true; }
    // Wakes a body in Bullet; a kinematic one is marked to sleep again once it rests.
    void Wake(Rigidbody& body);
    void Nap(Watch& watch);
    // A kinematic body at rest turns static in Bullet, out of its lists of moving bodies and
    // of all objects, which Bullet's loops then skip; it turns kinematic again before
    // anything moves it, changes its kind or shape, or takes it out. Its broadphase entry
    // stays, so queries find it, and so do its manifolds with bodies that move, so those
    // contacts go on. Its pairs with objects at rest go (PairFilter): the tracker keeps
    // those contacts aside. Let go, it is paired with them again unless `pairAgain` is false
    // (the world is going).
    void Hold(Rigidbody& body);
    void Unhold(Rigidbody& body, bool pairAgain = true);
    // The broadphase entries near an object, into _neighbours.
    void Neighbours(const btCollisionObject& object);
    // Adds the pairs the filter allows between an object and those near it, which Bullet
    // only looks for when the object's bounds move.
    void PairAgain(btCollisionObject& object);
    void UnpairResting(btCollisionObject& object);
    // Takes the bodies held since the last call out of Bullet's lists, in one pass each.
    void DropHeld();

    std::vector<Collider*> _colliders;  // registered, in any home
    std::vector<Collider*> _statics;    // standalone and without a body, at their static slot
    TransformFlags _staticMoved;        // raised by the statics' transforms, by static slot
    std::vector<std::uint8_t> _staticFlagged;  // the static's transform raises its flag
    // A static below a parent: the transforms from it up to its root and their change
    // counts when its pose was last worked out. While they hold, the pose has not changed,
    // and the push spares the walk that composes it.
    struct ChainStamp {
        static constexpr int MaxDepth = 8;
        const Transform* links[MaxDepth] = {};
        std::uint32_t changes[MaxDepth] = {};
        int depth = 0;  // 0: no stamp
        bool Holds(const Transform& t) const;
        void Take(const Transform& t);
    };
    std::vector<ChainStamp> _staticStamps;  // at the static slots
    std::vector<Watch> _watches;            // one per registered body, at the body's slot
    std::vector<Hot> _hot;                  // at the same slots
    TransformFlags _moved;                  // raised by the watched transforms, by body slot
    std::vector<Rigidbody*> _dynamic;       // the watched bodies that are dynamic, for Pull
    bool _dynamicChanged = false;
    std::vector<ParentWatch> _parentWatches;
    std::vector<int> _freeParentWatches;
    std::unordered_map<const GameObject*, int> _parentWatchOf;
    std::uint64_t _pushCount = 0;
    std::vector<int> _attend;
    std::vector<btRigidBody*> _holding;  // held, still in Bullet's list until DropHeld
    std::vector<btBroadphaseProxy*> _neighbours;
    bool _attendDirty = true;
    std::vector<int> _visit;
    std::vector<int> _merged;  // where a push merges the slots it visits into order
    std::vector<int> _raisedSlots;
    std::uint32_t _stepCount = 0;
    std::vector<Collider*> _pendingColliders;
    std::vector<Rigidbody*> _pendingBodies;
    std::vector<Rigidbody*> _dirtyBodies;
    std::uint32_t _nextColliderId = 1;
    std::uint32_t _nextBodySerial = 1;
    ContactTracker _contacts;
};

}  // namespace engine
