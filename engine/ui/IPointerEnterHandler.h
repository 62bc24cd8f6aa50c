#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Told when the pointer comes over this object or one of its children.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
