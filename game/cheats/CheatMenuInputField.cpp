/*
 * Hands typed text to the project when the apply button is clicked. Initialize sets the caption
 * and the kind of content the field takes, and OnApply reads the field at the moment of the click,
 * so edits before it cause no calls.
 */
#include "game/cheats/CheatMenuInputField.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Module::CheatMenu::CheatMenuInputField)

namespace Module::CheatMenu {

void CheatMenuInputField::Reflect(engine::Reflector& r) {
    r.Field("inputField", inputField);
    r.Field("applyButton", applyButton);
    r.Field("headerText", headerText);
}

void CheatMenuInputField::Initialize(const std::shared_ptr<const IWidgetData>& data) {
    currentData = std::dynamic_pointer_cast<const Data>(data);
    if (!currentData) return;
    if (headerText) headerText->SetText(currentData->text);
    if (inputField) inputField->SetContentType(currentData->contentType);
}

void CheatMenuInputField::Awake() {
    if (applyButton) applyButton->onClick().AddListener(this, &CheatMenuInputField::OnApply);
}

void CheatMenuInputField::OnDestroy() {
    if (applyButton) applyButton->onClick().RemoveListener(this, &CheatMenuInputField::OnApply);
}

void CheatMenuInputField::OnApply() {
    if (!currentData || !currentData->callback || !inputField) return;
    // The text goes out as a plain string whatever the content type, so turning it into a number
    // is left to the callback.
    currentData->callback(inputField->text());
}

}  // namespace Module::CheatMenu
