#pragma once

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/data/PrefsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/shop/CharacterSkinUI.h"
#include "game/shop/HatShop.h"
#include "game/shop/PlayerStaticData.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopHatItem.h"
#include "game/shop/ShopSkinItem.h"
#include "game/shop/SkinShop.h"
#include "game/toolkit/facade/Orlix.h"
#include "game/ui/WinViewPanel.h"
#include "tests/support/GameFixture.h"

namespace shoptest {

// The real shop screen in its own scene, on the real catalogue, with an empty store. Rewarded
// advertisements grant their reward at once (one tap, one reward), as with ads turned off.
class ShopFixture : public support::GameFixture {
protected:
    static constexpr const char* Root = "ShopPreview/Shop/";

    void SetUp() override {
        GameFixture::SetUp();
        Infrastructure::Orlix::ShowAd = false;
        StartShop();
    }
    void TearDown() override { Infrastructure::Orlix::ShowAd = true; }

    void StartShop() {
        StartGame("Shop Preview");
        ASSERT_TRUE(TickUntilScene("Shop Preview"));
        t.Tick(2);
        shop = t->FindObjectOfType<ShopGame::Shop>();
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(Game(), nullptr);
    }

    Data::GameData* Game() {
        auto* holder = Service<Infrastructure::Services::PersistentProgress>();
        return holder && holder->Progress() ? &holder->Progress()->GameData : nullptr;
    }
    const StaticData::PlayerStaticData& Catalogue() {
        return *Service<StaticData::PlayerStaticData>();
    }
    // The record as stored now (null when nothing was stored).
    std::unique_ptr<Data::PlayerProgress> Stored() {
        return Service<Data::SaveLoad>()->LoadProgress();
    }
    std::string StoredText() { return t->prefs().GetString("Progress"); }

    // Taps a widget like a finger and lets the frame that handles it run.
    void Tap(const std::string& path) {
        ASSERT_TRUE(driver.Click(std::string(Root) + path)) << path;
        t.Tick(2);
    }
    void OpenShop() {
        Tap("OpenButton");
        t.TickSeconds(0.4f);
    }
    std::string Label(const std::string& path) {
        return driver.ReadText(std::string(Root) + path).value_or("<none>");
    }

    static std::string SkinPath(ShopGame::TypeSkin type) {
        return "Panel/Window/Skins/" +
               std::string(engine::EnumNames<ShopGame::TypeSkin>::Name(type));
    }
    static std::string HatPath(ShopGame::TypeHat type) {
        return "Panel/Window/Hats/" + std::string(engine::EnumNames<ShopGame::TypeHat>::Name(type));
    }
    ShopGame::ShopSkinItem* SkinItem(ShopGame::TypeSkin type) {
        return driver.FindWidget<ShopGame::ShopSkinItem>(std::string(Root) + SkinPath(type));
    }
    ShopGame::ShopHatItem* HatItem(ShopGame::TypeHat type) {
        return driver.FindWidget<ShopGame::ShopHatItem>(std::string(Root) + HatPath(type));
    }
    // The first catalogue skin sold this way at a price above `above`.
    const StaticData::Skin* FirstSkin(StaticData::PurchaseType type, int above = 0) {
        for (const auto& skin : Catalogue().Skins())
            if (skin.PurchaseType() == type && skin.Price() > above) return &skin;
        return nullptr;
    }
    const StaticData::Hat* FirstHat(StaticData::PurchaseType type, int above = 0) {
        for (const auto& hat : Catalogue().Hats())
            if (hat.PurchaseType() == type && hat.Price() > above) return &hat;
        return nullptr;
    }

    engine::ui::UIDriver driver{t.engine()};
    ShopGame::Shop* shop = nullptr;
};

}  // namespace shoptest
