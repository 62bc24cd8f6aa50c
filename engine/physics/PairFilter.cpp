#include "engine/physics/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (o0->getUserIndex2() != 0 && o0->getUserIndex2() == o1->getUserIndex2()) return false;
    const int groups = p0->m_collisionFilterGroup | p1->m_collisionFilterGroup;
    if (groups & DynamicGroup) return true;
    return (groups & TriggerGroup) && (groups & KinematicGroup);
}

}  // namespace engine
