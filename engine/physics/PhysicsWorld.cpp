#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/IslandSolver.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// What a Bullet object's user pointer points at, kept in its user index. The second user
// index holds the serial of the body it belongs to (0 for static colliders).
constexpr int ColliderObject = 1;
constexpr int BodyObject = 2;

// Rays longer than this lose too much precision in Bullet's hit fraction; a longer reach is
// cut to it, and the hit is measured again on a short ray.
constexpr float LongRay = 1000.0f;
constexpr float MaxRay = 1e6f;

bool OnLayers(const Collider& collider, int layerMask) {
    const int layer = collider.gameObject().layer() & 31;
    return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* world = engine.GetSystem<PhysicsWorld>()) return *world;
    return engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
}

PhysicsWorld::PhysicsWorld(Engine& engine)
    : _engine(engine), _gravity(0, PhysicsTuning::Gravity, 0) {
    _filter = std::make_unique<PairFilter>();
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // The tree of objects that stay put (the level, and pieces at rest) is built as they
    // arrive and hardly changes after; Bullet would still rework one per cent of its leaves
    // every step, a cost that grows with every resting brick. One leaf a step keeps it tidy.
    broadphase->m_fupdates = 0;
    _broadphase = std::move(broadphase);
    _solver = std::make_unique<IslandSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _configuration.get());
    _world->setGravity(ToBt(_gravity));
    _world->getSolverInfo().m_numIterations = PhysicsTuning::SolverIterations;
    // Each island goes to the solver on its own, so that the iterations its bodies ask for
    // apply to it alone (batching small islands together only saves a call each).
    _world->getSolverInfo().m_minimumSolverBatchSize = 1;
    // Resting and static objects keep their bounds; whatever this world moves, it updates.
    _world->setForceUpdateAllAabbs(false);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world forget it; Bullet's objects leave it first.
    for (Collider* c : _colliders) {
        if (c->_home == Collider::Home::Standalone && !c->_body && c->_staticSlot >= 0)
            UnwatchStatic(*c);
        if (c->_home == Collider::Home::Standalone) _world->removeCollisionObject(c->_object.get());
        c->_home = Collider::Home::None;
        c->_body = nullptr;
        c->_pending = false;
        c->_world = nullptr;
        c->_slot = -1;
        c->_staticSlot = -1;
        c->_parkedTouches = 0;
    }
    for (Watch& w : _watches) {
        Rigidbody* b = w.body;
        Unhold(*b, false);
        _moved.Unwatch(b->transform(), b->_slot);
        if (b->_inserted) _world->removeRigidBody(b->_body.get());
        btCompoundShape& compound = *b->_compound;
        while (compound.getNumChildShapes() > 0)
            compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        b->_body->setCollisionShape(&compound);
        b->_shapeInUse = &compound;
        b->_parts.clear();
        b->_shapeOrder.clear();
        b->_followers.clear();
        b->_inserted = false;
        b->_pending = false;
        b->_shapeDirty = false;
        b->_world = nullptr;
        b->_slot = -1;
    }
}

void PhysicsWorld::FixedStep(float step) {
    Flush();
    Push();
    _world->stepSimulation(step, 0, step);
    ++_stepCount;
    Pull();
    _contacts.Scan(*_dispatcher);
    _contacts.Deliver();
}

int PhysicsWorld::steppedBodyCount() const {
    return _world->getNonStaticRigidBodies().size();
}

PhysicsWorld::StepLoad PhysicsWorld::stepLoad() const {
    StepLoad load;
    load.objects = _world->getNumCollisionObjects();
    load.pairs = _broadphase->getOverlappingPairCache()->getNumOverlappingPairs();
    load.contacts = _contacts.watchedCount();
    return load;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
    for (Watch& w : _watches) w.body->ApplyGravity();
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    Push();
}

// ---------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::AddCollider(Collider& c) {
    if (c._world == this) return;
    c._world = this;
    if (c._id == 0) c._id = _nextColliderId++;
    c._slot = static_cast<int>(_colliders.size());
    _colliders.push_back(&c);
    c._pending = true;
    _pendingColliders.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool deliverExits) {
    if (c._world != this) return;
    if (c._pending) {
        EraseValue(_pendingColliders, &c);
        c._pending = false;
    }
    Unhome(c);
    Collider* last = _colliders.back();
    _colliders[c._slot] = last;
    last->_slot = c._slot;
    _colliders.pop_back();
    c._slot = -1;
    c._world = nullptr;
    // Last: exits delivered now may run code that changes the world.
    _contacts.Forget(c, deliverExits);
}

void PhysicsWorld::RefitCollider(Collider& c) {
    if (c._home == Collider::Home::Standalone) {
        c.Refit(c._synced.Scale);
        PlaceStandalone(c, c._body ? Pose::Compose(c._body->_synced, c._synced) : c._synced);
        ForgetContactPoints(*c._object);
    } else if (c._home == Collider::Home::BodyPart) {
        MarkShapeDirty(*c._body);
    }
}

