#pragma once

#include <string>

#include "engine/data/EnumNames.h"

namespace Helpers::FxManager {

// The pooled one-shot effects. A value is its entry's index in FxSettings::fxDatas, and its
// name is the key of its pool.
enum class FxEnum { PSRed = 0, PSGreen = 1, PSBlue = 2 };

}  // namespace Helpers::FxManager

ENGINE_ENUM_NAMES(Helpers::FxManager::FxEnum, "PSRed", "PSGreen", "PSBlue");

namespace Helpers::FxManager {

inline std::string PoolKey(FxEnum fxEnum) {
    return std::string(engine::EnumNames<FxEnum>::Name(fxEnum));
}

}  // namespace Helpers::FxManager
