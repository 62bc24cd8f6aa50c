#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/shop/ShopTypes.h"

class ShopItem;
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

// The rules one shop page follows for its kind of item (skins, hats): buying for gems or
// rewarded advertisements, handing out level prizes, keeping the selection and writing all of
// it into the saved progress. A kind's shop says where its record is, how its catalogue entry
// is found, what the preview wears and what the rest of the game is told.
template <class Item>
class CosmeticShop : public engine::Component {
public:
    using Type = typename Item::Type;
    using Entry = typename Item::Entry;

    void Constructor(Infrastructure::Services::PersistentProgress* progress,
                     StaticData::PlayerStaticData* playerData, Data::SaveLoad* saveLoad,
                     CharacterSkinUI* characterSkinUI);

    // Sets the page up for the saved selection (at every level scene).
    void Init(int number);

    const std::vector<engine::Ref<Item>>& Items() const { return _items; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

protected:
    // The kind's names in files, log lines and advertisement placements.
    struct Names {
        const char* itemsField;  // "_skinItems"
        const char* shop;        // "SkinShop"
        const char* entry;       // "skin"
        const char* placement;   // "reward_shop_skin_{0}", {0} being the type's name
    };
    explicit CosmeticShop(Names names) : _names(names) {}

    // The kind's record in the saved progress.
    virtual ShopItem& Slots(Data::GameData& data) const = 0;
    // The kind's entry in the catalogue, or none.
    virtual const Entry* Find(const StaticData::PlayerStaticData& catalogue, Type type) const = 0;
    // Puts `type` on the preview; when it is `chosen` by the player, the preview dances and the
    // game is told. False (with a log line) when there is nothing to wear.
    virtual bool Wear(Type type, bool chosen) = 0;
    // A level prize was handed out with its panel.
    virtual void AnnounceLevelPrize() = 0;

    CharacterSkinUI* Preview() const { return _characterSkinUI; }
    const StaticData::PlayerStaticData* Catalogue() const { return _playerData; }
    Type Current() const { return _current; }

    bool IsWining(int level) const;
    void BuyForLevel(int level, bool withPanel, bool set);
    void EnableCurrent(bool enable);
    void OnBuyOrSet(Type type);
    void Select(Type type);
    void BuyItem(Type type);
    void CheckBuyAndSet(engine::Ref<Item> shopItem);

private:
    Data::GameData* Record() const;
    void SaveProgress();
    void SetPriceItems(const StaticData::PlayerStaticData& playerStaticData, Data::GameData& data);
    Item* GetShopItem(Type type) const;
    void SubscribeOnItems();
    void UnsubscribeOnItems();
    void BuyForGems(Type type, int gems, int price);
    void BuyForAds(Type type);
    void Buy(Type type);
    void UnlockSkin(Type type);

    Names _names;
    std::vector<engine::Ref<Item>> _items;
    CharacterSkinUI* _characterSkinUI = nullptr;
    Infrastructure::Services::PersistentProgress* _progress = nullptr;
    StaticData::PlayerStaticData* _playerData = nullptr;
    Data::SaveLoad* _saveLoad = nullptr;
    Type _current{};
};

}  // namespace ShopGame
