#include "game/ui/hud/TestDebug.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TestDebug)
