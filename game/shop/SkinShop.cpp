#include "game/shop/SkinShop.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Reflector.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/shop/CharacterSkinUI.h"
#include "game/shop/PlayerStaticData.h"
#include "game/shop/ShopRecord.h"
#include "game/shop/ShopSkinItem.h"
#include "game/toolkit/facade/Orlix.h"

ENGINE_REGISTER_COMPONENT(ShopGame::SkinShop)

namespace ShopGame {

namespace {
int Slot(ShopGame::TypeSkin type) {
    return static_cast<int>(type);
}
}  // namespace

void SkinShop::Reflect(engine::Reflector& r) {
    r.Field("_skinItems", _skinItems);
}

void SkinShop::Constructor(Infrastructure::Services::PersistentProgress* progress,
                           StaticData::PlayerStaticData* playerData, Data::SaveLoad* saveLoad,
                           CharacterSkinUI* characterSkinUI) {
    _progress = progress;
    _playerData = playerData;
    _saveLoad = saveLoad;
    _characterSkinUI = characterSkinUI;
}

void SkinShop::Awake() {
    SubscribeOnItems();
}
void SkinShop::OnDestroy() {
    UnsubscribeOnItems();
}

void SkinShop::SubscribeOnItems() {
    for (const auto& ref : _skinItems)
        if (auto* item = ref.Get()) item->SkinSelected.Subscribe(this, &SkinShop::OnBuyOrSetSkin);
}

void SkinShop::UnsubscribeOnItems() {
    for (const auto& ref : _skinItems)
        if (auto* item = ref.Get()) item->SkinSelected.Unsubscribe(this, &SkinShop::OnBuyOrSetSkin);
}

Data::GameData* SkinShop::Record() const {
    Data::PlayerProgress* progress = _progress ? _progress->Progress() : nullptr;
    return progress ? &progress->GameData : nullptr;
}

void SkinShop::SaveProgress() {
    if (_saveLoad) _saveLoad->SaveProgress();
}

void SkinShop::Init(int numberOfSkin) {
    Data::GameData* data = Record();
    if (!data || !_playerData) {
        engine::Debug::LogError("SkinShop: no progress or catalogue to set the page up from");
        return;
    }
    SetPriceItems(*_playerData, *data);
    _currentSkin = static_cast<ShopGame::TypeSkin>(numberOfSkin);
    EnableCurrentSkin(true);
    const StaticData::Skin* skin = _playerData->GetSkin(_currentSkin);
    if (!skin) {
        engine::Debug::LogWarning("SkinShop: the selected skin {} is not in the catalogue",
                                  numberOfSkin);
        return;
    }
    if (_characterSkinUI) _characterSkinUI->SetSkin(skin->Material(), false);
}

void SkinShop::SetPriceItems(const StaticData::PlayerStaticData& playerStaticData,
                             Data::GameData& data) {
    for (const auto& ref : _skinItems) {
        ShopSkinItem* item = ref.Get();
        if (!item) continue;
        const StaticData::Skin* skin = playerStaticData.GetSkin(item->TypeSkin());
        if (!skin) {
            engine::Debug::LogWarning("SkinShop: the skin of item \"{}\" is not in the catalogue",
                                      item->gameObject().name());
            continue;
        }
        item->SetIcons(*skin);
        const int slot = Slot(item->TypeSkin());
        if (ShopRecord::IsOwned(data.Skin, slot))
            item->EnableSelected(false);
        else
            item->SetSkin(*skin, ShopRecord::RevisedAds(data.Skin, slot));
    }
}

void SkinShop::EnableCurrentSkin(bool enable) {
    if (ShopSkinItem* item = GetShopItem(_currentSkin)) item->EnableSelected(enable);
}

ShopSkinItem* SkinShop::GetShopItem(ShopGame::TypeSkin typeSkin) const {
    for (const auto& ref : _skinItems)
        if (auto* item = ref.Get(); item && item->TypeSkin() == typeSkin) return item;
    return nullptr;
}

bool SkinShop::IsWiningSkin(int level) const {
    for (const auto& ref : _skinItems)
        if (auto* item = ref.Get(); item &&
                                    item->PurchaseType() == StaticData::PurchaseType::ForLevel &&
                                    item->Price() == level)
            return true;
    return false;
}

void SkinShop::OnBuyOrSetSkin(ShopGame::TypeSkin typeSkin) {
    if (typeSkin == _currentSkin) return;
    Data::GameData* data = Record();
    if (!data) return;
    if (ShopRecord::IsOwned(data->Skin, Slot(typeSkin)))
        SetSkin(typeSkin);
    else
        BuySkin(typeSkin);
    SaveProgress();
}

void SkinShop::SetSkin(ShopGame::TypeSkin typeSkin) {
    const StaticData::Skin* skin = _playerData ? _playerData->GetSkin(typeSkin) : nullptr;
    Data::GameData* data = Record();
    if (!skin || !data) {
        engine::Debug::LogWarning("SkinShop: skin {} is not in the catalogue", Slot(typeSkin));
        return;
    }
    std::shared_ptr<engine::Material> material = skin->Material();
    if (_characterSkinUI) _characterSkinUI->SetSkin(material, true);
    if (SkinSelected.HasSubscribers()) SkinSelected.Invoke(material);
    data->Skin.CurrentItem = Slot(typeSkin);
    EnableCurrentSkin(false);
    _currentSkin = typeSkin;
    EnableCurrentSkin(true);
}

void SkinShop::BuySkin(ShopGame::TypeSkin typeSkin) {
    const StaticData::Skin* skin = _playerData ? _playerData->GetSkin(typeSkin) : nullptr;
    Data::GameData* data = Record();
    if (!skin || !data) return;
    switch (skin->PurchaseType()) {
        case StaticData::PurchaseType::ForAds:
            BuyForAds(typeSkin);
            break;
        case StaticData::PurchaseType::ForGems:
            BuyForGems(typeSkin, data->GemsCount, skin->Price());
            break;
        case StaticData::PurchaseType::ForLevel:
            // A level prize is never sold.
            break;
    }
}

void SkinShop::BuyForGems(ShopGame::TypeSkin typeSkin, int gems, int skinPrice) {
    if (gems < skinPrice) return;
    Record()->ChangeGemsCount(-skinPrice);
    Buy(typeSkin);
    SetSkin(typeSkin);
}

void SkinShop::BuyForAds(ShopGame::TypeSkin typeSkin) {
    ShopSkinItem* view = GetShopItem(typeSkin);
    if (!view) return;
    if (view->RevisedAd() >= view->Price()) return;
    const std::string placement =
        fmt::format("reward_shop_skin_{0}", engine::EnumNames<ShopGame::TypeSkin>::Name(typeSkin));
    // The reward may come after this page or the view is gone: both are held weakly.
    engine::Ref<SkinShop> self(this);
    engine::Ref<ShopSkinItem> item(view);
    Infrastructure::Orlix::AdvertisingReward(placement, [self, item] {
        if (auto* shop = self.Get()) shop->CheckBuyAndSetShin(item);
    });
}

void SkinShop::CheckBuyAndSetShin(engine::Ref<ShopSkinItem> shopSkinItem) {
    ShopSkinItem* view = shopSkinItem.Get();
    Data::GameData* data = Record();
    if (!view || !data) return;
    view->AdvertisementViewed();
    const ShopGame::TypeSkin type = view->TypeSkin();
    ShopRecord::SetRevisedAds(data->Skin, Slot(type), view->RevisedAd());
    SaveProgress();
    if (view->RevisedAd() >= view->Price()) {
        Buy(type);
        SetSkin(type);
        // The reward comes after the tap's own save: without saving again, a game closed now
        // would keep a full count on an item it does not own, and a full count never buys.
        SaveProgress();
    }
}

void SkinShop::Buy(ShopGame::TypeSkin typeSkin) {
    if (Data::GameData* data = Record()) ShopRecord::SetPurchased(data->Skin, Slot(typeSkin));
    UnlockSkin(typeSkin);
}

void SkinShop::UnlockSkin(ShopGame::TypeSkin typeSkin) {
    if (ShopSkinItem* item = GetShopItem(typeSkin)) item->UnlockSkin();
}

void SkinShop::BuySkinForLevel(int level, bool withPanel, bool set) {
    for (const auto& ref : _skinItems) {
        ShopSkinItem* item = ref.Get();
        if (!item || item->PurchaseType() != StaticData::PurchaseType::ForLevel ||
            item->Price() != level)
            continue;
        const ShopGame::TypeSkin type = item->TypeSkin();
        Buy(type);
        if (set) SetSkin(type);
        if (withPanel && SkinPurchasedWithLevel.HasSubscribers())
            SkinPurchasedWithLevel.Invoke("skin");
    }
}

}  // namespace ShopGame
