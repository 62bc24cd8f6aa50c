#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/shop/ShopTypes.h"

namespace engine {
class Material;
}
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
class ShopSkinItem;

// The skins page's rules: buying skins for gems or rewarded advertisements, handing out
// level prizes, keeping the selection and writing all of it into the saved progress.
class SkinShop : public engine::Component {
public:
    // A level prize was handed out with its panel; carries "skin".
    engine::Event<std::string> SkinPurchasedWithLevel;
    // A skin became the selected one; carries its material.
    engine::Event<std::shared_ptr<engine::Material>> SkinSelected;

    void Constructor(Infrastructure::Services::PersistentProgress* progress,
                     StaticData::PlayerStaticData* playerData, Data::SaveLoad* saveLoad,
                     CharacterSkinUI* characterSkinUI);

    // Sets the page up for the saved selection (at every level scene).
    void Init(int numberOfSkin);
    bool IsWiningSkin(int level) const;
    void BuySkinForLevel(int level, bool withPanel, bool set);

    ShopGame::TypeSkin CurrentSkin() const { return _currentSkin; }
    const std::vector<engine::Ref<ShopSkinItem>>& Items() const { return _skinItems; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    Data::GameData* Record() const;
    void SetPriceItems(const StaticData::PlayerStaticData& playerStaticData, Data::GameData& data);
    void EnableCurrentSkin(bool enable);
    ShopSkinItem* GetShopItem(ShopGame::TypeSkin typeSkin) const;
    void SubscribeOnItems();
    void UnsubscribeOnItems();
    void OnBuyOrSetSkin(ShopGame::TypeSkin typeSkin);
    void SetSkin(ShopGame::TypeSkin typeSkin);
    void BuySkin(ShopGame::TypeSkin typeSkin);
    void BuyForGems(ShopGame::TypeSkin typeSkin, int gems, int skinPrice);
    void BuyForAds(ShopGame::TypeSkin typeSkin);
    void CheckBuyAndSetShin(engine::Ref<ShopSkinItem> shopSkinItem);
    void Buy(ShopGame::TypeSkin typeSkin);
    void UnlockSkin(ShopGame::TypeSkin typeSkin);
    void SaveProgress();

    std::vector<engine::Ref<ShopSkinItem>> _skinItems;
    CharacterSkinUI* _characterSkinUI = nullptr;
    Infrastructure::Services::PersistentProgress* _progress = nullptr;
    StaticData::PlayerStaticData* _playerData = nullptr;
    Data::SaveLoad* _saveLoad = nullptr;
    ShopGame::TypeSkin _currentSkin = ShopGame::TypeSkin::Blue;
};

}  // namespace ShopGame
