#include "engine/physics/ContactTracker.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// A contact begins at a point of negative distance. Bullet leaves resting shapes at a
// distance of zero give or take rounding, so "negative" allows for float noise, and a
// contact lasts until the shapes are ContactOffset apart: a box resting on the floor, or a
// character running on it, stays in one contact instead of flickering in and out.
// A contact also begins at a point just outside the shapes where the solver pushed: Bullet
// meets a body closing in before it reaches the other, and a light box that a heavy
// character pushes along at its own speed is kept there, touching but never overlapping.
constexpr float BeginSlop = 1e-4f;
constexpr float ContactOffset = 0.01f;

// Pairs sort by the ids of their colliders, which follow the order colliders first joined
// the simulation, so events come in the same order on every run.
std::uint64_t KeyOf(std::uint32_t lower, std::uint32_t higher) {
    return (static_cast<std::uint64_t>(lower) << 32) | higher;
}

constexpr int ExitPhase = -1;
constexpr int EnterPhase = 0;
constexpr int StayPhase = 1;

ContactHook HookOf(bool trigger, int phase) {
    if (trigger)
        return phase == EnterPhase  ? ContactHook::TriggerEnter
               : phase == StayPhase ? ContactHook::TriggerStay
                                    : ContactHook::TriggerExit;
    return phase == EnterPhase  ? ContactHook::CollisionEnter
           : phase == StayPhase ? ContactHook::CollisionStay
                                : ContactHook::CollisionExit;
}

}  // namespace

bool ContactTracker::Awake(const Collider& collider) {
    // Static colliders never wake; a collider of a body is as awake as its body.
    const Rigidbody* body = collider._body;
    return body && !body->IsSleeping();
}

bool ContactTracker::Involves(std::uint64_t key, const Collider& collider) {
    return (key >> 32) == collider._id || (key & 0xffffffffu) == collider._id;
}

