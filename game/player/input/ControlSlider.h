#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace GameInput {

// The size slider. Its static event announces the first move of a level: the run starts.
class ControlSlider : public engine::Component {
public:
    static inline engine::Event<> OnFirstSliderChange;
};

}  // namespace GameInput
