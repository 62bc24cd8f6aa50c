/*
 * Repaints the two layers of a page tab, its back and its outline, from one of two authored sets
 * of pictures. Messages lead to ActivateButton or DeactivateButton, which hand each layer and its
 * picture to Show. No active flag is kept: the pictures on screen are the only state.
 */
#include "game/shop/ShopPanelButton.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(ShopGame::ShopPanelButton)

namespace ShopGame {

namespace {
// Sets sprite and colour together, so no tint from the other look stays behind. A tab without one
// of the layers still repaints the other.
void Show(engine::ui::Image* image, const ShopPanelButton::Picture& picture) {
    if (!image) return;
    image->SetSprite(picture._sprite);
    image->SetColor(picture._color);
}
}  // namespace

void ShopPanelButton::Picture::Reflect(engine::Reflector& r) {
    r.Field("_sprite", _sprite);
    r.Field("_color", _color);
}

void ShopPanelButton::Reflect(engine::Reflector& r) {
    r.Field("_back", _back);
    r.Field("_outline", _outline);
    r.Field("_activeBack", _activeBack);
    r.Field("_activeOutline", _activeOutline);
    r.Field("_deactivateBack", _deactivateBack);
    r.Field("_deactivateOutline", _deactivateOutline);
}

void ShopPanelButton::ActivateButton() {
    Show(_back.Get(), _activeBack);
    Show(_outline.Get(), _activeOutline);
}

void ShopPanelButton::DeactivateButton() {
    Show(_back.Get(), _deactivateBack);
    Show(_outline.Get(), _deactivateOutline);
}

bool ShopPanelButton::HandleMessage(std::string_view message) {
    if (message == "ActivateButton") {
        ActivateButton();
        return true;
    }
    if (message == "DeactivateButton") {
        DeactivateButton();
        return true;
    }
    return false;
}

}  // namespace ShopGame
