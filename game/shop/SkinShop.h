#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/shop/CosmeticShop.h"
#include "game/shop/ShopSkinItem.h"

namespace engine {
class Material;
}

namespace ShopGame {

// The skins page's rules, those of every shop page: a chosen skin puts its material on the
// preview and is announced by that material.
class SkinShop : public CosmeticShop<ShopSkinItem> {
public:
    // A level prize was handed out with its panel; carries "skin".
    engine::Event<std::string> SkinPurchasedWithLevel;
    // A skin became the selected one; carries its material.
    engine::Event<std::shared_ptr<engine::Material>> SkinSelected;

    SkinShop() : CosmeticShop({"_skinItems", "SkinShop", "skin", "reward_shop_skin_{0}"}) {}

    bool IsWiningSkin(int level) const { return IsWining(level); }
    void BuySkinForLevel(int level, bool withPanel, bool set) {
        BuyForLevel(level, withPanel, set);
    }
    ShopGame::TypeSkin CurrentSkin() const { return Current(); }

private:
    ShopItem& Slots(Data::GameData& data) const override;
    const StaticData::Skin* Find(const StaticData::PlayerStaticData& catalogue,
                                 ShopGame::TypeSkin typeSkin) const override;
    bool Wear(ShopGame::TypeSkin typeSkin, bool chosen) override;
    void AnnounceLevelPrize() override;

    // The shared steps under this page's names.
    void EnableCurrentSkin(bool enable) { EnableCurrent(enable); }
    void OnBuyOrSetSkin(ShopGame::TypeSkin typeSkin) { OnBuyOrSet(typeSkin); }
    void SetSkin(ShopGame::TypeSkin typeSkin) { Select(typeSkin); }
    void BuySkin(ShopGame::TypeSkin typeSkin) { BuyItem(typeSkin); }
    void CheckBuyAndSetShin(engine::Ref<ShopSkinItem> shopSkinItem) {
        CheckBuyAndSet(shopSkinItem);
    }
};

}  // namespace ShopGame