void PhysicsWorld::RehomeCollider(Collider& c, bool dropShape) {
    if (!c._pending) {
        Unhome(c);
        c._pending = true;
        _pendingColliders.push_back(&c);
    }
    if (dropShape) c._shape.reset();
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b._world == this) return;
    b._world = this;
    if (b._serial == 0) b._serial = _nextBodySerial++;
    b._slot = static_cast<int>(_watches.size());
    _watches.push_back(Watch{});
    _hot.push_back(Hot{});
    _watches.back().body = &b;
    _watches.back().object = &b.gameObject();
    _hot.back().flagged = _moved.Watch(b.transform(), b._slot);
    AttendChanged();
    b._pending = true;
    _pendingBodies.push_back(&b);
    b.ApplyGravity();
    // Colliders already in the simulation below it now belong to it.
    for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>()) {
        if (c->_world != this || c->_pending || FindBody(*c) != &b) continue;
        Unhome(*c);
        c->_pending = true;
        _pendingColliders.push_back(c);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b._world != this) return;
    if (b._pending) {
        EraseValue(_pendingBodies, &b);
        b._pending = false;
    }
    if (b._shapeDirty) {
        EraseValue(_dirtyBodies, &b);
        b._shapeDirty = false;
    }
    ExtractBody(b);
    // Its colliders stay in the simulation: from the next sync they are static, or parts of
    // a body further up.
    for (Collider* c : b._parts) {
        c->_home = Collider::Home::None;
        c->_body = nullptr;
        c->_pending = true;
        _pendingColliders.push_back(c);
    }
    for (Collider* f : b._followers) {
        _world->removeCollisionObject(f->_object.get());
        f->_home = Collider::Home::None;
        f->_body = nullptr;
        f->_pending = true;
        _pendingColliders.push_back(f);
    }
    b._parts.clear();
    b._followers.clear();
    b._shapeOrder.clear();
    btCompoundShape& compound = *b._compound;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    b._body->setCollisionShape(&compound);
    b._shapeInUse = &compound;
    b._massCentre = Vector3(0);
    b.ApplyMass();

    LeaveParent(_watches[b._slot]);
    _moved.Unwatch(b.transform(), b._slot);
    Watch& last = _watches.back();
    if (_hot.back().flagged) _moved.Unwatch(last.body->transform(), last.body->_slot);
    _watches[b._slot] = last;
    _hot[b._slot] = _hot.back();
    Watch& moved = _watches[b._slot];
    moved.body->_slot = b._slot;
    Hot& movedHot = _hot[b._slot];
    if (movedHot.flagged) movedHot.flagged = _moved.Watch(moved.body->transform(), b._slot);
    if (movedHot.parentWatch >= 0 && &moved != &last) {
        auto& slots = _parentWatches[movedHot.parentWatch].slots;
        std::replace(slots.begin(), slots.end(), static_cast<int>(_watches.size()) - 1, b._slot);
    }
    _watches.pop_back();
    _hot.pop_back();
    AttendChanged();
    _dynamicChanged = true;
    b._slot = -1;
    b._world = nullptr;
}

