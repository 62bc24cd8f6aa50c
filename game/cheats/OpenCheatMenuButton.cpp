/*
 * Moves the menu button with the pointer. Awake looks up the rectangle, OnDrag shifts it by each
 * movement, and the begin and end handlers switch the button off and on around the drag so that
 * letting go does not count as a click.
 */
#include "game/cheats/OpenCheatMenuButton.h"

#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(Module::CheatMenu::OpenCheatMenuButton)

namespace Module::CheatMenu {

void OpenCheatMenuButton::Reflect(engine::Reflector& r) {
    r.Field("canvas", canvas);
    r.Field("button", button);
}

void OpenCheatMenuButton::Awake() {
    _rectTransform = gameObject().GetComponent<engine::ui::RectTransform>();
}

void OpenCheatMenuButton::OnBeginDrag(engine::ui::PointerEventData&) {
    if (button) button->SetInteractable(false);
}

void OpenCheatMenuButton::OnDrag(engine::ui::PointerEventData& eventData) {
    if (!_rectTransform) return;
    // Pointer movement is divided by the canvas scale to get canvas units: at scale 2, a movement
    // of 10 shifts the button by 5. A missing canvas or a scale of zero falls back to 1, which
    // avoids dividing by zero.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    _rectTransform->SetAnchoredPosition(_rectTransform->anchoredPosition() +
                                        eventData.Delta / scale);
}

void OpenCheatMenuButton::OnEndDrag(engine::ui::PointerEventData&) {
    if (button) button->SetInteractable(true);
}

}  // namespace Module::CheatMenu
