#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

class btCollisionObject;

namespace engine {

// Bullet's sequential impulse solver, run per island with as many iterations as the most
// demanding body in the island asks for: a heap of rubble that only touches itself and the
// ground settles well with fewer passes than the bodies the game depends on, and an island
// that mixes the two gets the larger count.
class IslandSolver final : public btSequentialImpulseConstraintSolver {
public:
    // Iterations `object` asks for; 0 or less leaves it at the world's count.
    static void SetIterations(btCollisionObject& object, int iterations);
    static int Iterations(const btCollisionObject& object, int worldCount);

    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;
};

}  // namespace engine
