/*
 * Runs buying and selecting on a shop page, with the kind-specific parts supplied by a derived
 * class. Init sets up prices and marks; after that a tap reaches OnBuyOrSet, which selects an
 * owned item or tries to buy it. Gems are settled at once, while an advertisement's reward comes
 * back later through CheckBuyAndSet. Purchases go through Buy, which writes ownership, and then
 * Select, which a level prize may skip. The saved choice, _current and the items' marks have to
 * move together, and Select is where that happens.
 */
#include "game/shop/CosmeticShop.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Reflector.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/shop/PlayerStaticData.h"
#include "game/shop/ShopHatItem.h"
#include "game/shop/ShopRecord.h"
#include "game/shop/ShopSkinItem.h"
#include "game/toolkit/facade/Orlix.h"

namespace ShopGame {

namespace {
// The enum's numeric value identifies the item in the saved record, so renumbering a type would
// make existing saves mean another item.
template <class Type>
int Slot(Type type) {
    return static_cast<int>(type);
}
}  // namespace

template <class Item>
void CosmeticShop<Item>::Reflect(engine::Reflector& r) {
    r.Field(_names.itemsField, _items);
}

template <class Item>
void CosmeticShop<Item>::Constructor(Infrastructure::Services::PersistentProgress* progress,
                                     StaticData::PlayerStaticData* playerData,
                                     Data::SaveLoad* saveLoad, CharacterSkinUI* characterSkinUI) {
    _progress = progress;
    _playerData = playerData;
    _saveLoad = saveLoad;
    _characterSkinUI = characterSkinUI;
}

template <class Item>
void CosmeticShop<Item>::Awake() {
    SubscribeOnItems();
}
template <class Item>
void CosmeticShop<Item>::OnDestroy() {
    UnsubscribeOnItems();
}

template <class Item>
void CosmeticShop<Item>::SubscribeOnItems() {
    for (const auto& ref : _items)
        if (auto* item = ref.Get()) item->Selected().Subscribe(this, &CosmeticShop::OnBuyOrSet);
}

template <class Item>
void CosmeticShop<Item>::UnsubscribeOnItems() {
    for (const auto& ref : _items)
        if (auto* item = ref.Get()) item->Selected().Unsubscribe(this, &CosmeticShop::OnBuyOrSet);
}

// Null while the service has no progress object. It is fetched anew at each use, so callers work
// on the progress the service holds at that moment.
template <class Item>
Data::GameData* CosmeticShop<Item>::Record() const {
    Data::PlayerProgress* progress = _progress ? _progress->Progress() : nullptr;
    return progress ? &progress->GameData : nullptr;
}

template <class Item>
void CosmeticShop<Item>::SaveProgress() {
    if (_saveLoad) _saveLoad->SaveProgress();
}

template <class Item>
void CosmeticShop<Item>::Init(int number) {
    Data::GameData* data = Record();
    if (!data || !_playerData) {
        engine::Debug::LogError("{}: no progress or catalogue to set the page up from",
                                _names.shop);
        return;
    }
    // This step comes first because it clears the mark on each owned item; run after
    // EnableCurrent, it would clear the current item's mark too.
    SetPriceItems(*_playerData, *data);
    _current = static_cast<Type>(number);
    EnableCurrent(true);
    Wear(_current, false);
}

template <class Item>
void CosmeticShop<Item>::SetPriceItems(const StaticData::PlayerStaticData& playerStaticData,
                                       Data::GameData& data) {
    for (const auto& ref : _items) {
        Item* item = ref.Get();
        if (!item) continue;
        const Entry* entry = Find(playerStaticData, item->ItemType());
        if (!entry) {
            engine::Debug::LogWarning("{}: the {} of item \"{}\" is not in the catalogue",
                                      _names.shop, _names.entry, item->gameObject().name());
            continue;
        }
        item->SetIcons(*entry);
        const int slot = Slot(item->ItemType());
        if (ShopRecord::IsOwned(Slots(data), slot))
            item->EnableSelected(false);
        else
            item->SetEntry(*entry, ShopRecord::RevisedAds(Slots(data), slot));
    }
}

template <class Item>
void CosmeticShop<Item>::EnableCurrent(bool enable) {
    if (Item* item = GetShopItem(_current)) item->EnableSelected(enable);
}

template <class Item>
Item* CosmeticShop<Item>::GetShopItem(Type type) const {
    for (const auto& ref : _items)
        if (auto* item = ref.Get(); item && item->ItemType() == type) return item;
    return nullptr;
}

template <class Item>
bool CosmeticShop<Item>::IsWining(int level) const {
    for (const auto& ref : _items)
        if (auto* item = ref.Get(); item &&
                                    item->PurchaseType() == StaticData::PurchaseType::ForLevel &&
                                    item->Price() == level)
            return true;
    return false;
}

template <class Item>
void CosmeticShop<Item>::OnBuyOrSet(Type type) {
    // A tap on the item already selected ends here, with nothing saved.
    if (type == _current) return;
    Data::GameData* data = Record();
    if (!data) return;
    if (ShopRecord::IsOwned(Slots(*data), Slot(type)))
        Select(type);
    else
        BuyItem(type);
    SaveProgress();
}

template <class Item>
void CosmeticShop<Item>::Select(Type type) {
    Data::GameData* data = Record();
    // Wear runs before anything is written, so a failure leaves the record and the old selection
    // as they were. Listeners told by Wear therefore still see the previous selection.
    if (!data || !Wear(type, true)) return;
    Slots(*data).CurrentItem = Slot(type);
    // The old item has to lose its mark before _current moves, since EnableCurrent works on
    // whatever _current names.
    EnableCurrent(false);
    _current = type;
    EnableCurrent(true);
}

template <class Item>
void CosmeticShop<Item>::BuyItem(Type type) {
    const Entry* entry = _playerData ? Find(*_playerData, type) : nullptr;
    Data::GameData* data = Record();
    if (!entry || !data) return;
    switch (entry->PurchaseType()) {
        case StaticData::PurchaseType::ForAds:
            BuyForAds(type);
            break;
        case StaticData::PurchaseType::ForGems:
            BuyForGems(type, data->GemsCount, entry->Price());
            break;
        case StaticData::PurchaseType::ForLevel:
            // A level prize is never sold.
            break;
    }
}

// Exactly enough gems will do: 100 gems pay a price of 100, while 99 change nothing. Record() is
// used unchecked because BuyItem has already made sure of it.
template <class Item>
void CosmeticShop<Item>::BuyForGems(Type type, int gems, int price) {
    if (gems < price) return;
    Record()->ChangeGemsCount(-price);
    Buy(type);
    Select(type);
}

template <class Item>
void CosmeticShop<Item>::BuyForAds(Type type) {
    Item* view = GetShopItem(type);
    if (!view) return;
    if (view->RevisedAd() >= view->Price()) return;
    // The pattern is known only at run time, hence fmt::runtime; the type's name fills {0}.
    const std::string placement =
        fmt::format(fmt::runtime(_names.placement), engine::EnumNames<Type>::Name(type));
    // The reward may come after this page or the view is gone: both are held weakly.
    engine::Ref<CosmeticShop> self(this);
    engine::Ref<Item> item(view);
    Infrastructure::Orlix::AdvertisingReward(placement, [self, item] {
        if (auto* shop = self.Get()) shop->CheckBuyAndSet(item);
    });
}

template <class Item>
void CosmeticShop<Item>::CheckBuyAndSet(engine::Ref<Item> shopItem) {
    Item* view = shopItem.Get();
    Data::GameData* data = Record();
    if (!view || !data) return;
    view->AdvertisementViewed();
    const Type type = view->ItemType();
    // The count is stored and saved even when it is not yet enough, so the advertisements watched
    // so far are kept. At a price of 3, a count of 2 goes no further and a count of 3 goes on to
    // buy.
    ShopRecord::SetRevisedAds(Slots(*data), Slot(type), view->RevisedAd());
    SaveProgress();
    if (view->RevisedAd() >= view->Price()) {
        Buy(type);
        Select(type);
        // The reward comes after the tap's own save: without saving again, a game closed now
        // would keep a full count on an item it does not own, and a full count never buys.
        SaveProgress();
    }
}

template <class Item>
void CosmeticShop<Item>::Buy(Type type) {
    if (Data::GameData* data = Record()) ShopRecord::SetPurchased(Slots(*data), Slot(type));
    UnlockSkin(type);
}

template <class Item>
void CosmeticShop<Item>::UnlockSkin(Type type) {
    if (Item* item = GetShopItem(type)) item->EnableSelected(false);
}

// For a ForLevel item the price is a level number, and each item whose price equals the level is
// handed out. With set, the last match that can be worn ends up selected. The price compared is
// the view's own copy, so Init has to run first for an item not yet owned.
template <class Item>
void CosmeticShop<Item>::BuyForLevel(int level, bool withPanel, bool set) {
    for (const auto& ref : _items) {
        Item* item = ref.Get();
        if (!item || item->PurchaseType() != StaticData::PurchaseType::ForLevel ||
            item->Price() != level)
            continue;
        const Type type = item->ItemType();
        Buy(type);
        if (set) Select(type);
        if (withPanel) AnnounceLevelPrize();
    }
}

// The two kinds the shop sells.
template class CosmeticShop<ShopSkinItem>;
// The member bodies live in this .cpp, so another kind of item needs its own instantiation here or
// its shop will not link.
template class CosmeticShop<ShopHatItem>;

}  // namespace ShopGame
