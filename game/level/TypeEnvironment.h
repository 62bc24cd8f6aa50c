/*
 * Pairs three environment values with the text names registered for them.
 */
#pragma once

#include "engine/data/EnumNames.h"

namespace Level {

enum class TypeEnvironment { Type1 = 0, Type2 = 1, Type3 = 2 };

}  // namespace Level

ENGINE_ENUM_NAMES(Level::TypeEnvironment, "Type1", "Type2", "Type3");
