/*
 * Rules a pair out by shared body first, then by category, and looks at rest only for triggers
 * meeting kinematic bodies.
 */
#include "engine/physics/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

bool PairFilter::AtRest(const btCollisionObject& object) {
    return object.isStaticObject() && !object.isActive();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (o0->getUserIndex2() != 0 && o0->getUserIndex2() == o1->getUserIndex2()) return false;
    // Merged bits lose which side they came from: a kinematic body's trigger (2 | 8) against a
    // static collider (4) gives 14 and passes both tests below.
    const int groups = p0->m_collisionFilterGroup | p1->m_collisionFilterGroup;
    if (groups & DynamicGroup) return true;
    if (!(groups & TriggerGroup) || !(groups & KinematicGroup)) return false;
    return !AtRest(*o0) || !AtRest(*o1);
}

}  // namespace engine
