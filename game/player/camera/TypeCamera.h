/*
 * Defines the roles a level camera can play and their text names.
 */
#pragma once

#include "engine/data/EnumNames.h"

namespace GameCamera {

enum class TypeCamera { SimpleCamera = 0, BossCamera = 1, FinishCamera = 2 };

}  // namespace GameCamera

ENGINE_ENUM_NAMES(GameCamera::TypeCamera, "SimpleCamera", "BossCamera", "FinishCamera");
