#include "game/shop/CharacterSkinUI.h"

#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ShopGame::CharacterSkinUI)
