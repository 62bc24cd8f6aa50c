#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class WinViewPanel;
namespace engine::ui {
class Button;
}

namespace ShopGame {

class SkinShop;
class HatShop;

// The shop screen inside the HUD: its skin and hat pages, its open and close buttons and the
// panel that announces a level prize.
class Shop : public engine::Component {
public:
    engine::ui::Button* OpenShopButton() const { return _openShopButton.Get(); }
    engine::ui::Button* CloseShopButton() const { return _closeShopButton.Get(); }
    ShopGame::SkinShop* SkinShop() const { return _skinShop.Get(); }
    ShopGame::HatShop* HatShop() const { return _hatShop.Get(); }
    ::WinViewPanel* WinViewPanel() const { return _winViewPanel.Get(); }

    // Sets both pages up for the saved selections (at every level scene).
    void Init(int gameDataNumberOfSkin, int gameDataNumberOfHat);
    void ShowWinItemPanel(std::string text);

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnOpenShop();

    engine::Ref<::WinViewPanel> _winViewPanel;
    engine::Ref<ShopGame::SkinShop> _skinShop;
    engine::Ref<ShopGame::HatShop> _hatShop;
    engine::Ref<engine::ui::Button> _openShopButton;
    engine::Ref<engine::ui::Button> _closeShopButton;
};

}  // namespace ShopGame