void ContactTracker::Scan(btCollisionDispatcher& dispatcher) {
    if (!_reviveIds.empty()) Unpark();
    _found.clear();
    _points.clear();
    _liveGathered = false;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        // Bullet leaves a pair alone while neither side is awake: its contact is as it was
        // (see StillResting), and most pairs of a level are resting.
        if (!manifold->getBody0()->isActive() && !manifold->getBody1()->isActive()) continue;
        // A manifold holds the points of one pair of shapes: one pair of colliders.
        const btManifoldPoint& first = manifold->getContactPoint(0);
        Collider* a = PhysicsWorld::ColliderAt(manifold->getBody0(), first.m_index0);
        Collider* b = PhysicsWorld::ColliderAt(manifold->getBody1(), first.m_index1);
        if (!a || !b || a == b) continue;
        const bool swap = a->_id > b->_id;
        if (swap) std::swap(a, b);
        Found& found = _found.emplace_back();
        found.key = KeyOf(a->_id, b->_id);
        found.a = a;
        found.b = b;
        found.trigger = a->_isTrigger || b->_isTrigger;
        found.asleep = !Awake(*a) && !Awake(*b);
        found.nearest = ContactOffset;
        found.pushed = false;
        found.firstPoint = static_cast<std::uint32_t>(_points.size());
        found.manifold = manifold;
        found.manifoldIndex = m;
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet keeps points a little outside the shapes; those are not contacts.
            const float separation = point.getDistance();
            if (separation >= ContactOffset) continue;
            found.nearest = std::min(found.nearest, separation);
            if (found.trigger) continue;  // triggers report no points
            found.pushed = found.pushed || point.getAppliedImpulse() > 0;
            const Vector3 normal = bullet::FromBt(point.m_normalWorldOnB);
            _points.push_back(
                {bullet::FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                 swap ? -normal : normal, separation});
        }
        found.pointCount = static_cast<std::uint32_t>(_points.size()) - found.firstPoint;
        if (found.nearest >= ContactOffset) _found.pop_back();
    }
    // Bullet keeps its manifolds in a steady order, so the pairs mostly come sorted already.
    auto byKey = [](const Found& x, const Found& y) { return x.key < y.key; };
    if (!std::is_sorted(_found.begin(), _found.end(), byKey)) SortFound();

    // Both lists are sorted by key: one walk finds what began, went on and ended. A pair
    // that goes on is brought up to date where it stands; one that ends is marked (ended),
    // and one that begins waits in _begun. A pair whose trigger flag changed ends as the one
    // kind of contact and begins as the other.
    _begun.clear();
    bool ends = false;
    std::size_t o = 0, f = 0;
    while (o < _touching.size() || f < _found.size()) {
        if (f == _found.size() || (o < _touching.size() && _touching[o].key < _found[f].key)) {
            Touch& gone = _touching[o++];
            if (gone.ended) {
                ends = true;
            } else if (gone.trigger && gone.a && gone.b &&
                       PhysicsWorld::RestApart(*gone.a, *gone.b)) {
                // Bullet dropped the pair (or will not look at it): it is kept aside.
                gone.parked = true;
                ends = true;
            } else if (StillResting(gone, dispatcher)) {
                gone.phase = Phase::Stay;
                gone.asleep = true;
                gone.pointCount = 0;
            } else {
                _exits.push_back({std::move(gone.a), std::move(gone.b), gone.trigger});
                gone.ended = true;
                ends = true;
            }
            continue;
        }
        const Found& now = _found[f++];
        // The same pair can show in two manifolds; the first one speaks for it.
        while (f < _found.size() && _found[f].key == now.key) ++f;
        if (o == _touching.size() || now.key < _touching[o].key) {
            Begin(now);
            continue;
        }
        Touch& before = _touching[o++];
        if (before.ended) {
            ends = true;
            Begin(now);
        } else if (before.trigger == now.trigger) {
            GoOn(before, now);
        } else {
            _exits.push_back({std::move(before.a), std::move(before.b), before.trigger});
            before.ended = true;
            ends = true;
            Begin(now);
        }
    }
    if (!ends && _begun.empty()) return;

    // Pairs began or ended: the list is built again from those that go on and those that
    // begin, still by key (a pair that ended and began again has one of each; the ended one
    // is left out, and one that came to rest is kept aside).
    _moving.clear();
    if (_begun.empty()) {
        // Only pairs leave: the list closes up in place, moving just those after the first
        // one that left.
        std::size_t kept = 0;
        for (std::size_t t = 0; t < _touching.size(); ++t) {
            Touch& touch = _touching[t];
            if (touch.ended) continue;
            if (touch.parked) {
                _moving.push_back(std::move(touch));
                continue;
            }
            if (kept != t) _touching[kept] = std::move(touch);
            ++kept;
        }
        _touching.erase(_touching.begin() + static_cast<std::ptrdiff_t>(kept), _touching.end());
        if (!_moving.empty()) Park();
        return;
    }
    _next.clear();
    _next.reserve(_touching.size() + _begun.size());
    std::size_t t = 0, n = 0;
    while (t < _touching.size() || n < _begun.size()) {
        if (t < _touching.size() && _touching[t].ended) {
            ++t;
        } else if (t < _touching.size() && _touching[t].parked) {
            _moving.push_back(std::move(_touching[t++]));
        } else if (n == _begun.size() ||
                   (t < _touching.size() && _touching[t].key < _begun[n].key)) {
            _next.push_back(std::move(_touching[t++]));
        } else {
            _next.push_back(std::move(_begun[n++]));
        }
    }
    _touching.swap(_next);
    if (!_moving.empty()) Park();
}

void ContactTracker::SortFound() {
    // The keys are sorted with their places, which moves far less than the pairs would, and
    // the pairs follow. The comparison sees the keys alone, as a sort of the pairs would, so
    // pairs of equal keys end up in the same order as that sort leaves them.
    _order.clear();
    for (std::size_t i = 0; i < _found.size(); ++i)
        _order.push_back({_found[i].key, static_cast<std::uint32_t>(i)});
    std::sort(_order.begin(), _order.end(),
              [](const Order& x, const Order& y) { return x.key < y.key; });
    _sorted.clear();
    for (const Order& o : _order) _sorted.push_back(_found[o.index]);
    _found.swap(_sorted);
}

