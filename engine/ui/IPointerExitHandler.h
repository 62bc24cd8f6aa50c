#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Told when the pointer leaves this object and its children (or is lifted).
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
