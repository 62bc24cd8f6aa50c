#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
}

namespace ShopGame {

// Slides the shop panel up from below the screen when it opens and down when it closes.
class ShopAnimation : public engine::Component {
public:
    static constexpr float HiddenY = -2000.0f;
    static constexpr float OpenDuration = 0.3f;
    static constexpr float CloseDuration = 0.2f;

    void OpenShopAnimation();
    void CloseShopAnimation();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::GameObject> _shop;
    engine::Ref<engine::ui::Button> _openShopButton;
    engine::Ref<engine::ui::Button> _closeShopButton;
};

}  // namespace ShopGame
