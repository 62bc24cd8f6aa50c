/*
 * Runs the callback of the record it was given when its Button is clicked. Awake and OnDestroy add
 * and remove the listener, and clicks before Initialize do nothing.
 */
#include "game/cheats/CheatMenuButton.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Module::CheatMenu::CheatMenuButton)

namespace Module::CheatMenu {

void CheatMenuButton::Reflect(engine::Reflector& r) {
    r.Field("button", button);
    r.Field("text", text);
}

void CheatMenuButton::Initialize(const std::shared_ptr<const IWidgetData>& data) {
    // A record of another type casts to null, which leaves the label as it was and makes clicks do
    // nothing.
    currentData = std::dynamic_pointer_cast<const Data>(data);
    if (currentData && text) text->SetText(currentData->text);
}

void CheatMenuButton::Awake() {
    if (button) button->onClick().AddListener(this, &CheatMenuButton::OnClick);
}

void CheatMenuButton::OnDestroy() {
    if (button) button->onClick().RemoveListener(this, &CheatMenuButton::OnClick);
}

void CheatMenuButton::OnClick() {
    if (currentData && currentData->callback) currentData->callback();
}

}  // namespace Module::CheatMenu
