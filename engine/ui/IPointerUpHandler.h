#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Told when a press that this object took ends, wherever the pointer is then.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
