#include "game/level/LevelController.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Level::LevelController)
