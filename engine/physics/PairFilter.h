#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Decides which pairs of objects Bullet looks at. Two colliders without a dynamic body
// between them never push each other, so such pairs are dropped before any narrow phase
// work, unless a trigger meets a kinematic body: a trigger reports whenever a body, moving
// by physics or by code, is on one side. A body never meets its own triggers.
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
};

}  // namespace engine
