#include "game/shop/ShopHatItem.h"

#include "engine/data/ComponentRegistry.h"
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
    ShowIcons(hat.Icon());
}

void ShopHatItem::SetHat(const StaticData::Hat& hat, int revisedAd) {
    SetPrice(hat.PurchaseType(), hat.Price(), revisedAd);
}

void ShopHatItem::SelectHat() {
    if (HatSelected.HasSubscribers()) HatSelected.Invoke(_typeHat);
}

}  // namespace ShopGame
