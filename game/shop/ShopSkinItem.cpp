/*
 * Passes the skin's icon on with its material's base colour for the badge, or white when it has no
 * material.
 */
#include "game/shop/ShopSkinItem.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/render/Material.h"

ENGINE_REGISTER_COMPONENT(ShopGame::ShopSkinItem)

namespace ShopGame {

void ShopSkinItem::SetIcons(const StaticData::Skin& skin) {
    ShowIcons(skin.Icon(),
              skin.Material() ? skin.Material()->BaseColor : engine::Color{1, 1, 1, 1});
}

}  // namespace ShopGame
