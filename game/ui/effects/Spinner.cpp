/*
 * Rotates the element about its z axis by speed times frame time, so the default 20 degrees per
 * second gives a turn in 18 seconds.
 */
#include "game/ui/effects/Spinner.h"

#include "engine/runtime/Engine.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Effects::Spinner)

namespace Effects {

void Spinner::Reflect(engine::Reflector& r) {
    r.Field("_degreesPerSecond", _degreesPerSecond);
}

void Spinner::Update() {
    transform().Rotate(engine::Vector3(0, 0, 1), _degreesPerSecond * engine().time().deltaTime);
}

}  // namespace Effects
