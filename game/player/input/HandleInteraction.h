#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/IPointerEnterHandler.h"

namespace GameInput {

class ControlSlider;

// Sits on the slider's handle: taking hold of the handle is what makes the slider usable
// again after a release.
class HandleInteraction : public engine::Component, public engine::ui::IPointerEnterHandler {
public:
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<ControlSlider> _sliderControl;
};

}  // namespace GameInput
