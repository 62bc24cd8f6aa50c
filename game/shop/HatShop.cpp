#include "game/shop/HatShop.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Reflector.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/shop/CharacterSkinUI.h"
#include "game/shop/PlayerStaticData.h"
#include "game/shop/ShopHatItem.h"
#include "game/shop/ShopRecord.h"
#include "game/toolkit/facade/Orlix.h"

ENGINE_REGISTER_COMPONENT(ShopGame::HatShop)

namespace ShopGame {

namespace {
int Slot(ShopGame::TypeHat type) {
    return static_cast<int>(type);
}
}  // namespace

void HatShop::Reflect(engine::Reflector& r) {
    r.Field("_hatItems", _hatItems);
}

void HatShop::Constructor(Infrastructure::Services::PersistentProgress* progress,
                          StaticData::PlayerStaticData* playerData, Data::SaveLoad* saveLoad,
                          CharacterSkinUI* characterSkinUI) {
    _progress = progress;
    _playerData = playerData;
    _saveLoad = saveLoad;
    _characterSkinUI = characterSkinUI;
}

void HatShop::Awake() {
    SubscribeOnItems();
}
void HatShop::OnDestroy() {
    UnsubscribeOnItems();
}

void HatShop::SubscribeOnItems() {
    for (const auto& ref : _hatItems)
        if (auto* item = ref.Get()) item->HatSelected.Subscribe(this, &HatShop::OnBuyOrSetHat);
}

void HatShop::UnsubscribeOnItems() {
    for (const auto& ref : _hatItems)
        if (auto* item = ref.Get()) item->HatSelected.Unsubscribe(this, &HatShop::OnBuyOrSetHat);
}

Data::GameData* HatShop::Record() const {
    Data::PlayerProgress* progress = _progress ? _progress->Progress() : nullptr;
    return progress ? &progress->GameData : nullptr;
}

void HatShop::SaveProgress() {
    if (_saveLoad) _saveLoad->SaveProgress();
}

void HatShop::Init(int numberOfHat) {
    Data::GameData* data = Record();
    if (!data || !_playerData) {
        engine::Debug::LogError("HatShop: no progress or catalogue to set the page up from");
        return;
    }
    SetPriceItems(*_playerData, *data);
    _currentHat = static_cast<ShopGame::TypeHat>(numberOfHat);
    EnableCurrentHat(true);
    if (_characterSkinUI) _characterSkinUI->SetHat(_currentHat, false);
}

void HatShop::SetPriceItems(const StaticData::PlayerStaticData& playerStaticData,
                            Data::GameData& data) {
    for (const auto& ref : _hatItems) {
        ShopHatItem* item = ref.Get();
        if (!item) continue;
        const StaticData::Hat* hat = playerStaticData.GetHat(item->TypeHat());
        if (!hat) {
            engine::Debug::LogWarning("HatShop: the hat of item \"{}\" is not in the catalogue",
                                      item->gameObject().name());
            continue;
        }
        item->SetIcons(*hat);
        const int slot = Slot(item->TypeHat());
        if (ShopRecord::IsOwned(data.Hat, slot))
            item->EnableSelected(false);
        else
            item->SetHat(*hat, ShopRecord::RevisedAds(data.Hat, slot));
    }
}

void HatShop::EnableCurrentHat(bool enable) {
    if (ShopHatItem* item = GetShopItem(_currentHat)) item->EnableSelected(enable);
}

ShopHatItem* HatShop::GetShopItem(ShopGame::TypeHat typeHat) const {
    for (const auto& ref : _hatItems)
        if (auto* item = ref.Get(); item && item->TypeHat() == typeHat) return item;
    return nullptr;
}

bool HatShop::IsWiningHat(int level) const {
    for (const auto& ref : _hatItems)
        if (auto* item = ref.Get(); item &&
                                    item->PurchaseType() == StaticData::PurchaseType::ForLevel &&
                                    item->Price() == level)
            return true;
    return false;
}

void HatShop::OnBuyOrSetHat(ShopGame::TypeHat typeHat) {
    if (typeHat == _currentHat) return;
    Data::GameData* data = Record();
    if (!data) return;
    if (ShopRecord::IsOwned(data->Hat, Slot(typeHat)))
        SetHat(typeHat);
    else
        BuyHat(typeHat);
    SaveProgress();
}

void HatShop::SetHat(ShopGame::TypeHat typeHat) {
    Data::GameData* data = Record();
    if (!data) return;
    if (_characterSkinUI) _characterSkinUI->SetHat(typeHat, true);
    if (HatSelected.HasSubscribers()) HatSelected.Invoke(typeHat);
    data->Hat.CurrentItem = Slot(typeHat);
    EnableCurrentHat(false);
    _currentHat = typeHat;
    EnableCurrentHat(true);
}

void HatShop::BuyHat(ShopGame::TypeHat typeHat) {
    const StaticData::Hat* hat = _playerData ? _playerData->GetHat(typeHat) : nullptr;
    Data::GameData* data = Record();
    if (!hat || !data) return;
    switch (hat->PurchaseType()) {
        case StaticData::PurchaseType::ForAds:
            BuyForAds(typeHat);
            break;
        case StaticData::PurchaseType::ForGems:
            BuyForGems(typeHat, data->GemsCount, hat->Price());
            break;
        case StaticData::PurchaseType::ForLevel:
            // A level prize is never sold.
            break;
    }
}

void HatShop::BuyForGems(ShopGame::TypeHat typeHat, int gems, int hatPrice) {
    if (gems < hatPrice) return;
    Record()->ChangeGemsCount(-hatPrice);
    Buy(typeHat);
    SetHat(typeHat);
}

void HatShop::BuyForAds(ShopGame::TypeHat typeHat) {
    ShopHatItem* view = GetShopItem(typeHat);
    if (!view) return;
    if (view->RevisedAd() >= view->Price()) return;
    const std::string placement =
        fmt::format("reward_shop_hat_{0}", engine::EnumNames<ShopGame::TypeHat>::Name(typeHat));
    // The reward may come after this page or the view is gone: both are held weakly.
    engine::Ref<HatShop> self(this);
    engine::Ref<ShopHatItem> item(view);
    Infrastructure::Orlix::AdvertisingReward(placement, [self, item] {
        if (auto* shop = self.Get()) shop->CheckBuyAndSetHat(item);
    });
}

void HatShop::CheckBuyAndSetHat(engine::Ref<ShopHatItem> shopHatItem) {
    ShopHatItem* view = shopHatItem.Get();
    Data::GameData* data = Record();
    if (!view || !data) return;
    view->AdvertisementViewed();
    const ShopGame::TypeHat type = view->TypeHat();
    ShopRecord::SetRevisedAds(data->Hat, Slot(type), view->RevisedAd());
    SaveProgress();
    if (view->RevisedAd() >= view->Price()) {
        Buy(type);
        SetHat(type);
        // The reward comes after the tap's own save: without saving again, a game closed now
        // would keep a full count on an item it does not own, and a full count never buys.
        SaveProgress();
    }
}

void HatShop::Buy(ShopGame::TypeHat typeHat) {
    if (Data::GameData* data = Record()) ShopRecord::SetPurchased(data->Hat, Slot(typeHat));
    UnlockSkin(typeHat);
}

void HatShop::UnlockSkin(ShopGame::TypeHat typeHat) {
    if (ShopHatItem* item = GetShopItem(typeHat)) item->UnlockHat();
}

void HatShop::BuyHatForLevel(int level, bool withPanel, bool set) {
    for (const auto& ref : _hatItems) {
        ShopHatItem* item = ref.Get();
        if (!item || item->PurchaseType() != StaticData::PurchaseType::ForLevel ||
            item->Price() != level)
            continue;
        const ShopGame::TypeHat type = item->TypeHat();
        Buy(type);
        if (set) SetHat(type);
        if (withPanel && HatPurchasedWithLevel.HasSubscribers())
            HatPurchasedWithLevel.Invoke("hat");
    }
}

}  // namespace ShopGame
