#pragma once

#include "engine/core/Event.h"
#include "game/shop/ShopItemView.h"

namespace StaticData {
class Hat;
}

namespace ShopGame {

// The view of one hat on the hats page: raises HatSelected when the player taps it.
class ShopHatItem : public ShopItemView {
public:
    engine::Event<ShopGame::TypeHat> HatSelected;

    ShopGame::TypeHat TypeHat() const { return _typeHat; }
    ShopGame::TypeHat GetHatNumber() const { return _typeHat; }

    void SetIcons(const StaticData::Hat& hat);
    // Copies the catalogue's purchase type and price, takes the advertisements watched and
    // shows the matching price label.
    void SetHat(const StaticData::Hat& hat, int revisedAd);
    void UnlockHat() { EnableSelected(false); }

    void Reflect(engine::Reflector& r) override;

private:
    void OnTapped() override { SelectHat(); }
    void SelectHat();

    ShopGame::TypeHat _typeHat = ShopGame::TypeHat::Without;
};

}  // namespace ShopGame
