/*
 * Relays a price text to the label behind a reference that Reflect binds under "_text". While that
 * reference yields no label, a written text is dropped, not kept for later.
 */
#include "game/shop/ViewItemPrice.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(ShopGame::ViewItemPrice)

namespace ShopGame {

void ViewItemPrice::Reflect(engine::Reflector& r) {
    r.Field("_text", _text);
}

void ViewItemPrice::SetText(const std::string& text) {
    if (auto* label = _text.Get()) label->SetText(text);
}

std::string ViewItemPrice::Text() const {
    auto* label = _text.Get();
    return label ? label->text() : std::string();
}

}  // namespace ShopGame
