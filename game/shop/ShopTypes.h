/*
 * Names the skins, the hats and the ways to pay for them, and gives each enum its text names. Skin
 * and hat values double as slot numbers in the saved shop record, so renumbering one would change
 * what existing saves mean.
 */
#pragma once

#include "engine/data/EnumNames.h"

namespace ShopGame {

enum class TypeSkin {
    Blue = 0,
    Red = 1,
    Purple = 2,
    Green = 3,
    Orange = 4,
    Pink = 5,
    OrangePurple = 6,
    Rainbow = 7,
    Stars = 8,
    None = 999
};

enum class TypeHat {
    Without = 0,
    Crown = 1,
    Fish = 2,
    Pumpkin = 3,
    Winter = 4,
    Cowboy = 5,
    Crab = 6,
    BaseballCap = 7,
    TopHat = 8,
    None = 9
};

}  // namespace ShopGame

namespace StaticData {

enum class PurchaseType { ForGems = 0, ForAds = 1, ForLevel = 2 };

}  // namespace StaticData

// The skin names run 0..8; None (999) is never stored or authored.
ENGINE_ENUM_NAMES(ShopGame::TypeSkin, "Blue", "Red", "Purple", "Green", "Orange", "Pink",
                  "OrangePurple", "Rainbow", "Stars");
// Names go by position, so "Fish" in third place belongs to value 2. None is 9 here, right after
// TopHat, and can be listed.
ENGINE_ENUM_NAMES(ShopGame::TypeHat, "Without", "Crown", "Fish", "Pumpkin", "Winter", "Cowboy",
                  "Crab", "BaseballCap", "TopHat", "None");
ENGINE_ENUM_NAMES(StaticData::PurchaseType, "ForGems", "ForAds", "ForLevel");
