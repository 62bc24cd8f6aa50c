#include "game/level/LevelController.h"

#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Level::LevelController)
