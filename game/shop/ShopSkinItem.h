#pragma once

#include "engine/core/Event.h"
#include "game/shop/CosmeticItem.h"
#include "game/shop/PlayerStaticData.h"

namespace ShopGame {

// The view of one skin on the skins page: raises SkinSelected when the player taps it.
class ShopSkinItem : public CosmeticItem<ShopGame::TypeSkin, StaticData::Skin> {
public:
    engine::Event<ShopGame::TypeSkin> SkinSelected;

    ShopGame::TypeSkin TypeSkin() const { return ItemType(); }
    ShopGame::TypeSkin GetSkinNumber() const { return ItemType(); }

    void SetIcons(const StaticData::Skin& skin);
    void SetSkin(const StaticData::Skin& skin, int revisedAd) { SetEntry(skin, revisedAd); }
    void UnlockSkin() { EnableSelected(false); }

    engine::Event<ShopGame::TypeSkin>& Selected() override { return SkinSelected; }
    void Reflect(engine::Reflector& r) override { ReflectWithType(r, "_typeSkin"); }
};

}  // namespace ShopGame
