#pragma once

#include "engine/core/Event.h"
#include "game/shop/CosmeticItem.h"
#include "game/shop/PlayerStaticData.h"

namespace ShopGame {

// The view of one hat on the hats page: raises HatSelected when the player taps it.
class ShopHatItem : public CosmeticItem<ShopGame::TypeHat, StaticData::Hat> {
public:
    engine::Event<ShopGame::TypeHat> HatSelected;

    ShopGame::TypeHat TypeHat() const { return ItemType(); }
    ShopGame::TypeHat GetHatNumber() const { return ItemType(); }

    void SetIcons(const StaticData::Hat& hat);
    void SetHat(const StaticData::Hat& hat, int revisedAd) { SetEntry(hat, revisedAd); }
    void UnlockHat() { EnableSelected(false); }

    engine::Event<ShopGame::TypeHat>& Selected() override { return HatSelected; }
    void Reflect(engine::Reflector& r) override { ReflectWithType(r, "_typeHat"); }
};

}  // namespace ShopGame
