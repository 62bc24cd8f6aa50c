/*
 * Joins the two shop pages to the prize panel and the open button. Awake subscribes
 * ShowWinItemPanel to the level-prize event of both pages, so a prize handed out on either page
 * reaches the panel as the text its event carries, and OnDestroy takes the same subscriptions
 * back. Init passes each saved selection to its own page. The references are tested one by one, so
 * a missing part leaves the others working.
 */
#include "game/shop/Shop.h"

#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "game/shop/HatShop.h"
#include "game/shop/SkinShop.h"
#include "game/toolkit/facade/Orlix.h"
#include "game/ui/WinViewPanel.h"

ENGINE_REGISTER_COMPONENT(ShopGame::Shop)

namespace ShopGame {

void Shop::Reflect(engine::Reflector& r) {
    r.Field("_winViewPanel", _winViewPanel);
    r.Field("_skinShop", _skinShop);
    r.Field("_hatShop", _hatShop);
    r.Field("_openShopButton", _openShopButton);
    r.Field("_closeShopButton", _closeShopButton);
}

void Shop::Awake() {
    if (auto* skins = _skinShop.Get())
        skins->SkinPurchasedWithLevel.Subscribe(this, &Shop::ShowWinItemPanel);
    if (auto* hats = _hatShop.Get())
        hats->HatPurchasedWithLevel.Subscribe(this, &Shop::ShowWinItemPanel);
    if (auto* open = _openShopButton.Get()) open->onClick().AddListener(this, &Shop::OnOpenShop);
}

void Shop::OnDestroy() {
    if (auto* skins = _skinShop.Get())
        skins->SkinPurchasedWithLevel.Unsubscribe(this, &Shop::ShowWinItemPanel);
    if (auto* hats = _hatShop.Get())
        hats->HatPurchasedWithLevel.Unsubscribe(this, &Shop::ShowWinItemPanel);
    if (auto* open = _openShopButton.Get()) open->onClick().RemoveAllListeners();
}

void Shop::OnOpenShop() {
    Infrastructure::Orlix::AdvertisingInterstitial("open_shop");
}

void Shop::Init(int gameDataNumberOfSkin, int gameDataNumberOfHat) {
    if (auto* skins = _skinShop.Get()) skins->Init(gameDataNumberOfSkin);
    if (auto* hats = _hatShop.Get()) hats->Init(gameDataNumberOfHat);
}

void Shop::ShowWinItemPanel(std::string text) {
    auto* panel = _winViewPanel.Get();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    // The event's text becomes the noun of the sentence: the skins page sends "skin", which reads
    // "You got a new skin!".
    panel->ChangeText("You got a new " + text + "!");
}

}  // namespace ShopGame
