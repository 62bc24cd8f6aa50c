#include "game/shop/CharacterSkinUI.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ShopGame::CharacterSkinUI)
