/*
 * Shows a value in a range and reports its changes to the project. Initialize sets the control and
 * labels from the record without raising change events; Start then adds the listeners that lead
 * the user's changes to the label and the callback. The toggle only changes the slider's stepping
 * and never calls the project itself.
 */
#include "game/cheats/CheatMenuSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

ENGINE_REGISTER_COMPONENT(Module::CheatMenu::CheatMenuSlider)

namespace Module::CheatMenu {

void CheatMenuSlider::Reflect(engine::Reflector& r) {
    r.Field("headerText", headerText);
    r.Field("slider", slider);
    r.Field("toggle", toggle);
    r.Field("minValueText", minValueText);
    r.Field("maxValueText", maxValueText);
    r.Field("currentValueText", currentValueText);
}

void CheatMenuSlider::Initialize(const std::shared_ptr<const IWidgetData>& data) {
    currentData = std::dynamic_pointer_cast<const Data>(data);
    if (!currentData) return;
    if (headerText) headerText->SetText(currentData->textHeader);
    const float lo = currentData->minValue, hi = currentData->maxValue;
    if (slider) {
        slider->SetMaxValue(hi);
        slider->SetMinValue(lo);
        slider->SetWholeNumbers(false);
        // The bounds are sorted because std::clamp is undefined when its low bound exceeds its
        // high one: with lo 10, hi 0 and a current value of 12, it clamps to 0..10 and gives 10.
        // Setting the value without notifying keeps the callback from firing for a value the user
        // did not choose.
        slider->SetValueWithoutNotify(
            std::clamp(currentData->currentValue, std::min(lo, hi), std::max(lo, hi)));
    }
    // Matches the continuous mode set on the slider above.
    if (toggle) toggle->SetIsOnWithoutNotify(false);
    if (minValueText) minValueText->SetText(engine::FormatFixed(lo, 1));
    if (maxValueText) maxValueText->SetText(engine::FormatFixed(hi, 1));
    // Reads the slider, not the record, so the label shows the value after clamping.
    if (currentValueText && slider)
        currentValueText->SetText(engine::FormatFixed(slider->value(), 2));
}

void CheatMenuSlider::Start() {
    if (_listening) return;
    if (slider) slider->onValueChanged().AddListener(this, &CheatMenuSlider::OnValue);
    if (toggle) toggle->onValueChanged().AddListener(this, &CheatMenuSlider::OnToggle);
    _listening = true;
}

void CheatMenuSlider::OnDestroy() {
    if (!_listening) return;
    if (slider) slider->onValueChanged().RemoveListener(this, &CheatMenuSlider::OnValue);
    if (toggle) toggle->onValueChanged().RemoveListener(this, &CheatMenuSlider::OnToggle);
}

void CheatMenuSlider::OnValue(float value) {
    // The label is updated before the callback runs, and also when there is no callback.
    if (currentValueText) currentValueText->SetText(engine::FormatFixed(value, 2));
    if (currentData && currentData->callback) currentData->callback(value);
}

void CheatMenuSlider::OnToggle(bool wholeNumbers) {
    if (slider) slider->SetWholeNumbers(wholeNumbers);
}

}  // namespace Module::CheatMenu
