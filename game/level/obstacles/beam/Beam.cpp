#include "game/level/obstacles/beam/Beam.h"

#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Beam::Beam)