void ContactTracker::Begin(const Found& found) {
    if (!_parked.empty() && TakeParked(found)) return;
    // Close, but not touching yet, unless the solver pushed the two apart there.
    if (found.nearest >= BeginSlop && !found.pushed) return;
    _begun.push_back({found.key, Ref<Collider>(found.a), Ref<Collider>(found.b), found.trigger,
                      false, false, false, Phase::Enter, found.firstPoint, found.pointCount,
                      found.manifold, found.manifoldIndex, found.manifold->getBody0(),
                      found.manifold->getBody1()});
}

bool ContactTracker::TakeParked(const Found& found) {
    auto it = std::lower_bound(_parked.begin(), _parked.end(), found.key,
                               [](const Touch& t, std::uint64_t key) { return t.key < key; });
    if (it == _parked.end() || it->key != found.key) return false;
    Touch touch = std::move(*it);
    _parked.erase(it);
    CountParked(touch, -1);
    if (touch.trigger != found.trigger) {
        _exits.push_back({std::move(touch.a), std::move(touch.b), touch.trigger});
        return false;
    }
    GoOn(touch, found);
    _begun.push_back(std::move(touch));
    return true;
}

void ContactTracker::GoOn(Touch& touch, const Found& found) {
    touch.phase = Phase::Stay;
    touch.asleep = found.asleep;
    touch.firstPoint = found.firstPoint;
    touch.pointCount = found.pointCount;
    touch.manifold = found.manifold;
    touch.manifoldIndex = found.manifoldIndex;
    touch.object0 = found.manifold->getBody0();
    touch.object1 = found.manifold->getBody1();
}

void ContactTracker::CountParked(Touch& touch, int change) {
    touch.a->_parkedTouches += change;
    touch.b->_parkedTouches += change;
}

void ContactTracker::Park() {
    // Both lists are sorted by key.
    for (Touch& touch : _moving) {
        touch.parked = false;
        touch.pointCount = 0;
        // Bullet has let go of the manifold, or will: it is never looked up again.
        touch.manifold = nullptr;
        touch.object0 = touch.object1 = nullptr;
        CountParked(touch, +1);
    }
    const auto middle = static_cast<std::ptrdiff_t>(_parked.size());
    _parked.insert(_parked.end(), std::make_move_iterator(_moving.begin()),
                   std::make_move_iterator(_moving.end()));
    std::inplace_merge(_parked.begin(), _parked.begin() + middle, _parked.end(),
                       [](const Touch& x, const Touch& y) { return x.key < y.key; });
    _moving.clear();
}

void ContactTracker::Revive(const Collider& collider) {
    if (collider._parkedTouches > 0) _reviveIds.push_back(collider._id);
}

void ContactTracker::Unpark() {
    std::sort(_reviveIds.begin(), _reviveIds.end());
    auto revived = [&](std::uint64_t key) {
        return std::binary_search(_reviveIds.begin(), _reviveIds.end(),
                                  static_cast<std::uint32_t>(key >> 32)) ||
               std::binary_search(_reviveIds.begin(), _reviveIds.end(),
                                  static_cast<std::uint32_t>(key & 0xffffffffu));
    };
    _moving.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _parked.size(); ++i) {
        Touch& t = _parked[i];
        if (revived(t.key)) {
            CountParked(t, -1);
            _moving.push_back(std::move(t));
        } else {
            if (kept != i) _parked[kept] = std::move(t);
            ++kept;
        }
    }
    _parked.erase(_parked.begin() + static_cast<std::ptrdiff_t>(kept), _parked.end());
    _reviveIds.clear();
    if (_moving.empty()) return;
    // Back among the pairs in contact, in key order; the scan finds them again or ends them.
    _next.clear();
    _next.reserve(_touching.size() + _moving.size());
    std::merge(std::make_move_iterator(_touching.begin()), std::make_move_iterator(_touching.end()),
               std::make_move_iterator(_moving.begin()), std::make_move_iterator(_moving.end()),
               std::back_inserter(_next),
               [](const Touch& x, const Touch& y) { return x.key < y.key; });
    _touching.swap(_next);
    _moving.clear();
}

