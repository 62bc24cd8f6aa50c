/*
 * Registers the marker component, which adds no behaviour of its own.
 */
#include "game/level/FinishView.h"

#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Level::FinishView)
