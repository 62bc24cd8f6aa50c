#include "game/player/input/ControlSlider.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(GameInput::ControlSlider)
