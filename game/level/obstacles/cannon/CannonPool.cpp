/*
 * Hands out cannonballs for firing and reuses those that have gone inactive. A request takes the
 * first inactive core in list order, activates it and puts it at the muzzle; if none is free, a
 * copy joins the list for good. The active flag of a core's object is the only record of whether
 * it is in use, so a core returns to the pool by being deactivated.
 */
#include "game/level/obstacles/cannon/CannonPool.h"

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Cannon::CannonPool)

namespace Obstacles::Cannon {

void CannonPool::Reflect(engine::Reflector& r) {
    r.Field("_corePosition", _corePosition);
    r.Field("_cannonCores", _cannonCores);
}

// Without a muzzle the core keeps the pose it already has.
void CannonPool::PlaceAtMuzzle(CannonCore& core) const {
    if (const engine::Transform* muzzle = _corePosition.Get())
        core.transform().SetPositionAndRotation(muzzle->position(), muzzle->rotation());
}

CannonCore* CannonPool::GetCore() {
    CannonCore* first = nullptr;
    for (const auto& ref : _cannonCores) {
        CannonCore* core = ref.Get();
        if (!core) continue;
        // Remembers the first live entry as the template for a copy, even when that core is in
        // flight.
        if (!first) first = core;
        if (core->gameObject().activeSelf()) continue;
        core->gameObject().SetActive(true);
        PlaceAtMuzzle(*core);
        return core;
    }
    if (!first) {
        engine::Debug::LogError("CannonPool on {}: field _cannonCores holds no core to fire",
                                transform().Path());
        return nullptr;
    }
    engine::Transform* parent = first->transform().parent();
    CannonCore* copy = engine().Instantiate(*first, parent);
    if (!copy) return nullptr;
    // The copy takes its template's pose first, which stands if no muzzle is set; otherwise the
    // muzzle pose replaces it.
    copy->transform().SetPositionAndRotation(first->transform().position(),
                                             first->transform().rotation());
    PlaceAtMuzzle(*copy);
    _cannonCores.emplace_back(copy);
    return copy;
}

// Measured from the core's present pose, so it gives a muzzle shot's end only while the core is
// still at the muzzle. A core at z = 5 facing along +z with a distance of 10 yields z = 15.
engine::Vector3 CannonPool::GetFirePosition(const CannonCore& core, float distance) const {
    return core.transform().position() + core.transform().forward() * distance;
}

}  // namespace Obstacles::Cannon
