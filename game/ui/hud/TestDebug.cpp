/*
 * Registers the empty TestDebug component with the engine.
 */
#include "game/ui/hud/TestDebug.h"

#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TestDebug)