void PhysicsWorld::BodyKindChanged(Rigidbody& b) {
    btRigidBody& body = *b._body;
    const bool inserted = b._inserted;
    Unhold(b);
    // The broadphase category and Bullet's lists of moving bodies follow the kind, so the
    // body leaves the world and joins it again. Its contacts carry on.
    if (inserted) _world->removeRigidBody(&body);
    b.ApplyMass();
    if (!b._isKinematic) {
        body.setInterpolationWorldTransform(body.getWorldTransform());
        // A kinematic body left alone fell asleep with the speed it last had; it has no
        // motion to carry on.
        if (!body.isActive()) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    RefreshWatch(b);
    if (!inserted) return;
    _world->addRigidBody(&body, GroupOf(b), -1);
    b.ApplyGravity();
    Wake(b);
    for (Collider* f : b._followers) {
        _world->removeCollisionObject(f->_object.get());
        _world->addCollisionObject(f->_object.get(), GroupOf(*f), -1);
    }
}

// ---------------------------------------------------------------------------------------
// Syncing with Bullet

void PhysicsWorld::Flush() {
    // Bodies first, so the colliders that join with them find them in place.
    if (!_pendingBodies.empty()) {
        std::vector<Rigidbody*> bodies;
        bodies.swap(_pendingBodies);
        for (Rigidbody* b : bodies) {
            b->_pending = false;
            InsertBody(*b);
        }
    }
    if (!_pendingColliders.empty()) {
        std::vector<Collider*> colliders;
        colliders.swap(_pendingColliders);
        for (Collider* c : colliders) {
            c->_pending = false;
            Home(*c);
        }
    }
    if (!_dirtyBodies.empty()) {
        std::vector<Rigidbody*> dirty;
        dirty.swap(_dirtyBodies);
        for (Rigidbody* b : dirty) {
            b->_shapeDirty = false;
            RebuildShape(*b, Pose::Of(b->transform()));
        }
    }
}

void PhysicsWorld::Push() {
    ++_pushCount;
    // Nothing in here adds or removes bodies. Reading a body's transform is what costs (the
    // step in between has pushed it out of the caches), so an unmoved body costs that read
    // and no more: a child learns from its parent's entry whether the parent moved or lost
    // or gained children, instead of reading its own parent link.
    // Only the bodies that may have changed are looked at: those whose transform raised its
    // flag, those below a parent that moved or changed its children, and the few that
    // attend every push. In slot order, as a walk over all of them would go.
    const std::size_t count = _watches.size();
    _visit.clear();
    if (_attendDirty) {
        _attendDirty = false;
        _attend.clear();
        for (std::size_t i = 0; i < count; ++i)
            if (_hot[i].Attends()) _attend.push_back(static_cast<int>(i));
    }
    auto visit = [&](int slot) {
        if (slot < 0 || static_cast<std::size_t>(slot) >= count) return;
        Hot& h = _hot[slot];
        if (h.visitedAt == _pushCount) return;
        h.visitedAt = _pushCount;
        _visit.push_back(slot);
    };
    for (int slot : _attend) visit(slot);
    const std::size_t attended = _visit.size();  // in slot order already
    _moved.TakeRaised(_raisedSlots);
    for (int slot : _raisedSlots)
        if (static_cast<std::size_t>(slot) < count && _moved.Raised(slot)) visit(slot);
    for (ParentWatch& p : _parentWatches) {
        if (p.users == 0) continue;
        LookAt(p);
        if (p.moved)
            for (int slot : p.slots) visit(slot);
    }
    // Only the slots added after those that attend need sorting; the two runs then merge.
    const auto more = _visit.begin() + static_cast<std::ptrdiff_t>(attended);
    std::sort(more, _visit.end());
    if (attended > 0 && more != _visit.end() && *more < *(more - 1)) {
        _merged.clear();
        std::merge(_visit.begin(), more, more, _visit.end(), std::back_inserter(_merged));
        _visit.swap(_merged);
    }
    for (int slot : _visit) PushSlot(static_cast<std::size_t>(slot));
    _staticMoved.TakeRaised(_raisedSlots);  // the walk below reads the flags themselves
    for (std::size_t i = 0; i < _statics.size(); ++i) {
        if (_staticFlagged[i] && !_staticMoved.Raised(static_cast<int>(i))) continue;
        Collider* c = _statics[i];
        if (_staticFlagged[i]) {
            _staticMoved.Lower(static_cast<int>(i));
            // A root raises its flag when it gains a parent; below one, its place follows
            // the parents, which the flag does not see.
            if (c->gameObject().parent()) UnwatchStatic(*c);
        }
        const Transform& t = c->transform();
        const GameObject* parent = t.gameObject().parent();
        if (parent && _staticStamps[i].Holds(t)) continue;
        const Pose pose = parent ? Pose::Of(t) : Pose::Local(t);
        if (parent) _staticStamps[i].Take(t);
        if (pose.SameBits(c->_synced)) continue;
        const bool resized = pose.Scale != c->_synced.Scale;
        if (resized) c->Refit(pose.Scale);
        c->_synced = pose;
        PlaceStandalone(*c, pose);
        if (resized) ForgetContactPoints(*c->_object);
    }
    DropHeld();
}

void PhysicsWorld::PushSlot(std::size_t i) {
    Hot& h = _hot[i];
    if (h.quick && !h.recheck && h.flagged && !_moved.Raised(static_cast<int>(i))) {
        // A new parent raises the flag too, so a root stays a root while it is down.
        bool still = true;
        if (h.parentWatch >= 0) {
            ParentWatch& p = _parentWatches[h.parentWatch];
            if (p.seenAt != _pushCount) LookAt(p);
            still = !p.moved;
        }
        if (still) {
            if (h.nap) Nap(_watches[i]);
            return;
        }
    }
    Watch& w = _watches[i];
    const Transform& t = w.object->transform();
    if (h.quick && !h.recheck && !h.flagged) {
        bool still = t.changeCount() == w.changes;
        if (h.parentWatch >= 0) {
            ParentWatch& p = _parentWatches[h.parentWatch];
            if (p.seenAt != _pushCount) LookAt(p);
            still = still && !p.moved;
        } else {
            still = still && !w.object->parent();
        }
        if (still) {
            if (h.nap) Nap(w);
            return;
        }
    }
    // Something may have changed: the careful way.
    const GameObject* parent = w.object->parent();
    ParentWatch* above = nullptr;
    if (parent) {
        above = h.parentWatch >= 0 ? &_parentWatches[h.parentWatch] : nullptr;
        if (!above || above->ref.Get() != parent) above = AttachParent(w, *parent);
        if (above->seenAt != _pushCount) LookAt(*above);
    } else {
        LeaveParent(w);
    }
    Rigidbody& b = *w.body;
    if (!b._inserted) return;
    if (b._moveTarget) {
        b.transform().SetPosition(*b._moveTarget);
        b._moveTarget.reset();
        RefreshWatch(b);
    }
    PushBody(b, above ? Pose::Child(above->pose, t) : Pose::Local(t));
}

PhysicsWorld::ParentWatch* PhysicsWorld::AttachParent(Watch& w, const GameObject& parent) {
    // Joined, or moved under another parent: the watch follows.
    LeaveParent(w);
    auto [it, added] = _parentWatchOf.try_emplace(&parent, -1);
    if (added) {
        if (!_freeParentWatches.empty()) {
            it->second = _freeParentWatches.back();
            _freeParentWatches.pop_back();
        } else {
            it->second = static_cast<int>(_parentWatches.size());
            _parentWatches.emplace_back();
        }
    }
    ParentWatch& p = _parentWatches[it->second];
    if (added || p.ref.Get() != &parent) {
        // A new entry, or one left by an object that died where this one now lives.
        const int users = added ? 0 : p.users;
        std::vector<int> slots = added ? std::vector<int>{} : std::move(p.slots);
        p = ParentWatch{};
        p.key = &parent;
        p.ref = Ref<GameObject>(const_cast<GameObject*>(&parent));
        p.users = users;
        p.slots = std::move(slots);
    }
    HotOf(w).parentWatch = it->second;
    ++p.users;
    p.slots.push_back(static_cast<int>(&w - _watches.data()));
    return &p;
}

void PhysicsWorld::LookAt(ParentWatch& p) {
    p.seenAt = _pushCount;
    const GameObject* parent = p.ref.Get();
    if (!parent) {
        // Gone: whoever still names it has moved elsewhere and takes the careful way.
        p.moved = true;
        p.chain.clear();
        return;
    }
    bool held = !p.chain.empty();
    std::size_t depth = 0;
    for (const GameObject* go = parent; go; go = go->parent(), ++depth) {
        const std::uint32_t changes = go->transform().changeCount();
        if (held && (depth >= p.chain.size() || p.chain[depth].first != go ||
                     p.chain[depth].second != changes))
            held = false;
        if (!held) {
            if (depth < p.chain.size())
                p.chain[depth] = {go, changes};
            else
                p.chain.emplace_back(go, changes);
        }
    }
    if (held && depth == p.chain.size()) {
        p.moved = false;
        return;
    }
    p.chain.resize(depth);
    // Any child that left or joined changes the list, and a child that left must be looked
    // at: the whole family takes the careful way then.
    const auto& children = parent->children();
    bool same = children.size() == p.children.size();
    for (std::size_t i = 0; same && i < children.size(); ++i)
        same = children[i].get() == p.children[i];
    if (!same) {
        p.children.resize(children.size());
        for (std::size_t i = 0; i < children.size(); ++i) p.children[i] = children[i].get();
    }
    const Pose now = Pose::Of(parent->transform());
    p.moved = !same || !now.SameBits(p.pose);
    p.pose = now;
}

void PhysicsWorld::LeaveParent(Watch& w) {
    Hot& h = HotOf(w);
    if (h.parentWatch < 0) return;
    ParentWatch& p = _parentWatches[h.parentWatch];
    std::erase(p.slots, static_cast<int>(&w - _watches.data()));
    if (--p.users == 0) {
        _parentWatchOf.erase(p.key);
        p = ParentWatch{};
        _freeParentWatches.push_back(h.parentWatch);
    }
    h.parentWatch = -1;
}

void PhysicsWorld::PushBody(Rigidbody& b, const Pose& pose) {
    const Transform& t = b.transform();
    bool reshape = pose.Scale != b._synced.Scale;
    for (std::size_t i = 0; !reshape && i < b._parts.size(); ++i) {
        const Collider& c = *b._parts[i];
        if (&c.gameObject() != &b.gameObject() &&
            !(Pose::Relative(c.transform(), t, pose.Scale) == c._synced))
            reshape = true;
    }
    const bool moved = pose.Position != b._synced.Position || pose.Rotation != b._synced.Rotation;
    if (reshape) {
        RebuildShape(b, pose);
    } else if (moved) {
        b._synced = pose;
        PlaceBody(b, pose);
    }
    if (reshape || moved)
        Wake(b);
    else if (_hot[b._slot].nap)
        Nap(_watches[b._slot]);
    Remember(b, true);
    for (Collider* f : b._followers) {
        const Pose relative = Pose::Relative(f->transform(), t, pose.Scale);
        if (!reshape && !moved && relative == f->_synced) continue;
        const bool resized = relative.Scale != f->_synced.Scale;
        if (resized) f->Refit(relative.Scale);
        f->_synced = relative;
        PlaceStandalone(*f, Pose::Compose(b._synced, relative));
        if (resized) ForgetContactPoints(*f->_object);
    }
}

void PhysicsWorld::Remember(Rigidbody& b, bool inPush) {
    Watch& w = _watches[b._slot];
    const Transform& t = b.transform();
    w.parent = t.gameObject().parent();
    w.local = Pose::Local(t);
    w.changes = t.changeCount();
    if (_hot[b._slot].flagged) _moved.Lower(b._slot);
    // Between pushes the parent's entry is not up to date: the body was placed for where
    // the parent stands now, which the next push may not see as a move.
    const bool recheck = !inPush && w.parent;
    if (recheck != _hot[b._slot].recheck) AttendChanged();
    _hot[b._slot].recheck = recheck;
}

void PhysicsWorld::Wake(Rigidbody& b) {
    Unhold(b);
    b._body->activate(true);
    if (b._isKinematic && b._slot >= 0) {
        if (!_hot[b._slot].nap) AttendChanged();
        _hot[b._slot].nap = true;
        _hot[b._slot].wokeAt = _stepCount;
    }
}

void PhysicsWorld::Nap(Watch& w) {
    Hot& h = HotOf(w);
    // A step must have seen it where it rests first: its contacts begin there.
    if (h.wokeAt == _stepCount) return;
    h.nap = false;
    AttendChanged();
    Rigidbody& b = *w.body;
    if (!b._isKinematic || !b._inserted) return;
    btRigidBody& body = *b._body;
    // At rest it has no speed: Bullet must not keep pushing with the last move's.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setActivationState(ISLAND_SLEEPING);
    Hold(b);
}

void PhysicsWorld::Hold(Rigidbody& b) {
    Hot& h = _hot[b._slot];
    if (h.held) return;
    h.held = true;
    btRigidBody& body = *b._body;
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                           btCollisionObject::CF_STATIC_OBJECT);
    _holding.push_back(&body);
}