bool ContactTracker::IsLiveManifold(const Touch& touch, const btCollisionDispatcher& dispatcher) {
    if (!touch.manifold) return false;
    // The pointer is only compared here: a released manifold must not be read.
    const int count = dispatcher.getNumManifolds();
    if (touch.manifoldIndex < count &&
        dispatcher.getManifoldByIndexInternal(touch.manifoldIndex) == touch.manifold)
        return true;
    if (!_liveGathered) {
        _live.clear();
        for (int m = 0; m < count; ++m) _live.push_back(dispatcher.getManifoldByIndexInternal(m));
        std::sort(_live.begin(), _live.end());
        _liveGathered = true;
    }
    return std::binary_search(_live.begin(), _live.end(), touch.manifold);
}

bool ContactTracker::StillResting(Touch& touch, const btCollisionDispatcher& dispatcher) {
    // The pair's manifold is still Bullet's, Bullet left it alone this step (neither side
    // awake) so it holds its points, and it still joins the same two objects.
    if (!IsLiveManifold(touch, dispatcher)) return false;
    const btPersistentManifold* m = touch.manifold;
    if (m->getNumContacts() == 0 || m->getBody0()->isActive() || m->getBody1()->isActive())
        return false;
    if (m->getBody0() != touch.object0 || m->getBody1() != touch.object1) return false;
    touch.manifoldIndex = m->m_index1a;
    return true;
}

void ContactTracker::Deliver() {
    // Handlers may change the world while they run (destroy objects, toggle triggers,
    // disable colliders). Forget then only marks pairs as ended, so the list keeps its order
    // while it is walked, and queues their exits for the next step.
    std::vector<Exit> left;
    left.swap(_leftExits);
    DeliverExits(left);
    std::vector<Exit> exits;
    exits.swap(_exits);
    DeliverExits(exits);
    // Handlers never change a touch's phase or sleep, nor add or move touches: which ones
    // may hear of an enter or a stay is known before the first handler runs, in one walk.
    _enters.clear();
    _stays.clear();
    for (std::size_t i = 0; i < _touching.size(); ++i) {
        const Touch& touch = _touching[i];
        if (touch.ended) continue;
        if (touch.phase == Phase::Enter)
            _enters.push_back(static_cast<std::uint32_t>(i));
        else if (!touch.asleep)
            _stays.push_back(static_cast<std::uint32_t>(i));
    }
    for (const int phase : {EnterPhase, StayPhase}) {
        for (const std::uint32_t i : phase == EnterPhase ? _enters : _stays) {
            const Touch& touch = _touching[i];
            if (touch.ended) continue;
            // Handlers never add or move touches while the walk runs; they may mark one ended.
            const Ref<Collider>& a = _touching[i].a;
            const Ref<Collider>& b = _touching[i].b;
            if (!a || !b) continue;
            // Rubble on rubble: nobody on either side listens, and nobody will meanwhile
            // (no handler runs for the pair).
            const ContactHook hook = HookOf(_touching[i].trigger, phase);
            if (!Listens(*a, hook) && !Listens(*b, hook)) continue;
            DeliverSide(*a, *b, _touching[i].trigger, phase, a, b, &_touching[i], true);
            if (!a || !b || _touching[i].ended) continue;
            DeliverSide(*b, *a, _touching[i].trigger, phase, b, a, &_touching[i], false);
        }
    }
    // Keep the buffers for the next step unless a handler queued exits meanwhile.
    exits.clear();
    if (_exits.empty()) _exits.swap(exits);
}

bool ContactTracker::Listens(const Collider& collider, ContactHook hook) {
    const std::uint8_t bit = ContactHookBit(hook);
    if (collider.gameObject().contactHooks() & bit) return true;
    const Rigidbody* body = collider.attachedRigidbody();
    return body && (body->gameObject().contactHooks() & bit);
}

