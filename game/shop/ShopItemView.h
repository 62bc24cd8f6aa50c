#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/shop/ShopTypes.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace ShopGame {

class ViewItemPrice;

// What a skin view and a hat view share: the icon slots, the tap area, the three price
// labels and the locked / unlocked / selected looks, with the item's copied price and the
// advertisements watched toward it.
class ShopItemView : public engine::Component {
public:
    int Price() const { return _price; }
    int RevisedAd() const { return _revisedAd; }
    StaticData::PurchaseType PurchaseType() const { return _purchaseType; }

    // Unlocked, with the selection mark exactly when `isEnable`: an owned item (false) and
    // the selected item (true) use the same call.
    void EnableSelected(bool isEnable);
    // One more rewarded advertisement was earned toward this item.
    void AdvertisementViewed();

    // The label in use and the looks, for screens and tests.
    ViewItemPrice* CurrentViewItemPrice() const { return _currentViewItemPrice.Get(); }
    bool IsSelectedShown() const;
    bool IsLockShown() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    // Reflects the fields before and after the derived view's authored type, so the file
    // reads in the same order as the view.
    void ReflectHead(engine::Reflector& r);
    void ReflectTail(engine::Reflector& r);

    // Every icon slot shows the picture; without its file (an asset left out of a build) the
    // slots show a badge in `fallback`, the item's main colour, and say so once.
    void ShowIcons(const std::string& icon, engine::Color fallback);
    void SetPrice(StaticData::PurchaseType purchaseType, int price, int revisedAd);
    // The tap on the item; the derived view raises its own event.
    virtual void OnTapped() = 0;

private:
    void SetViewItem(StaticData::PurchaseType purchaseType, int price, int revisedAd);
    void Tapped() { OnTapped(); }

    std::vector<engine::Ref<engine::ui::Image>> _icons;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<ViewItemPrice> _adPrice;
    engine::Ref<ViewItemPrice> _levelPrice;
    engine::Ref<ViewItemPrice> _gemsPrice;
    engine::Ref<engine::GameObject> _lock;
    engine::Ref<engine::GameObject> _unlock;
    engine::Ref<engine::GameObject> _select;

    int _price = 0;
    int _revisedAd = 0;
    StaticData::PurchaseType _purchaseType = StaticData::PurchaseType::ForGems;
    engine::Ref<ViewItemPrice> _currentViewItemPrice;
};

}  // namespace ShopGame