void PhysicsWorld::Unhold(Rigidbody& b, bool pairAgain) {
    if (b._slot < 0 || !_hot[b._slot].held) return;
    _hot[b._slot].held = false;
    btRigidBody& body = *b._body;
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    // Held since the last drop, it is still in Bullet's list; otherwise it joins it again.
    if (auto it = std::find(_holding.begin(), _holding.end(), &body); it != _holding.end()) {
        _holding.erase(it);
    } else {
        _world->getNonStaticRigidBodies().push_back(&body);
        btCollisionObjectArray& objects = _world->getCollisionObjectArray();
        body.setWorldArrayIndex(objects.size());
        objects.push_back(&body);
        // Its pairs with objects at rest were dropped: it meets them again, and its contacts
        // with them are looked at again.
        if (pairAgain) PairAgain(body);
    }
    for (const Collider* c : b._parts) _contacts.Revive(*c);
}

void PhysicsWorld::Neighbours(const btCollisionObject& object) {
    struct Gather final : btBroadphaseAabbCallback {
        std::vector<btBroadphaseProxy*>* found = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            found->push_back(const_cast<btBroadphaseProxy*>(proxy));
            return true;
        }
    } gather;
    _neighbours.clear();
    gather.found = &_neighbours;
    // The broadphase pairs objects whose tree leaves overlap; the leaf is a little larger
    // than the object's bounds.
    const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
    if (!proxy || !proxy->leaf) return;
    _broadphase->aabbTest(proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs(), gather);
}

