/*
 * Makes the slider usable again when the pointer enters this component's object, by calling
 * SliderInteractable(true) on the ControlSlider its data names; with none named, nothing happens.
 */
#include "game/player/input/HandleInteraction.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/player/input/ControlSlider.h"

ENGINE_REGISTER_COMPONENT(GameInput::HandleInteraction)

namespace GameInput {

void HandleInteraction::Reflect(engine::Reflector& r) {
    r.Field("_sliderControl", _sliderControl);
}

void HandleInteraction::OnPointerEnter(engine::ui::PointerEventData&) {
    if (auto* control = _sliderControl.Get()) control->SliderInteractable(true);
}

}  // namespace GameInput
