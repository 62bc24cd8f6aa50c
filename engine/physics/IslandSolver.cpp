/*
 * Stores each body's iteration request in the Bullet object itself, then folds a group's requests
 * into one count for the base solver.
 */
#include "engine/physics/IslandSolver.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>

namespace engine {

// The count lives in the object's third user index, which nothing else here uses.
void IslandSolver::SetIterations(btCollisionObject& object, int iterations) {
    // Negative requests become 0, which Iterations reads as no request.
    object.setUserIndex3(std::max(iterations, 0));
}

int IslandSolver::Iterations(const btCollisionObject& object, int worldCount) {
    const int own = object.getUserIndex3();
    return own > 0 ? own : worldCount;
}

btScalar IslandSolver::solveGroup(btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                  btDispatcher* dispatcher) {
    int wanted = 0;
    for (int i = 0; i < numBodies; ++i)
        wanted = std::max(wanted, Iterations(*bodies[i], info.m_numIterations));
    // With a world count of 10, two bodies asking for 4 give 4; add one without a request and
    // max(4, 10) gives 10, so the caller's settings pass through unchanged. A group without bodies
    // leaves 0 and does the same.
    if (wanted == 0 || wanted == info.m_numIterations)
        return btSequentialImpulseConstraintSolver::solveGroup(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
            debugDrawer, dispatcher);
    // The settings belong to the caller, so the count changes in a copy.
    btContactSolverInfo own = info;
    own.m_numIterations = wanted;
    return btSequentialImpulseConstraintSolver::solveGroup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, own, debugDrawer,
        dispatcher);
}

}  // namespace engine