void PhysicsWorld::PairAgain(btCollisionObject& object) {
    Neighbours(object);
    btBroadphaseProxy* own = object.getBroadphaseHandle();
    btOverlappingPairCache& pairs = *_broadphase->getOverlappingPairCache();
    // The filter still decides; a pair Bullet already has is found, not doubled.
    for (btBroadphaseProxy* other : _neighbours)
        if (other != own) pairs.addOverlappingPair(own, other);
}

void PhysicsWorld::UnpairResting(btCollisionObject& object) {
    Neighbours(object);
    btBroadphaseProxy* own = object.getBroadphaseHandle();
    btOverlappingPairCache& pairs = *_broadphase->getOverlappingPairCache();
    for (btBroadphaseProxy* other : _neighbours) {
        if (other == own) continue;
        if (PairFilter::AtRest(*static_cast<const btCollisionObject*>(other->m_clientObject)))
            pairs.removeOverlappingPair(own, other, _dispatcher.get());
    }
}

void PhysicsWorld::DropHeld() {
    if (_holding.empty()) return;
    // Now at rest, they leave their pairs with objects at rest (whose contacts the tracker
    // keeps as they were).
    for (btRigidBody* body : _holding)
        if (body->getBroadphaseHandle()) UnpairResting(*body);
    // Out of Bullet's list of all objects too, which it walks several times a step; its
    // broadphase entry stays, so queries and the bodies that touch it still find it. A body
    // leaves that list marked by an index of -1.
    for (btRigidBody* body : _holding) body->setWorldArrayIndex(-1);
    _holding.clear();
    // Only held bodies are static among Bullet's moving ones; the others keep their order.
    auto& list = _world->getNonStaticRigidBodies();
    int kept = 0;
    for (int i = 0; i < list.size(); ++i)
        if (!list[i]->isStaticObject()) list[kept++] = list[i];
    list.resize(kept);
    btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    kept = 0;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* object = objects[i];
        if (object->getWorldArrayIndex() < 0) continue;
        object->setWorldArrayIndex(kept);
        objects[kept++] = object;
    }
    objects.resize(kept);
}

void PhysicsWorld::RefreshWatch(Rigidbody& b) {
    if (b._slot < 0) return;
    Watch& w = _watches[b._slot];
    bool childParts = false;
    for (const Collider* c : b._parts) childParts |= &c->gameObject() != &b.gameObject();
    const bool quick = b._inserted && b._followers.empty() && !childParts && !b._moveTarget;
    if (quick != _hot[b._slot].quick) AttendChanged();
    _hot[b._slot].quick = quick;
    const bool dynamic = b._inserted && !b._isKinematic;
    if (dynamic != w.dynamic) _dynamicChanged = true;
    w.dynamic = dynamic;
}

