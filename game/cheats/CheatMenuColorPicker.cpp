/*
 * Turns a picked colour into a call on the project's callback. Initialize keeps the record, Awake
 * connects the two buttons, and each click then works from whichever record is held at that
 * moment. If the record was not of this row's type, the clicks do nothing.
 */
#include "game/cheats/CheatMenuColorPicker.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Module::CheatMenu::CheatMenuColorPicker)

namespace Module::CheatMenu {

void CheatMenuColorPicker::Reflect(engine::Reflector& r) {
    r.Field("colorPicker", colorPicker);
    r.Field("text", text);
    r.Field("resetButton", resetButton);
    r.Field("applyButton", applyButton);
}

void CheatMenuColorPicker::Initialize(const std::shared_ptr<const IWidgetData>& data) {
    // The picker keeps its authored starting colour; the record's colour is for reset.
    currentData = std::dynamic_pointer_cast<const Data>(data);
    if (currentData && text) text->SetText(currentData->text);
}

void CheatMenuColorPicker::Awake() {
    if (applyButton) applyButton->onClick().AddListener(this, &CheatMenuColorPicker::OnApply);
    if (resetButton) resetButton->onClick().AddListener(this, &CheatMenuColorPicker::OnReset);
}

void CheatMenuColorPicker::OnDestroy() {
    // Uses the same object and method pairs as Awake, so both links to this row are taken back
    // before it goes.
    if (applyButton) applyButton->onClick().RemoveListener(this, &CheatMenuColorPicker::OnApply);
    if (resetButton) resetButton->onClick().RemoveListener(this, &CheatMenuColorPicker::OnReset);
}

void CheatMenuColorPicker::OnApply() {
    if (!currentData || !currentData->callback || !colorPicker) return;
    currentData->callback(colorPicker->color());
}

void CheatMenuColorPicker::OnReset() {
    if (!currentData || !colorPicker) return;
    colorPicker->SetColor(currentData->defaultColor);
    // Passes the colour read back from the picker, the same source OnApply uses. Without a
    // callback the reset still changes the picker.
    if (currentData->callback) currentData->callback(colorPicker->color());
}

}  // namespace Module::CheatMenu
