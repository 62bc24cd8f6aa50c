#pragma once

#include "engine/core/Event.h"
#include "game/shop/ShopItemView.h"

namespace StaticData {
class Skin;
}

namespace ShopGame {

// The view of one skin on the skins page: raises SkinSelected when the player taps it.
class ShopSkinItem : public ShopItemView {
public:
    engine::Event<ShopGame::TypeSkin> SkinSelected;

    ShopGame::TypeSkin TypeSkin() const { return _typeSkin; }
    ShopGame::TypeSkin GetSkinNumber() const { return _typeSkin; }

    void SetIcons(const StaticData::Skin& skin);
    // Copies the catalogue's purchase type and price, takes the advertisements watched and
    // shows the matching price label.
    void SetSkin(const StaticData::Skin& skin, int revisedAd);
    void UnlockSkin() { EnableSelected(false); }

    void Reflect(engine::Reflector& r) override;

private:
    void OnTapped() override { SelectSkin(); }
    void SelectSkin();

    ShopGame::TypeSkin _typeSkin = ShopGame::TypeSkin::Blue;
};

}  // namespace ShopGame