void PhysicsWorld::Pull() {
    if (_dynamicChanged) {
        _dynamicChanged = false;
        _dynamic.clear();
        for (const Watch& w : _watches)
            if (w.dynamic) _dynamic.push_back(w.body);
    }
    // Bodies under one parent (the bricks of a wall) read the same parent values: they are
    // worked out once while that parent is the last one seen. A body with children may be
    // the parent, or above the parent, of another: its move makes them stale.
    const GameObject* frameOf = nullptr;
    Transform::ParentFrame frame;
    Pose parentPose;
    for (Rigidbody* b : _dynamic) {
        btRigidBody& body = *b->_body;
        if (!body.isActive()) continue;
        const btTransform& placed = body.getWorldTransform();
        Quaternion rotation = FromBt(placed.getRotation());
        Vector3 position = FromBt(placed.getOrigin()) - rotation * b->_massCentre;
        const RigidbodyConstraints frozen = b->_constraints;
        if (frozen != RigidbodyConstraints::None) {
            // Frozen axes hold exactly where they were, whatever the solver's rounding did.
            const Pose& held = b->_synced;
            if (HasFlags(frozen, RigidbodyConstraints::FreezePositionX))
                position.x = held.Position.x;
            if (HasFlags(frozen, RigidbodyConstraints::FreezePositionY))
                position.y = held.Position.y;
            if (HasFlags(frozen, RigidbodyConstraints::FreezePositionZ))
                position.z = held.Position.z;
            if (HasFlags(frozen, RigidbodyConstraints::FreezeRotation)) rotation = held.Rotation;
            PlaceBody(*b, Pose{position, rotation, held.Scale});
        }
        Transform& t = b->transform();
        if (const GameObject* parent = t.gameObject().parent()) {
            if (parent != frameOf) {
                frameOf = parent;
                frame = parent->transform().FrameForChildren();
                // Composed link by link from the root, as Pose::Of composes the child's.
                parentPose = parent->parent() ? Pose::Of(parent->transform())
                                              : Pose::Child(Pose{}, parent->transform());
            }
            t.SetWorldPose(position, rotation, frame);
            b->_synced = Pose::Child(parentPose, t);
        } else {
            t.SetLocalPosition(position);
            t.SetLocalRotation(rotation);
            b->_synced = Pose{t.localPosition(), t.localRotation(), t.localScale()};
        }
        Remember(*b, false);
        for (Collider* f : b->_followers)
            PlaceStandalone(*f, Pose::Compose(b->_synced, f->_synced));
        if (!t.gameObject().children().empty()) frameOf = nullptr;
    }
}

void PhysicsWorld::Home(Collider& c) {
    Rigidbody* body = FindBody(c);
    c._body = body;
    if (body && !c._isTrigger) {
        // A solid collider becomes part of its body's shape, rebuilt once all have joined.
        c._home = Collider::Home::BodyPart;
        body->_parts.push_back(&c);
        MarkShapeDirty(*body);
    } else {
        InsertStandalone(c);
    }
}

void PhysicsWorld::Unhome(Collider& c, bool rebuildBody) {
    // Its contacts kept while at rest are looked at again where it goes.
    _contacts.Revive(c);
    switch (c._home) {
        case Collider::Home::None:
            return;
        case Collider::Home::Standalone:
            _world->removeCollisionObject(c._object.get());
            if (c._body) {
                EraseValue(c._body->_followers, &c);
                RefreshWatch(*c._body);
            } else {
                UnwatchStatic(c);
                Collider* last = _statics.back();
                const bool lastFlagged = _staticFlagged.back();
                UnwatchStatic(*last);
                _statics[c._staticSlot] = last;
                last->_staticSlot = c._staticSlot;
                _statics.pop_back();
                _staticFlagged.pop_back();
                _staticStamps[c._staticSlot] = _staticStamps.back();
                _staticStamps.pop_back();
                if (lastFlagged && last != &c) WatchStatic(*last);
                c._staticSlot = -1;
            }
            break;
        case Collider::Home::BodyPart: {
            Rigidbody& body = *c._body;
            EraseValue(body._parts, &c);
            // At once: the body must not keep a shape whose collider may be gone next.
            if (rebuildBody) RebuildShape(body, Pose::Of(body.transform()));
            break;
        }
    }
    c._home = Collider::Home::None;
    c._body = nullptr;
}

void PhysicsWorld::InsertStandalone(Collider& c) {
    Rigidbody* body = c._body;
    c._synced = body ? Pose::Relative(c.transform(), body->transform(), body->_synced.Scale)
                     : Pose::Of(c.transform());
    c.Refit(c._synced.Scale);
    if (!c._object) c._object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *c._object;
    object.setCollisionShape(&c.Shape());
    object.setUserPointer(&c);
    object.setUserIndex(ColliderObject);
    object.setUserIndex2(body ? static_cast<int>(body->_serial) : 0);
    object.setFriction(PhysicsTuning::SurfaceFriction);
    // A trigger that moves with a body is moved by this world, like a kinematic object.
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    PlaceStandalone(c, body ? Pose::Compose(body->_synced, c._synced) : c._synced);
    // Asleep before it joins, so that a static collider is not paired with bodies at rest.
    object.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    _world->addCollisionObject(&object, GroupOf(c), -1);
    c._home = Collider::Home::Standalone;
    if (body) {
        body->_followers.push_back(&c);
        RefreshWatch(*body);
    } else {
        c._staticSlot = static_cast<int>(_statics.size());
        _statics.push_back(&c);
        _staticFlagged.push_back(0);
        _staticStamps.emplace_back();
        if (!c.gameObject().parent()) WatchStatic(c);
    }
}

bool PhysicsWorld::ChainStamp::Holds(const Transform& t) const {
    if (depth == 0) return false;
    int d = 0;
    // The links are only compared, never read: one may be gone, and then its child's count
    // has changed anyway (a new parent counts as a change).
    for (const GameObject* go = &t.gameObject(); go; go = go->parent(), ++d)
        if (d >= depth || links[d] != &go->transform() ||
            changes[d] != go->transform().changeCount())
            return false;
    return d == depth;
}

void PhysicsWorld::ChainStamp::Take(const Transform& t) {
    depth = 0;
    int d = 0;
    for (const GameObject* go = &t.gameObject(); go; go = go->parent(), ++d) {
        if (d == MaxDepth) return;  // too deep to stamp: looked at every push
        links[d] = &go->transform();
        changes[d] = go->transform().changeCount();
    }
    depth = d;
}

