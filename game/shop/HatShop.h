#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/shop/CosmeticShop.h"
#include "game/shop/ShopHatItem.h"

namespace ShopGame {

// The hats page's rules, those of every shop page: a chosen hat is worn by the preview and
// announced by its type.
class HatShop : public CosmeticShop<ShopHatItem> {
public:
    // A level prize was handed out with its panel; carries "hat".
    engine::Event<std::string> HatPurchasedWithLevel;
    // A hat became the selected one; carries its type.
    engine::Event<ShopGame::TypeHat> HatSelected;

    HatShop() : CosmeticShop({"_hatItems", "HatShop", "hat", "reward_shop_hat_{0}"}) {}

    bool IsWiningHat(int level) const { return IsWining(level); }
    void BuyHatForLevel(int level, bool withPanel, bool set) { BuyForLevel(level, withPanel, set); }
    ShopGame::TypeHat CurrentHat() const { return Current(); }

private:
    ShopItem& Slots(Data::GameData& data) const override;
    const StaticData::Hat* Find(const StaticData::PlayerStaticData& catalogue,
                                ShopGame::TypeHat typeHat) const override;
    bool Wear(ShopGame::TypeHat typeHat, bool chosen) override;
    void AnnounceLevelPrize() override;

    // The shared steps under this page's names.
    void EnableCurrentHat(bool enable) { EnableCurrent(enable); }
    void OnBuyOrSetHat(ShopGame::TypeHat typeHat) { OnBuyOrSet(typeHat); }
    void SetHat(ShopGame::TypeHat typeHat) { Select(typeHat); }
    void BuyHat(ShopGame::TypeHat typeHat) { BuyItem(typeHat); }
    void CheckBuyAndSetHat(engine::Ref<ShopHatItem> shopHatItem) { CheckBuyAndSet(shopHatItem); }
};

}  // namespace ShopGame
