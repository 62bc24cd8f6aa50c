#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Told when the press that this object was dragging is released.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
