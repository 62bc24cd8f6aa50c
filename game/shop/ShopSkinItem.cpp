#include "game/shop/ShopSkinItem.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/render/Material.h"
#include "game/shop/PlayerStaticData.h"

ENGINE_REGISTER_COMPONENT(ShopGame::ShopSkinItem)

namespace ShopGame {

void ShopSkinItem::Reflect(engine::Reflector& r) {
    ReflectHead(r);
    r.Field("_typeSkin", _typeSkin);
    ReflectTail(r);
}

void ShopSkinItem::SetIcons(const StaticData::Skin& skin) {
    ShowIcons(skin.Icon(),
              skin.Material() ? skin.Material()->BaseColor : engine::Color{1, 1, 1, 1});
}

void ShopSkinItem::SetSkin(const StaticData::Skin& skin, int revisedAd) {
    SetPrice(skin.PurchaseType(), skin.Price(), revisedAd);
}

void ShopSkinItem::SelectSkin() {
    if (SkinSelected.HasSubscribers()) SkinSelected.Invoke(_typeSkin);
}

}  // namespace ShopGame
