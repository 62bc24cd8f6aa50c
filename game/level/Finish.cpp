#include "game/level/Finish.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Level::Finish)
