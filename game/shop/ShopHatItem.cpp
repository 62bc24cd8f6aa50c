#include "game/shop/ShopHatItem.h"

#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ShopGame::ShopHatItem)

namespace ShopGame {

void ShopHatItem::SetIcons(const StaticData::Hat& hat) {
    // Hats have no material of their own: their badge is the hats' gold.
    ShowIcons(hat.Icon(), engine::Color{1.0f, 0.72f, 0.2f, 1});
}

}  // namespace ShopGame