void PhysicsWorld::WatchStatic(Collider& c) {
    _staticFlagged[c._staticSlot] = _staticMoved.Watch(c.transform(), c._staticSlot);
}

void PhysicsWorld::UnwatchStatic(Collider& c) {
    if (!_staticFlagged[c._staticSlot]) return;
    _staticMoved.Unwatch(c.transform(), c._staticSlot);
    _staticFlagged[c._staticSlot] = 0;
}

void PhysicsWorld::PlaceStandalone(Collider& c, const Pose& pose) {
    btCollisionObject& object = *c._object;
    const btTransform placed = bullet::ToBt(c.FramePosition(pose), pose.Rotation);
    object.setWorldTransform(placed);
    object.setInterpolationWorldTransform(placed);
    if (!object.getBroadphaseHandle()) return;
    // A static collider that code moves stays awake, so resting bodies notice it: the first
    // move pairs it with the bodies at rest it was kept apart from.
    const bool wasResting = !c._body && PairFilter::AtRest(object);
    if (!c._body) object.activate(true);
    _world->updateSingleAabb(&object);
    if (wasResting) {
        PairAgain(object);
        _contacts.Revive(c);
    }
}

void PhysicsWorld::InsertBody(Rigidbody& b) {
    btRigidBody& body = *b._body;
    body.setUserPointer(&b);
    body.setUserIndex(BodyObject);
    body.setUserIndex2(static_cast<int>(b._serial));
    RebuildShape(b, Pose::Of(b.transform()));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    _world->addRigidBody(&body, GroupOf(b), -1);
    b._inserted = true;
    b.ApplyGravity();
    Wake(b);
    RefreshWatch(b);
}

void PhysicsWorld::ExtractBody(Rigidbody& b) {
    if (!b._inserted) return;
    Unhold(b);
    _world->removeRigidBody(b._body.get());
    b._inserted = false;
    RefreshWatch(b);
}

void PhysicsWorld::PlaceBody(Rigidbody& b, const Pose& pose) {
    btRigidBody& body = *b._body;
    const btTransform placed =
        bullet::ToBt(pose.Position + pose.Rotation * b._massCentre, pose.Rotation);
    body.setWorldTransform(placed);
    // A kinematic body keeps its previous place there: Bullet reads its velocity from the
    // move between the two.
    if (!b._isKinematic) body.setInterpolationWorldTransform(placed);
    if (body.getBroadphaseHandle()) _world->updateSingleAabb(&body);
}

void PhysicsWorld::RebuildShape(Rigidbody& b, const Pose& pose) {
    btRigidBody& body = *b._body;
    Unhold(b);
    b._synced = pose;
    btCollisionShape* shape = nullptr;
    if (b._parts.size() == 1 && &b._parts[0]->gameObject() == &b.gameObject()) {
        // One collider on the body's own object: its shape serves directly, centred on the
        // centre of mass, which spares Bullet the compound's bookkeeping.
        Collider& c = *b._parts[0];
        c._synced = Pose{Vector3(0), math::Identity(), pose.Scale};
        c.Refit(pose.Scale);
        b._massCentre = c._center * pose.Scale;
        b._shapeOrder.assign(1, &c);
        shape = c._shape.get();
    } else {
        btCompoundShape& compound = *b._compound;
        while (compound.getNumChildShapes() > 0)
            compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        struct Frame {
            Vector3 position;
            Quaternion rotation;
            float volume;
        };
        std::vector<Frame> frames;
        frames.reserve(b._parts.size());
        Vector3 weighted(0);
        Vector3 plain(0);
        float total = 0;
        for (Collider* c : b._parts) {
            const Pose relative = Pose::Relative(c->transform(), b.transform(), pose.Scale);
            c->_synced = relative;
            c->Refit(relative.Scale);
            const Vector3 at = c->FramePosition(relative);
            const float volume = c->Volume(glm::abs(relative.Scale));
            frames.push_back({at, relative.Rotation, volume});
            weighted += at * volume;
            plain += at;
            total += volume;
        }
        // The centre of mass sits at the volume-weighted centre of the parts.
        Vector3 centre(0);
        if (total > 0)
            centre = weighted / total;
        else if (!frames.empty())
            centre = plain / static_cast<float>(frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i)
            compound.addChildShape(bullet::ToBt(frames[i].position - centre, frames[i].rotation),
                                   b._parts[i]->_shape.get());
        compound.recalculateLocalAabb();
        b._massCentre = centre;
        b._shapeOrder = b._parts;
        shape = &compound;
    }
    // Bullet's contact algorithms were chosen for the old shape: a new kind of shape needs
    // the body to join the world again.
    const bool swap = shape != b._shapeInUse;
    if (swap && b._inserted) _world->removeRigidBody(&body);
    body.setCollisionShape(shape);
    b._shapeInUse = shape;
    b.ApplyMass();
    PlaceBody(b, pose);
    if (swap && b._inserted) {
        _world->addRigidBody(&body, GroupOf(b), -1);
        b.ApplyGravity();
    } else if (b._inserted) {
        ForgetContactPoints(body);
    }
    // A body whose shape changed looks at its contacts again.
    if (b._inserted) Wake(b);
    for (Collider* f : b._followers) PlaceStandalone(*f, Pose::Compose(pose, f->_synced));
    Remember(b, false);
    RefreshWatch(b);
}

