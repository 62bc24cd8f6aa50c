#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/shop/ShopTypes.h"

namespace Infrastructure::Services {
class PersistentProgress;
}
namespace Data {
class SaveLoad;
class GameData;
}  // namespace Data
namespace StaticData {
class PlayerStaticData;
}

namespace ShopGame {

class CharacterSkinUI;
class ShopHatItem;

// The hats page's rules: buying hats for gems or rewarded advertisements, handing out
// level prizes, keeping the selection and writing all of it into the saved progress.
class HatShop : public engine::Component {
public:
    // A level prize was handed out with its panel; carries "hat".
    engine::Event<std::string> HatPurchasedWithLevel;
    // A hat became the selected one; carries its type.
    engine::Event<ShopGame::TypeHat> HatSelected;

    void Constructor(Infrastructure::Services::PersistentProgress* progress,
                     StaticData::PlayerStaticData* playerData, Data::SaveLoad* saveLoad,
                     CharacterSkinUI* characterSkinUI);

    // Sets the page up for the saved selection (at every level scene).
    void Init(int numberOfHat);
    bool IsWiningHat(int level) const;
    void BuyHatForLevel(int level, bool withPanel, bool set);

    ShopGame::TypeHat CurrentHat() const { return _currentHat; }
    const std::vector<engine::Ref<ShopHatItem>>& Items() const { return _hatItems; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    Data::GameData* Record() const;
    void SetPriceItems(const StaticData::PlayerStaticData& playerStaticData, Data::GameData& data);
    void EnableCurrentHat(bool enable);
    ShopHatItem* GetShopItem(ShopGame::TypeHat typeHat) const;
    void SubscribeOnItems();
    void UnsubscribeOnItems();
    void OnBuyOrSetHat(ShopGame::TypeHat typeHat);
    void SetHat(ShopGame::TypeHat typeHat);
    void BuyHat(ShopGame::TypeHat typeHat);
    void BuyForGems(ShopGame::TypeHat typeHat, int gems, int hatPrice);
    void BuyForAds(ShopGame::TypeHat typeHat);
    void CheckBuyAndSetHat(engine::Ref<ShopHatItem> shopHatItem);
    void Buy(ShopGame::TypeHat typeHat);
    void UnlockSkin(ShopGame::TypeHat typeHat);
    void SaveProgress();

    std::vector<engine::Ref<ShopHatItem>> _hatItems;
    CharacterSkinUI* _characterSkinUI = nullptr;
    Infrastructure::Services::PersistentProgress* _progress = nullptr;
    StaticData::PlayerStaticData* _playerData = nullptr;
    Data::SaveLoad* _saveLoad = nullptr;
    ShopGame::TypeHat _currentHat = ShopGame::TypeHat::Without;
};

}  // namespace ShopGame
