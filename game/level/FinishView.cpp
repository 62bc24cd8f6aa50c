#include "game/level/FinishView.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Level::FinishView)
