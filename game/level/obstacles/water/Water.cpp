/*
 * Registers the water component and reflects its one reference, the observer of the water's
 * volume.
 */
#include "game/level/obstacles/water/Water.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Water::Water)

namespace Obstacles::Water {

void Water::Reflect(engine::Reflector& r) {
    r.Field("_triggerObserver", _triggerObserver);
}

}  // namespace Obstacles::Water
