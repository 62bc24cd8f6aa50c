#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

class btCollisionObject;

namespace engine {

// Decides which pairs of objects Bullet looks at. Two colliders without a dynamic body
// between them never push each other, so such pairs are dropped before any narrow phase
// work, unless a trigger meets a kinematic body: a trigger reports whenever a body, moving
// by physics or by code, is on one side. A body never meets its own triggers.
//
// Nor are two objects at rest paired (a static collider nothing has moved, a kinematic body
// held asleep): nothing can change between them, so Bullet would only walk past the pair on
// every step. The world pairs such an object again when it wakes or moves, and drops its
// pairs when it comes to rest (PhysicsWorld::Hold).
//
// Each object's broadphase filter group holds its categories below; its second user index
// holds the serial of the body it belongs to (0 for a static collider).
class PairFilter final : public btOverlapFilterCallback {
public:
    static constexpr int DynamicGroup = 1;
    static constexpr int KinematicGroup = 2;
    static constexpr int StaticGroup = 4;
    static constexpr int TriggerGroup = 8;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

    // Static in Bullet (a static collider, or a kinematic body held at rest) and asleep.
    static bool AtRest(const btCollisionObject& object);
};

}  // namespace engine
