/*
 * Defines the sound identifiers and registers their text names in enumerator order.
 */
#pragma once

#include "engine/data/EnumNames.h"

namespace Sounds {

enum class SoundName { BrickWall = 0, Hit = 1, FanWind = 2, Win = 3 };

}  // namespace Sounds

ENGINE_ENUM_NAMES(Sounds::SoundName, "BrickWall", "Hit", "FanWind", "Win");
