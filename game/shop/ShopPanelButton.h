#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}

namespace ShopGame {

// The look of one page tab of the shop: the authored tab buttons switch it between its
// active and inactive pictures ("ActivateButton" / "DeactivateButton" messages).
class ShopPanelButton : public engine::Component {
public:
    // A picture of the tab: a sprite and the colour it is drawn in.
    struct Picture {
        std::string _sprite;
        engine::Color _color{1, 1, 1, 1};
        void Reflect(engine::Reflector& r);
    };

    void ActivateButton();
    void DeactivateButton();

    bool HandleMessage(std::string_view message) override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::ui::Image> _back;
    engine::Ref<engine::ui::Image> _outline;
    Picture _activeBack;
    Picture _activeOutline;
    Picture _deactivateBack;
    Picture _deactivateOutline;
};

}  // namespace ShopGame
