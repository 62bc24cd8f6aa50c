#include "game/shop/ShopHatItem.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/shop/PlayerStaticData.h"

ENGINE_REGISTER_COMPONENT(ShopGame::ShopHatItem)

namespace ShopGame {

void ShopHatItem::Reflect(engine::Reflector& r) {
    ReflectHead(r);
    r.Field("_typeHat", _typeHat);
    ReflectTail(r);
}

void ShopHatItem::SetIcons(const StaticData::Hat& hat) {
    // Hats have no material of their own: their badge is the hats' gold.
    ShowIcons(hat.Icon(), engine::Color{1.0f, 0.72f, 0.2f, 1});
}

void ShopHatItem::SetHat(const StaticData::Hat& hat, int revisedAd) {
    SetPrice(hat.PurchaseType(), hat.Price(), revisedAd);
}

void ShopHatItem::SelectHat() {
    if (HatSelected.HasSubscribers()) HatSelected.Invoke(_typeHat);
}

}  // namespace ShopGame
