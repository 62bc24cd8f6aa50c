#pragma once

#include "engine/core/Component.h"

namespace ShopGame {

// The shop's preview of the character, created once for the whole run. It gains its looks
// with the shop screen.
class CharacterSkinUI : public engine::Component {};

}  // namespace ShopGame