void ContactTracker::DeliverExits(std::vector<Exit>& exits) {
    for (const Exit& exit : exits) {
        if (!exit.a || !exit.b) continue;
        DeliverSide(*exit.a, *exit.b, exit.trigger, ExitPhase, exit.a, exit.b, nullptr, true);
        if (!exit.a || !exit.b) continue;
        DeliverSide(*exit.b, *exit.a, exit.trigger, ExitPhase, exit.b, exit.a, nullptr, false);
    }
    exits.clear();
}

void ContactTracker::Forget(Collider& collider, bool deliver) {
    std::vector<Exit> exits;
    for (Touch& t : _touching) {
        if (t.ended || !Involves(t.key, collider)) continue;
        t.ended = true;
        if (deliver) exits.push_back({t.a, t.b, t.trigger});
    }
    if (collider._parkedTouches > 0) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _parked.size(); ++i) {
            Touch& t = _parked[i];
            if (Involves(t.key, collider)) {
                CountParked(t, -1);
                if (deliver) exits.push_back({std::move(t.a), std::move(t.b), t.trigger});
            } else {
                if (kept != i) _parked[kept] = std::move(t);
                ++kept;
            }
        }
        _parked.erase(_parked.begin() + static_cast<std::ptrdiff_t>(kept), _parked.end());
    }
    if (exits.empty()) return;
    if (collider.IsDestroyRequested() || collider.gameObject().IsDestroyRequested()) {
        DeliverExits(exits);
    } else {
        for (Exit& e : exits) _leftExits.push_back(std::move(e));
    }
}

void ContactTracker::DeliverSide(Collider& self, Collider& other, bool trigger, int phase,
                                 const Ref<Collider>& selfRef, const Ref<Collider>& otherRef,
                                 const Touch* touch, bool selfIsA) {
    // The collider's own object hears of it, and so does the object carrying its body. The
    // own object lives as long as the collider; the carrier gets a handle of its own.
    GameObject* own = &self.gameObject();
    Rigidbody* body = self.attachedRigidbody();
    GameObject* carrier = body && &body->gameObject() != own ? &body->gameObject() : nullptr;
    // Most pieces in contact (bricks on bricks) have no component that listens: they cost
    // no calls and no contact list.
    const ContactHook hook = HookOf(trigger, phase);
    auto listens = [hook](const GameObject* go) {
        return go && (go->contactHooks() & ContactHookBit(hook));
    };
    if (!listens(own) && !listens(carrier)) return;
    const Ref<GameObject> carrierRef = carrier ? Ref<GameObject>(carrier) : Ref<GameObject>();

    std::vector<ContactPoint> contacts = std::move(_contactBuffer);
    contacts.clear();
    if (!trigger && touch) {
        for (std::uint32_t i = touch->firstPoint; i < touch->firstPoint + touch->pointCount; ++i) {
            const Point& p = _points[i];
            contacts.emplace_back(p.position, selfIsA ? p.normal : -p.normal, p.separation, &self,
                                  &other);
        }
    }
    Collision collision(other, other.attachedRigidbody(), std::move(contacts));

    auto alive = [&](GameObject* go) { return go == own ? bool(selfRef) : bool(carrierRef); };
    for (GameObject* go : {own, carrier}) {
        if (!go) continue;
        for (std::size_t i = 0; alive(go) && i < go->components().size(); ++i) {
            if (go->IsDestroyRequested() || !go->activeInHierarchy() || !otherRef) break;
            Component& component = *go->components()[i];
            if (component.IsDestroyRequested() || !component.HasContactHook(hook)) continue;
            if (trigger) {
                if (phase == EnterPhase)
                    component.OnTriggerEnter(other);
                else if (phase == StayPhase)
                    component.OnTriggerStay(other);
                else
                    component.OnTriggerExit(other);
            } else {
                if (phase == EnterPhase)
                    component.OnCollisionEnter(collision);
                else if (phase == StayPhase)
                    component.OnCollisionStay(collision);
                else
                    component.OnCollisionExit(collision);
            }
        }
    }
    _contactBuffer = std::move(collision._contacts);
}

}  // namespace engine