void PhysicsWorld::ForgetContactPoints(const btCollisionObject& object) {
    // Bullet keeps contact points in the shapes' own frames and only refreshes their
    // distances; after a resize those points would still hold a shrunk box up where its old
    // faces were. The next step finds the real points again.
    const int count = _dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        if (manifold->getBody0() == &object || manifold->getBody1() == &object)
            manifold->clearManifold();
    }
}

void PhysicsWorld::MarkShapeDirty(Rigidbody& b) {
    if (b._shapeDirty) return;
    b._shapeDirty = true;
    _dirtyBodies.push_back(&b);
}

int PhysicsWorld::GroupOf(const Collider& c) const {
    int group = c._body ? GroupOf(*c._body) : PairFilter::StaticGroup;
    if (c._isTrigger) group |= PairFilter::TriggerGroup;
    return group;
}

int PhysicsWorld::GroupOf(const Rigidbody& b) const {
    return b._isKinematic ? PairFilter::KinematicGroup : PairFilter::DynamicGroup;
}

Rigidbody* PhysicsWorld::FindBody(const Collider& c) {
    for (const GameObject* go = &c.gameObject(); go; go = go->parent())
        for (const auto& component : go->components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->_world)
                return body;
    return nullptr;
}

bool PhysicsWorld::RestApart(const Collider& a, const Collider& b) {
    auto held = [](const Collider& c) {
        return c._home == Collider::Home::BodyPart && c._body->_inserted &&
               PairFilter::AtRest(*c._body->_body);
    };
    auto restingTrigger = [](const Collider& c) {
        return c._home == Collider::Home::Standalone && !c._body && c._isTrigger &&
               PairFilter::AtRest(*c._object);
    };
    return (held(a) && restingTrigger(b)) || (held(b) && restingTrigger(a));
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    switch (object->getUserIndex()) {
        case ColliderObject:
            return static_cast<Collider*>(object->getUserPointer());
        case BodyObject: {
            const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
            const auto& order = body->_shapeOrder;
            if (body->_shapeInUse != body->_compound.get())
                return order.empty() ? nullptr : order.front();
            if (childIndex >= 0 && childIndex < static_cast<int>(order.size()))
                return order[childIndex];
            return nullptr;
        }
        default:
            return nullptr;
    }
}

// ---------------------------------------------------------------------------------------
// Queries

int PhysicsWorld::OverlapSphere(const Vector3& centre, float radius,
                                std::vector<Collider*>& results, int layerMask) {
    SyncTransforms();
    btSphereShape sphere(std::max(std::fabs(radius), PhysicsTuning::MinExtent));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));

    struct Gather final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        int layerMask = 0;
        std::vector<Collider*> found;

        bool needsCollision(btBroadphaseProxy*) const override { return true; }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                                 int index0, const btCollisionObjectWrapper* w1, int,
                                 int index1) override {
            if (point.getDistance() > 0) return 0;
            const bool probeFirst = w0->getCollisionObject() == probe;
            Collider* c =
                ColliderAt(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                           probeFirst ? index1 : index0);
            if (c && OnLayers(*c, layerMask)) found.push_back(c);
            return 0;
        }
    } gather;
    gather.probe = &probe;
    gather.layerMask = layerMask;
    _world->contactTest(&probe, gather);

    auto& found = gather.found;
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->_id < b->_id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    const std::size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask) {
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance > 0) || std::isnan(maxDistance)) return false;
    SyncTransforms();
    const Vector3 unit = direction / length;

    struct Nearest final : btCollisionWorld::RayResultCallback {
        int layerMask = 0;
        Collider* collider = nullptr;
        btVector3 normal{0, 0, 0};

        Nearest() {
            // Bullet's default ray test against convex shapes stops up to a few millimetres
            // short; the GJK cast measures to the surface.
            m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }
        bool needsCollision(btBroadphaseProxy*) const override { return true; }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                                 bool normalInWorldSpace) override {
            const int child =
                result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderAt(result.m_collisionObject, child);
            if (!c || !OnLayers(*c, layerMask)) return m_closestHitFraction;
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            collider = c;
            normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : result.m_collisionObject->getWorldTransform().getBasis() *
                                              result.m_hitNormalLocal;
            return result.m_hitFraction;
        }
    };
    auto cast = [&](float reach, Nearest& nearest) {
        nearest.layerMask = layerMask;
        _world->rayTest(ToBt(origin), ToBt(origin + unit * reach), nearest);
        return nearest.collider != nullptr;
    };
    const float reach = std::min(maxDistance, MaxRay);
    Nearest nearest;
    if (!cast(reach, nearest)) return false;
    float distance = nearest.m_closestHitFraction * reach;
    if (reach > LongRay) {
        // Measure again on a ray just past the hit, where the fraction is precise.
        const float shortReach = std::min(reach, distance + 1.0f);
        Nearest close;
        if (cast(shortReach, close)) {
            nearest = close;
            distance = close.m_closestHitFraction * shortReach;
        }
    }
    hit._collider = nearest.collider;
    hit._distance = distance;
    hit._point = origin + unit * distance;
    hit._normal = glm::normalize(FromBt(nearest.normal));
    return true;
}

}  // namespace engine
