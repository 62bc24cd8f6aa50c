/*
 * Forwards queries to the engine's PhysicsWorld, which Of creates if there is none yet.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

int Physics::OverlapSphereNonAlloc(Engine& engine, const Vector3& centre, float radius,
                                   std::vector<Collider*>& results, int layerMask) {
    // Entries past the returned count keep their old values.
    return PhysicsWorld::Of(engine).OverlapSphere(centre, radius, results, layerMask);
}

bool Physics::Raycast(Engine& engine, const Vector3& origin, const Vector3& direction,
                      RaycastHit& hit, float maxDistance, int layerMask) {
    // On false, hit is left untouched; a zero direction also returns false.
    return PhysicsWorld::Of(engine).Raycast(origin, direction, hit, maxDistance, layerMask);
}

}  // namespace engine
