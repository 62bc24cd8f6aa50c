/*
 * Draws one shop item: its picture, its price label and its locked, unlocked or selected look.
 * SetPrice copies the price into the view and picks the label for the purchase type, and
 * AdvertisementViewed later rewrites the advertisement label from that copy, so SetPrice has to
 * come first. A tap on the button goes through Tapped to the derived view's OnTapped. The view
 * only shows state: it neither checks nor stores ownership.
 */
#include "game/shop/ShopItemView.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/data/Reflector.h"
#include "engine/render/SpriteSet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shop/ViewItemPrice.h"

namespace ShopGame {

void ShopItemView::ReflectHead(engine::Reflector& r) {
    r.Field("_icons", _icons);
    r.Field("_button", _button);
}

void ShopItemView::ReflectTail(engine::Reflector& r) {
    r.Field("_adPrice", _adPrice);
    r.Field("_levelPrice", _levelPrice);
    r.Field("_gemsPrice", _gemsPrice);
    r.Field("_lock", _lock);
    r.Field("_unlock", _unlock);
    r.Field("_select", _select);
}

void ShopItemView::Awake() {
    if (auto* button = _button.Get()) button->onClick().AddListener(this, &ShopItemView::Tapped);
}

void ShopItemView::OnDestroy() {
    if (auto* button = _button.Get()) button->onClick().RemoveListener(this, &ShopItemView::Tapped);
}

void ShopItemView::ShowIcons(const std::string& icon, engine::Color fallback) {
    // An icon may name a built-in shape instead of a picture. A shape needs no file, so the search
    // on disk decides only for other names.
    const bool shape = engine::SpriteSet::ParseShape(icon).has_value();
    const auto file = engine().assetsDir() / "sprites" / (icon + ".png");
    // With an error code the exists call reports a failed lookup as false instead of throwing, so
    // an unreadable path also ends in the badge.
    std::error_code ignored;
    if (!shape && !std::filesystem::exists(file, ignored)) {
        engine::Debug::LogWarning("{}: no icon picture {}; the item shows a badge of its colour",
                                  gameObject().name(), file.string());
        for (const auto& ref : _icons)
            if (auto* image = ref.Get()) {
                image->SetSprite("Circle");
                image->SetColor(fallback);
            }
        return;
    }
    // The slots are authored see-through, so a view never shows a blank card before this.
    for (const auto& ref : _icons)
        if (auto* image = ref.Get()) {
            image->SetSprite(icon);
            // White leaves the picture in its own colours, and it also clears a badge colour left
            // by an earlier call.
            image->SetColor({1, 1, 1, 1});
        }
}

void ShopItemView::EnableSelected(bool isEnable) {
    // Lock and unlock are switched as a pair, so an item that has passed through here doesn't show
    // both. There is no way back to the locked look in this class.
    if (auto* unlock = _unlock.Get()) unlock->SetActive(true);
    if (auto* lock = _lock.Get()) lock->SetActive(false);
    if (auto* select = _select.Get()) select->SetActive(isEnable);
}

bool ShopItemView::IsSelectedShown() const {
    auto* select = _select.Get();
    return select && select->activeSelf();
}

bool ShopItemView::IsLockShown() const {
    auto* lock = _lock.Get();
    return lock && lock->activeSelf();
}

void ShopItemView::SetPrice(StaticData::PurchaseType purchaseType, int price, int revisedAd) {
    _purchaseType = purchaseType;
    _price = price;
    _revisedAd = revisedAd;
    // The fields are filled before the label is drawn, so they hold the new price even when no
    // label is found for it.
    SetViewItem(_purchaseType, _price, _revisedAd);
}

void ShopItemView::SetViewItem(StaticData::PurchaseType purchaseType, int price, int revisedAd) {
    engine::Ref<ViewItemPrice> label;
    std::string text;
    switch (purchaseType) {
        case StaticData::PurchaseType::ForGems:
            label = _gemsPrice;
            text = fmt::format("{0}", price);
            break;
        case StaticData::PurchaseType::ForAds:
            label = _adPrice;
            // Progress over goal: one advertisement watched out of a price of three reads "1/3".
            text = fmt::format("{0}/{1}", revisedAd, price);
            break;
        case StaticData::PurchaseType::ForLevel:
            label = _levelPrice;
            text = fmt::format("Level {0}", price);
            break;
        default:
            // A value outside the three kinds keeps the label in use as it is.
            return;
    }
    // Recorded even when the label is missing, so CurrentViewItemPrice returns null then rather
    // than the label of an earlier price.
    _currentViewItemPrice = label;
    if (auto* view = label.Get()) {
        view->SetText(text);
        view->gameObject().SetActive(true);
    } else {
        engine::Debug::LogWarning("{}: no price label for this purchase type", gameObject().name());
    }
}

void ShopItemView::AdvertisementViewed() {
    // Only the view's own count grows here, and it isn't capped at the price. With a count of 1
    // and a price of 3 the label goes from "1/3" to "2/3".
    _revisedAd += 1;
    if (auto* label = _adPrice.Get()) label->SetText(fmt::format("{0}/{1}", _revisedAd, _price));
}

}  // namespace ShopGame
