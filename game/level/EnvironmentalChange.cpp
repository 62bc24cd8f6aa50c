/*
 * Registers the component and binds its look list and chosen environment type to their authored
 * data fields.
 */
#include "game/level/EnvironmentalChange.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Level::EnvironmentalChange)

namespace Level {

void EnvironmentalChange::Reflect(engine::Reflector& r) {
    r.Field("_levelView", _levelView);
    r.Field("_typeEnvironment", _typeEnvironment);
}

}  // namespace Level
